#include "app/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/TForm1.h"
#include "calendar/ZoneRules.h"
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

  std::string File() const { return SettingsFilePath(); }
  void WriteSettings(const std::string& text) const {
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
    form.ComboBox1->setEditText(QString::fromStdString(address));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
  }

  TempDir dir_;
  ScopedEnv config_{"XDG_CONFIG_HOME", (dir_.Path() / "config").string()};
  LoopbackServer server_;
};

TEST_F(SettingsTest, FileLiesInTheConfigFolder) {
  EXPECT_EQ(File(), (dir_.Path() / "config/dravelt/dravelt.conf").string());
  const ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  const ScopedEnv home("HOME", "/home/trader");
  EXPECT_EQ(SettingsFilePath(), "/home/trader/.config/dravelt/dravelt.conf");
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
    EXPECT_THAT(box.Messages(), ElementsAre("Chyba připojení!!"));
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
  EXPECT_FALSE(fs::exists(dir_.File("config")));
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
       {"America/New_York", TLowestImpact::Medium, 15, 0, 30}, nullptr},
      {"unknown zone", "[calendar]\nzone = Mars/Olympus\n",
       {MachineZoneId(), TLowestImpact::All, 5, 60, 0},
       "[calendar] zone: not a zone the system knows; the default is used"},
      {"unknown impact", "[calendar]\nlowest_impact = Huge\n",
       {MachineZoneId(), TLowestImpact::All, 5, 60, 0},
       "[calendar] lowest_impact: not All, Low, Medium or High; the default is used"},
      {"negative minutes", "[calendar]\nremind_minutes = -5\n",
       {MachineZoneId(), TLowestImpact::All, 5, 60, 0},
       "[calendar] remind_minutes: not a number of minutes from 0 to 1440; the default is used"},
      {"words for minutes", "[feeds]\nrefresh_minutes = often\n",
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
