#include "app/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/TForm1.h"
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
