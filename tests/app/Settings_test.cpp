#include "app/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "app/TForm1.h"
#include "app/WebPane.h"
#include "calendar/ZoneRules.h"
#include "market/StringGrid.h"
#include "tests/app/ErrorBoxRecorder.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "widgets/ListView.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

// The smallest feed the tests need; its channel title, Desk, becomes the caption of the first list
// row.
constexpr const char* kFeed =
    "<rss version=\"2.0\"><channel><title>Desk</title><link>http://desk.test/</link>"
    "<item><title>EUR up</title></item></channel></rss>";

// A settings file in a temporary $XDG_CONFIG_HOME and a feed server on loopback.
class SettingsTest : public ::testing::Test {
 public:
  SettingsTest() {
    for (const char* path : {"/rss/news", "/a.xml", "/b.xml", "/c.xml", "/rss/press.html"}) {
      server_.Serve(path, kFeed, 200, "application/rss+xml");
    }
    server_.Serve("/gone.xml", "", 404);
  }

  // Works the path out anew on each call. It is public, like WriteSettings, because the case
  // lambdas further down reach both through a SettingsTest reference, where protected members are
  // out of bounds.
  std::string File() const { return SettingsFilePath(); }
  void WriteSettings(const std::string& text) const {
    // The folder does not exist in a new temporary directory and has to be there before the file
    // is written. Its name must match the one SettingsFilePath() builds.
    fs::create_directories(dir_.File("config/dravelt"));
    WriteFileBytes(File(), text);
  }

 protected:
  std::vector<std::string> BoxItems(const TForm1& form) const {
    std::vector<std::string> items;
    for (int i = 0; i < form.ComboBox1->count(); ++i) {
      items.push_back(form.ComboBox1->itemText(i).toStdString());
    }
    return items;
  }

  static void Load(TForm1& form, const std::string& address) {
    // Changes only the text in the field and selects no entry, as typing does.
    form.ComboBox1->setEditText(QString::fromStdString(address));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
  }

  // The variable below is set to a path in this folder, so the folder has to be made first.
  TempDir dir_;
  ScopedEnv config_{"XDG_CONFIG_HOME", (dir_.Path() / "config").string()};
  LoopbackServer server_;
};

TEST_F(SettingsTest, FileLiesInTheConfigFolder) {
  EXPECT_EQ(File(), (dir_.Path() / "config/dravelt/dravelt.conf").string());
  // With XDG_CONFIG_HOME gone, the path falls back to .config under HOME.
  const ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  const ScopedEnv home("HOME", "/home/trader");
  EXPECT_EQ(SettingsFilePath(), "/home/trader/.config/dravelt/dravelt.conf");
  // With neither variable set there is no place for the file, which an empty path expresses.
  const ScopedEnv noHome("HOME", std::nullopt);
  EXPECT_EQ(SettingsFilePath(), "");
}

TEST_F(SettingsTest, FeedBoxKeepsTheAddressesThatLoadedAcrossRuns) {
  ErrorBoxRecorder box;
  const TEndpoints endpoints = EndpointsAt(server_.Base());
  const std::vector<std::string> builtIn = FeedAddresses(endpoints);
  {
    TSettings settings(File());
    TForm1 form(endpoints, dir_.Folder(), &settings);
    EXPECT_EQ(BoxItems(form), builtIn);
    Load(form, server_.Url("/a.xml"));
    Load(form, server_.Url("/b.xml"));
    Load(form, server_.Url("/gone.xml"));  // fails: not kept
    Load(form, builtIn[0]);                // always in the box: not kept twice
    Load(form, server_.Url("/a.xml"));
    EXPECT_THAT(box.Messages(), ElementsAre("The server answered 404 Not Found for " +
                                            server_.Url("/gone.xml") + "."));
    EXPECT_EQ(form.ComboBox1->currentText().toStdString(), server_.Url("/a.xml"));
    EXPECT_THAT(BoxItems(form), ElementsAre(builtIn[0], builtIn[1], builtIn[2], builtIn[3],
                                            server_.Url("/a.xml"), server_.Url("/b.xml")));
  }
  TSettings settings(File());
  TForm1 form(endpoints, dir_.Folder(), &settings);
  EXPECT_THAT(BoxItems(form), ElementsAre(builtIn[0], builtIn[1], builtIn[2], builtIn[3],
                                          server_.Url("/a.xml"), server_.Url("/b.xml")));
  EXPECT_EQ(form.ComboBox1->currentText().toStdString(), builtIn[0]);
}

TEST_F(SettingsTest, HistoryKeepsTheOtherSettingsOfTheFile) {
  WriteSettings("[hosts]\nrates = rates.example.com:8080\n");
  {
    TSettings settings(File());
    TForm1 form(EndpointsAt(server_.Base()), dir_.Folder(), &settings);
    Load(form, server_.Url("/c.xml"));
  }
  TSettings settings(File());
  EXPECT_EQ(settings.Endpoints(EndpointsAt("http://d.test")).rates,
            "http://rates.example.com:8080/stats/eurofxref/eurofxref-hist-90d.xml");
  EXPECT_THAT(settings.FeedHistory({}), ElementsAre(server_.Url("/c.xml")));
}

TEST_F(SettingsTest, HostOverrideReachesTheServer) {
  const std::string host = "127.0.0.1:" + std::to_string(server_.Port());
  WriteSettings("[hosts]\nchart_station = " + host + "\ncurrency_news=" + host + "\n");
  testing::internal::CaptureStderr();
  TSettings settings(File());
  const TEndpoints built = BuildEndpoints();
  const TEndpoints endpoints = settings.Endpoints(built);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), IsEmpty());
  EXPECT_EQ(endpoints.calendar, built.calendar);
  EXPECT_EQ(endpoints.makerEmail, built.makerEmail);

  ErrorBoxRecorder box;
  TForm1 form(endpoints, dir_.Folder(), &settings);
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  form.ComboBox1->setCurrentIndex(1);
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_THAT(box.Messages(), IsEmpty());
  EXPECT_THAT(server_.Requests(), ElementsAre("/rss/news", "/rss/press.html"));
  EXPECT_EQ(form.ListView1->Row(0).caption, "Desk");
}

TEST_F(SettingsTest, BadHostValueKeepsItsDefaultAndIsNamedOnce) {
  struct Case {
    const char* name;
    std::string value;
  } cases[] = {
      {"path", "calendar.example.com/x"},
      {"scheme", "https://calendar.example.com"},
      {"user", "me@calendar.example.com"},
      {"comma", "a.example.com, b.example.com"},
      {"empty", ""},
      {"bad port", "calendar.example.com:99999"},
  };
  const TEndpoints defaults = EndpointsAt("http://default.test");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings("[hosts]\ncalendar = " + c.value + "\nrates = rates.example.com\n");
    testing::internal::CaptureStderr();
    const TEndpoints endpoints = TSettings(File()).Endpoints(defaults);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(endpoints.calendar, defaults.calendar);
    EXPECT_EQ(endpoints.rates, "http://rates.example.com/stats/eurofxref/eurofxref-hist-90d.xml");
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_THAT(warnings, HasSubstr("calendar"));
    EXPECT_THAT(warnings, HasSubstr(File()));
  }
}

TEST_F(SettingsTest, UnknownHostKeyIsNamed) {
  WriteSettings("[hosts]\ncalender = calendar.example.com\n");
  testing::internal::CaptureStderr();
  const TEndpoints endpoints = TSettings(File()).Endpoints(EndpointsAt("http://default.test"));
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("calender"));
  EXPECT_EQ(endpoints.calendar, "http://default.test/ff_calendar_thisweek.xml");
}

TEST_F(SettingsTest, MinimumIntervalsAreWholeSecondsPerSourceElseTheDefault) {
  using std::chrono::seconds;
  struct Case {
    const char* name;
    std::string value;
    seconds calendar;  // what the calendar gets
    bool warned;
  } cases[] = {
      {"seconds", "60", seconds(60), false},          {"none", "0", seconds(0), false},
      {"blanks", " 900 ", seconds(900), false},       {"a week", "604800", seconds(604800), false},
      {"past a week", "1000000", seconds(300), true}, {"negative", "-1", seconds(300), true},
      {"minutes", "5m", seconds(300), true},          {"empty", "", seconds(300), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings("[sources]\ncalendar_min_interval = " + c.value + "\nfeed_2_min_interval = 30\n");
    testing::internal::CaptureStderr();
    const TSettings settings(File());
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings.MinInterval("calendar"), c.calendar);
    EXPECT_EQ(settings.MinInterval("feed_2"), seconds(30));
    EXPECT_EQ(settings.MinInterval("indicators"), seconds(300)) << "its default";
    EXPECT_EQ(settings.MinInterval("rates"), seconds(0)) << "its default";
    EXPECT_EQ(warnings.empty(), !c.warned) << warnings;
    if (c.warned) {
      EXPECT_THAT(warnings, HasSubstr("calendar_min_interval"));
    }
  }
  WriteSettings("[sources]\nweather_min_interval = 10\n");
  testing::internal::CaptureStderr();
  const TSettings unknown(File());
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("weather_min_interval"));
}

TEST_F(SettingsTest, FileThatCannotBeReadGivesTheDefaultsAndStaysAsItIs) {
  struct Case {
    const char* name;
    std::function<void(const SettingsTest&)> make;
  } cases[] = {
      {"malformed group line",
       [](const SettingsTest& t) {
         t.WriteSettings(
             "[hosts\ncalendar = calendar.example.com\n[feeds]\n1\\address=x\nsize=1\n");
       }},
      {"binary", [](const SettingsTest& t) { t.WriteSettings(std::string("\0\x01\xff=\n[[", 7)); }},
      {"a folder in its place", [](const SettingsTest& t) { fs::create_directories(t.File()); }},
      {"no read permission",
       [](const SettingsTest& t) {
         t.WriteSettings("[hosts]\ncalendar = calendar.example.com\n");
         fs::permissions(t.File(), fs::perms::none);
       }},
  };
  const TEndpoints defaults = EndpointsAt(server_.Base());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Permissions do not stop the superuser.
    if (std::string(c.name) == "no read permission" && geteuid() == 0) continue;
    fs::remove_all(dir_.File("config"));
    c.make(*this);
    const fs::file_time_type written = fs::last_write_time(File());
    const std::string before = fs::is_regular_file(File()) ? ReadFileBytes(File()) : "";

    testing::internal::CaptureStderr();
    TSettings settings(File());
    const TEndpoints endpoints = settings.Endpoints(defaults);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(endpoints.calendar, defaults.calendar);
    EXPECT_THAT(warnings, HasSubstr(File()));
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;

    ErrorBoxRecorder box;
    TForm1 form(endpoints, dir_.Folder(), &settings);
    EXPECT_EQ(BoxItems(form).size(), 4u);
    Load(form, server_.Url("/a.xml"));
    EXPECT_THAT(box.Messages(), IsEmpty());
    // Remembered for this run only.
    EXPECT_EQ(BoxItems(form).size(), 5u);
    form.close();
    fs::permissions(File(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(fs::last_write_time(File()), written);
    if (fs::is_regular_file(File())) {
      EXPECT_EQ(ReadFileBytes(File()), before);
    }
  }
}

TEST_F(SettingsTest, WithoutAFileNothingIsWritten) {
  ErrorBoxRecorder box;
  TSettings settings("");
  TForm1 form(EndpointsAt(server_.Base()), dir_.Folder(), &settings);
  Load(form, server_.Url("/a.xml"));
  EXPECT_EQ(BoxItems(form).size(), 5u);
  form.close();
  EXPECT_FALSE(fs::exists(dir_.File("config")));
}

TEST_F(SettingsTest, EverySourcesKeyOverridesTheAddressOfItsAction) {
  const std::string document[] = {
      kFeed,
      "<weeklyevents><event><title>CPI</title><date>06-01-2027</date></event></weeklyevents>",
      "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
      "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\"><Cube>"
      "<Cube time=\"2027-06-04\"><Cube currency=\"USD\" rate=\"1.1\"/></Cube>"
      "<Cube time=\"2027-06-03\"><Cube currency=\"USD\" rate=\"1.2\"/></Cube>"
      "</Cube></gesmes:Envelope>",
      "<html><head><title>Page</title><link rel=\"icon\" href=\"data:,\"></head></html>"};
  // Each key, the action that fetches its address, and what the server answers there.
  const struct {
    const char* key;
    std::function<void(TForm1&)> act;
    int answer;  // into `document`
  } sources[] = {
      {"feed_1", [](TForm1& f) { f.ComboBox1->setCurrentIndex(0); }, 0},
      {"feed_2", [](TForm1& f) { f.ComboBox1->setCurrentIndex(1); }, 0},
      {"feed_3", [](TForm1& f) { f.ComboBox1->setCurrentIndex(2); }, 0},
      {"feed_4", [](TForm1& f) { f.ComboBox1->setCurrentIndex(3); }, 0},
      {"calendar", [](TForm1& f) { QTest::mouseClick(f.Button3, Qt::LeftButton); }, 1},
      {"indicators", [](TForm1& f) { QTest::mouseClick(f.Button11, Qt::LeftButton); }, 1},
      {"rates", [](TForm1& f) { QTest::mouseClick(f.Button4, Qt::LeftButton); }, 2},
      {"page_index", [](TForm1& f) { QTest::mouseClick(f.Button5, Qt::LeftButton); }, 3},
      {"page_forexfactory", [](TForm1& f) { QTest::mouseClick(f.Button6, Qt::LeftButton); }, 3},
      {"page_latest_news", [](TForm1& f) { QTest::mouseClick(f.Button7, Qt::LeftButton); }, 3},
      {"page_live_rates", [](TForm1& f) { QTest::mouseClick(f.Button8, Qt::LeftButton); }, 3},
      {"page_dailyfx", [](TForm1& f) { QTest::mouseClick(f.Button9, Qt::LeftButton); }, 3},
      {"page_dukascopy", [](TForm1& f) { QTest::mouseClick(f.Button10, Qt::LeftButton); }, 3},
  };
  ASSERT_EQ(std::size(sources), SourceKeys().size());
  std::string file = "[sources]\n";
  for (const auto& source : sources) {
    const std::string path = std::string("/set/") + source.key + "?q=1";
    server_.Serve(std::string("/set/") + source.key, document[source.answer]);
    file += std::string(source.key) + " = " + server_.Url(path) + "\n";
  }
  WriteSettings(file);
  testing::internal::CaptureStderr();
  TSettings settings(File());
  EXPECT_THAT(testing::internal::GetCapturedStderr(), IsEmpty());

  ErrorBoxRecorder box;
  TForm1 form(settings.Endpoints(BuildEndpoints()), dir_.Folder(), &settings);
  form.show();
  for (const auto& source : sources) {
    SCOPED_TRACE(source.key);
    const std::size_t before = server_.Requests().size();
    const std::string page(source.key);
    const bool pane = page.starts_with("page_");
    if (pane)
      form.PageControl1->setCurrentIndex(page == "page_dailyfx" || page == "page_dukascopy" ? 2
                                                                                            : 3);
    source.act(form);
    if (!pane && page.starts_with("feed_")) QTest::mouseClick(form.Button1, Qt::LeftButton);
    if (pane) {
      TWebPane* view =
          page == "page_dailyfx" || page == "page_dukascopy" ? form.WebBrowser2 : form.WebBrowser1;
      ASSERT_NE(view->View(), nullptr);
      QSignalSpy loaded(view->View(), SIGNAL(loadFinished(bool)));
      ASSERT_TRUE(loaded.wait(60000));
    }
    const std::vector<std::string> requests = server_.Requests();
    ASSERT_GT(requests.size(), before);
    EXPECT_EQ(requests[before], std::string("/set/") + source.key + "?q=1");
    EXPECT_THAT(box.Messages(), IsEmpty());
  }
}

TEST_F(SettingsTest, ASourceThatIsNoSafeAddressKeepsItsDefaultAndIsNamedOnce) {
  const struct {
    const char* name;
    std::string value;
  } cases[] = {
      {"no scheme", "calendar.example.com/week.xml"},
      {"ftp", "ftp://calendar.example.com/week.xml"},
      {"file", "file:///etc/passwd"},
      {"user and password", "https://me:secret@calendar.example.com/week.xml"},
      {"blank in the path", "https://calendar.example.com/this week.xml"},
      {"non-ASCII path", "https://calendar.example.com/týden.xml"},
      {"bad port", "https://calendar.example.com:99999/week.xml"},
      {"comma", "https://a.example.com/x, https://b.example.com/y"},
      {"empty", ""},
  };
  const TEndpoints defaults = EndpointsAt("http://default.test");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings("[sources]\ncalendar = " + c.value +
                  "\nrates = https://rates.example.com/r.xml\n");
    testing::internal::CaptureStderr();
    const TEndpoints endpoints = TSettings(File()).Endpoints(defaults);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(endpoints.calendar, defaults.calendar);
    EXPECT_EQ(endpoints.rates, "https://rates.example.com/r.xml");
    EXPECT_EQ(warnings, "dravelt: " + File() +
                            ": [sources] calendar: not a whole http or https address in the safe "
                            "form; the default is used\n");
  }
}

TEST_F(SettingsTest, AnUnknownSourcesKeyIsNamedAndAWholeAddressWinsOverAHost) {
  WriteSettings(
      "[hosts]\nrates = rates.example.com:8080\ncalendar = calendar.example.com\n"
      "[sources]\nrate = https://typo.example.com/\nrates = https://mirror.example.com/r.xml\n");
  testing::internal::CaptureStderr();
  const TEndpoints endpoints = TSettings(File()).Endpoints(EndpointsAt("http://default.test"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "dravelt: " + File() + ": [sources] rate: not a source of the program; ignored\n");
  EXPECT_EQ(endpoints.rates, "https://mirror.example.com/r.xml");
  EXPECT_EQ(endpoints.pageIndex, "http://rates.example.com:8080/indices/major-indices");
  EXPECT_EQ(endpoints.calendar, "http://calendar.example.com/ff_calendar_thisweek.xml");
}

std::vector<int> Widths(const TListView& view) {
  std::vector<int> widths;
  for (int c = 0; c < view.columnCount(); ++c) widths.push_back(view.columnWidth(c));
  return widths;
}

TEST_F(SettingsTest, TheWindowComesBackAsItWasLeftInTheNextLifetime) {
  ErrorBoxRecorder box;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect place(screen.left() + 20, screen.top() + 30, 780, 500);
  const std::string feed = server_.Url("/b.xml");
  {
    TSettings settings(File());
    TForm1 form(EndpointsAt(server_.Base()), dir_.Folder(), &settings);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Load(form, feed);
    ASSERT_THAT(box.Messages(), IsEmpty());
    form.ComboBox1->setEditText("typed, never loaded");
    form.setGeometry(place);
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    form.ComboBox3->setCurrentIndex(2);
    form.ListView1->setColumnWidth(1, 222);
    form.StringGrid1->setColumnWidth(2, 99);
    form.close();
  }
  TSettings settings(File());
  TForm1 form(EndpointsAt(server_.Base()), dir_.Folder(), &settings);
  EXPECT_EQ(form.geometry(), place);
  EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet2);
  EXPECT_EQ(form.ComboBox1->currentText().toStdString(), feed) << "the feed last loaded";
  EXPECT_EQ(form.ComboBox3->currentText(), "GBP/USD");
  EXPECT_EQ(form.ListView1->columnWidth(1), 222);
  EXPECT_EQ(form.StringGrid1->columnWidth(2), 99);
  EXPECT_THAT(ReadFileBytes(File()), HasSubstr("[window]"));
}

TEST_F(SettingsTest, AKeptStateThatDoesNotFitIsLeftOut) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const auto rect = [](const QRect& r) {
    return "@Rect(" + std::to_string(r.x()) + " " + std::to_string(r.y()) + " " +
           std::to_string(r.width()) + " " + std::to_string(r.height()) + ")";
  };
  const std::vector<int> designed = {250, 200, 50, 150, 50, 50};
  const struct {
    const char* name;
    std::string window;
    QPoint pos;
    QSize size;
    std::vector<int> widths;
  } cases[] = {
      {"a place off every screen keeps its size only",
       "geometry=" + rect({screen.right() + 500, 40, 700, 450}),
       {118, 165},
       {700, 450},
       designed},
      {"a size larger than every screen",
       "geometry=" + rect({0, 0, 20000, 15000}),
       {118, 165},
       TForm1::kDesignedSize,
       designed},
      {"widths that are no widths, and a tab that is none",
       "list_columns=250, x, 50\ntab=-1",
       {118, 165},
       TForm1::kDesignedSize,
       designed},
      {"a pair that is none of the box's, and a tab beyond the last",
       "pair=XAU/XAG\ntab=9",
       {118, 165},
       TForm1::kDesignedSize,
       designed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings("[window]\n" + c.window + "\n");
    TSettings settings(File());
    TForm1 form(EndpointsAt(server_.Base()), dir_.Folder(), &settings);
    EXPECT_EQ(form.pos(), c.pos);
    EXPECT_EQ(form.size(), c.size);
    EXPECT_EQ(Widths(*form.ListView1), c.widths);
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
    EXPECT_EQ(form.ComboBox3->currentText(), "EUR/USD");
  }
}

}  // namespace

TEST_F(SettingsTest, CalendarChoicesAreReadAndABadValueKeepsItsDefault) {
  const struct {
    const char* name;
    std::string text;
    TCalendarChoices expected;
    const char* warning;  // a part of the one line on standard error, or none
  } cases[] = {
      {"none", "", {MachineZoneId(), TLowestImpact::All, 5, 60, 0}, nullptr},
      {"all set",
       "[calendar]\nzone = America/New_York\nlowest_impact = medium\nremind_minutes = 15\n"
       "refresh_minutes = 0\n[feeds]\nrefresh_minutes = 30\n",
       {"America/New_York", TLowestImpact::Medium, 15, 0, 30},
       nullptr},
      {"unknown zone",
       "[calendar]\nzone = Mars/Olympus\n",
       {MachineZoneId(), TLowestImpact::All, 5, 60, 0},
       "[calendar] zone: not a zone the system knows; the default is used"},
      {"unknown impact",
       "[calendar]\nlowest_impact = Huge\n",
       {MachineZoneId(), TLowestImpact::All, 5, 60, 0},
       "[calendar] lowest_impact: not All, Low, Medium or High; the default is used"},
      {"negative minutes",
       "[calendar]\nremind_minutes = -5\n",
       {MachineZoneId(), TLowestImpact::All, 5, 60, 0},
       "[calendar] remind_minutes: not a number of minutes from 0 to 1440; the default is used"},
      {"words for minutes",
       "[feeds]\nrefresh_minutes = often\n",
       {MachineZoneId(), TLowestImpact::All, 5, 60, 0},
       "[feeds] refresh_minutes: not a number of minutes from 0 to 1440; the default is used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings(c.text);
    testing::internal::CaptureStderr();
    const TCalendarChoices read = TSettings(File()).Calendar();
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(read.zone, c.expected.zone);
    EXPECT_EQ(read.lowestImpact, c.expected.lowestImpact);
    EXPECT_EQ(read.remindMinutes, c.expected.remindMinutes);
    EXPECT_EQ(read.refreshMinutes, c.expected.refreshMinutes);
    EXPECT_EQ(read.feedRefreshMinutes, c.expected.feedRefreshMinutes);
    if (c.warning) {
      EXPECT_EQ(warnings, "dravelt: " + File() + ": " + c.warning + "\n");
    } else {
      EXPECT_EQ(warnings, "");
    }
  }
}

TEST_F(SettingsTest, AFeedLoadKeepsTheFeedsRefreshAndTheCalendarChoices) {
  WriteSettings("[feeds]\nrefresh_minutes = 30\n[calendar]\nzone = Europe/London\n");
  {
    TSettings settings(File());
    TForm1 form(EndpointsAt(server_.Base()), dir_.Folder(), &settings);
    Load(form, server_.Url("/c.xml"));
    settings.CalendarChosen("Europe/Prague", TLowestImpact::High);
  }
  const TSettings settings(File());
  EXPECT_EQ(settings.Calendar().feedRefreshMinutes, 30);
  EXPECT_EQ(settings.Calendar().zone, "Europe/Prague");
  EXPECT_EQ(settings.Calendar().lowestImpact, TLowestImpact::High);
  EXPECT_THAT(settings.FeedHistory({}), ElementsAre(server_.Url("/c.xml")));
}
