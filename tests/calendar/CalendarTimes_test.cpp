// The calendar as a trader keeps it open: times in a zone, the time left, the lowest
// impact, reminders on a private session bus, and the timed refreshes, on a clock of the
// test's own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
#include <chrono>
#include <filesystem>

#include "app/Settings.h"
#include "app/TForm1.h"
#include "calendar/Form2.h"
#include "tests/app/ErrorBoxRecorder.h"
#include "tests/app/FormerSources.h"
#include "tests/calendar/CalendarPageText.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TempDir.h"
#include "text/WholeFile.h"
#include "widgets/ListView.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace std::chrono;

namespace {

// Builds the moment from its UTC parts, so the tests do not depend on the time zone of the
// machine.
system_clock::time_point Utc(int y, unsigned mo, unsigned d, int h, int mi, int s = 0) {
  return sys_days(year_month_day(year(y), month(mo), day(d))) + hours(h) + minutes(mi) + seconds(s);
}

// A winter Friday: Prague is on CET.
const system_clock::time_point kFriday = Utc(2026, 1, 23, 12, 0);

// Times are in UTC. The 23:30 event falls on the next day in Prague, and "All Day" has no clock
// time to convert.
const std::vector<TEvent> kWeek = {
    {"1/23/2026", "13:30", "US", "CPI", "0.2%", "0.1%"},
    {"1/23/2026", "08:00", "EU", "PMI", "50.1", "49.8"},
    {"1/23/2026", "23:30", "US", "Fed speech", "", ""},
    {"1/23/2026", "All Day", "JPN", "Bank holiday", "", ""},
    {"1/26/2026", "09:00", "EU", "Ifo", "88.0", "87.6"},
};

// Rows as the living sources give them, with their impact.
std::vector<TListRow> RatedRows(system_clock::time_point event) {
  // Gives date and time of the event shifted by `later`, in the form the rows use: half an hour
  // before 13:30 on 23 January 2026 gives "1/23/2026" and "13:00". Flooring to days splits the
  // date from the time of day, so a shift past midnight also moves the date.
  const auto at = [&](minutes later) {
    const auto t = floor<minutes>(event + later);
    const year_month_day ymd{floor<days>(t)};
    const hh_mm_ss hms{t - floor<days>(t)};
    const auto two = [](long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return std::pair{std::to_string(static_cast<unsigned>(ymd.month())) + "/" +
                         std::to_string(static_cast<unsigned>(ymd.day())) + "/" +
                         std::to_string(static_cast<int>(ymd.year())),
                     two(hms.hours().count()) + ":" + two(hms.minutes().count())};
  };
  const auto row = [&](minutes later, const char* pair, const char* what, const char* impact) {
    const auto [date, time] = at(later);
    return TListRow{time, {date, pair, what, "1.5%", "1.2%"}, impact};
  };
  // A heading without impact, then events 30 minutes before, twice at, 1 minute after and 90
  // minutes after the given moment. The time-left and reminder tests count on these distances.
  return {{"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}},
          row(minutes(-30), "US", "Claims", "High"),
          row(minutes(0), "US", "Payrolls", "High"),
          row(minutes(0), "EU", "Sentiment", "Medium"),
          row(minutes(1), "JPN", "Tankan", "High"),
          row(minutes(90), "EU", "ECB rate", "High")};
}

// The form points to the panel and the settings, and its clock reads `now`. It is declared last so
// that it is destroyed before them.
class CalendarTimes : public ::testing::Test {
 protected:
  // Gives each test a window with default options; a test that needs others calls WriteSettings
  // again first.
  void SetUp() override {
    server.Serve(kCalendarPath, CalendarPage(kWeek));
    WriteSettings("");
  }

  // `text` after a [sources] group without minimum intervals, so that each refresh asks.
  void WriteSettings(const std::string& text) {
    // The text follows the keys of [sources], so it has to open with a group of its own or its
    // keys would land in that one.
    WriteFileBytes(dir.File("dravelt.conf"),
                   "[sources]\ncalendar_min_interval = 0\nindicators_min_interval = 0\n" + text);
    settings = std::make_unique<TSettings>(dir.File("dravelt.conf"));
    // The window is built anew with the settings, so whatever a test did to the window before is
    // gone.
    form = std::make_unique<TForm1>(FormerSourcesAt(server.Base()), dir.Folder(), settings.get());
    form->Form2 = &panel;
    // Reads `now` at each call, so a test moves the window's time by assigning to it.
    form->ClockSource = [this] { return now; };
    form->show();
  }

  static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Calls the timer's handler directly instead of waiting for it. The clock has to be set first
  // because the handler works by it.
  void Tick(system_clock::time_point at) {
    now = at;
    form->Timer1Timer();
  }
  // Clicks the middle of the section, in coordinates of the header's viewport. The list must be
  // laid out for that, which is why the fixture shows the window.
  void ClickHeader(TListView* list, int column) {
    QHeaderView* header = list->header();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
               header->height() / 2));
  }

  // Column 0 is the caption and the sub-items follow from 1. In the main list the first cell is
  // that of the heading row.
  std::vector<std::string> Column(const TListView* list, int column) const {
    std::vector<std::string> cells;
    for (int i = 0; i < list->Count(); ++i) {
      cells.push_back(list->Text(i, column).toStdString());
    }
    return cells;
  }
  std::string Status() const { return form->StatusBar1->currentMessage().toStdString(); }
  // Text that is not in the box gives index -1, which leaves the box without a choice.
  void ChooseInPanel(QComboBox* box, const char* text) {
    box->setCurrentIndex(box->findText(text));
  }

  LoopbackServer server;
  TempDir dir;
  ErrorBoxRecorder errors;
  system_clock::time_point now = kFriday;
  std::unique_ptr<TSettings> settings;
  TForm2 panel;
  std::unique_ptr<TForm1> form;
};

}  // namespace

// Prague is one hour ahead of UTC in January: 13:30 shows as 14:30, and 23:30 as 00:30 on the next
// day. "All Day" keeps both its text and its date.
TEST_F(CalendarTimes, RowsPanelAndFieldsShowTheZoneAndAChangeRedrawsWithoutADownload) {
  WriteSettings("[calendar]\nzone = Europe/Prague\n");
  Click(form->Button3);
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_THAT(Column(form->ListView1, 0),
              ElementsAre("Time", "14:30", "09:00", "00:30", "All Day", "10:00"));
  EXPECT_THAT(Column(form->ListView1, 1),
              ElementsAre("Date", "1/23/2026", "1/23/2026", "1/24/2026", "1/23/2026", "1/26/2026"));
  EXPECT_EQ(Status(), "* Times are listed in Europe/Prague (CET).");
  std::vector<std::string> choices;
  for (int i = 0; i < form->ComboBox2->count(); ++i) {
    choices.push_back(form->ComboBox2->itemText(i).toStdString());
  }
  // Only neighbouring equal dates are joined. The 1/24 row stands between two rows of 1/23, so
  // 1/23 comes up twice.
  EXPECT_THAT(choices, ElementsAre("1/23/2026", "1/24/2026", "1/23/2026", "1/26/2026"));

  // The second choice, 1/24/2026, which has just one event and exists only in Prague time.
  form->ComboBox2->setCurrentIndex(1);
  Click(form->Button2);
  EXPECT_EQ(panel.ComboBox1->currentText(), "Europe/Prague");
  EXPECT_EQ(panel.windowTitle(), "Economic event panel - in Europe/Prague times");
  // One value to a line: time, date, pair, description, then the empty forecast and previous
  // value. Three lines with a single blank follow.
  EXPECT_EQ(dir.Read("data.txt"),
            "00:30\r\n1/24/2026\r\nUS\r\nFed speech\r\n\r\n\r\n \r\n \r\n \r\n");

  // Counted before the zone changes, to show that the rows are converted from what is already
  // loaded.
  const std::size_t requests = server.Requests().size();
  ChooseInPanel(panel.ComboBox1, "UTC");
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_EQ(server.Requests().size(), requests);
  EXPECT_THAT(Column(form->ListView1, 0),
              ElementsAre("Time", "13:30", "08:00", "23:30", "All Day", "09:00"));
  EXPECT_EQ(Status(), "* Times are listed GTM.");
  EXPECT_EQ(panel.windowTitle(), "Economic event panel - in GTM times");
  // The chosen day 1/24/2026 has gone: the choices start again at the first day.
  EXPECT_EQ(form->ComboBox2->currentText(), "1/23/2026");
  // The panel follows to the new day. The Japanese bank holiday is on that day too but does not
  // belong to EUR/USD.
  EXPECT_THAT(Column(panel.ListView2, 3), ElementsAre("CPI", "PMI", "Fed speech"));
  EXPECT_THAT(dir.Read("data.txt"), HasSubstr("23:30\r\n1/23/2026\r\nUS\r\nFed speech\r\n"));
  // A fresh TSettings reads the file again, so the choice must have reached the disk and not just
  // the object in use.
  EXPECT_EQ(TSettings(dir.File("dravelt.conf")).Calendar().zone, "UTC");
}

// At five minutes before Payrolls the event of 13:00 has passed, the two at 13:30 are 5 minutes
// off, the next 6, and the last 95, shown as 1 h 35 min.
TEST_F(CalendarTimes, TheTimeLeftCountsDownOnTheTickWithoutRebuildingThePanel) {
  const system_clock::time_point payrolls = Utc(2026, 1, 23, 13, 30);
  now = payrolls - minutes(5);
  // Puts the rows in directly, so this test needs no download.
  form->PutCalendarRows(RatedRows(payrolls));
  form->ComboBox3->setCurrentIndex(4);  // All
  Click(form->Button2);
  EXPECT_THAT(Column(panel.ListView2, TForm2::kInColumn),
              ElementsAre("passed", "5 min", "5 min", "6 min", "1 h 35 min"));
  // A rebuilt panel would leave no row of its own behind for this index to follow.
  const QPersistentModelIndex first(panel.ListView2->model()->index(1, 0));
  // A selection is a second witness: refilling the list would be likely to lose it.
  panel.ListView2->Select(3);

  Tick(payrolls - minutes(4));
  EXPECT_THAT(Column(panel.ListView2, TForm2::kInColumn),
              ElementsAre("passed", "4 min", "4 min", "5 min", "1 h 34 min"));
  EXPECT_TRUE(first.isValid());
  EXPECT_EQ(first.row(), 1);
  EXPECT_EQ(panel.ListView2->Selected(), 3);
  // Half a minute past the hour mark of the event it still reads "now". A part of a minute counts
  // as a whole one: 30 seconds show as 1 min and 89 and a half minutes as 1 h 30 min.
  Tick(payrolls + seconds(30));
  EXPECT_THAT(Column(panel.ListView2, TForm2::kInColumn),
              ElementsAre("passed", "now", "now", "1 min", "1 h 30 min"));

  // Passed rows are faded, the next events (here: those of the minute) in bold.
  const auto drawn = [&](int index) {
    // Starts from the list's own palette and font, so a difference afterwards comes from the draw
    // handler alone.
    QStyleOptionViewItem option;
    option.palette = panel.ListView2->palette();
    option.font = panel.ListView2->font();
    panel.ListView2CustomDrawItem(index, option);
    return option;
  };
  const QColor text = panel.ListView2->palette().color(QPalette::Active, QPalette::Text);
  EXPECT_NE(drawn(0).palette.color(QPalette::Active, QPalette::Text), text);
  EXPECT_FALSE(drawn(0).font.bold());
  EXPECT_TRUE(drawn(1).font.bold());
  EXPECT_TRUE(drawn(2).font.bold());
  // Row 3 is still to come but not next, so it is drawn plainly, neither faded nor bold.
  EXPECT_FALSE(drawn(3).font.bold());
  EXPECT_EQ(drawn(3).palette.color(QPalette::Active, QPalette::Text), text);
}

TEST_F(CalendarTimes, TheLowestImpactFiltersThePanelAndIsKept) {
  const system_clock::time_point payrolls = Utc(2026, 1, 23, 13, 30);
  form->PutCalendarRows(RatedRows(payrolls));
  form->ComboBox3->setCurrentIndex(4);
  Click(form->Button2);
  EXPECT_THAT(Column(panel.ListView2, 3),
              ElementsAre("Claims", "Payrolls", "Sentiment", "Tankan", "ECB rate"));
  // Drops Sentiment, the one Medium event. Claims stays although it has passed, since the filter
  // looks at the impact and not at the time.
  ChooseInPanel(panel.ComboBox2, "High");
  EXPECT_THAT(Column(panel.ListView2, 3), ElementsAre("Claims", "Payrolls", "Tankan", "ECB rate"));
  EXPECT_EQ(TSettings(dir.File("dravelt.conf")).Calendar().lowestImpact, TLowestImpact::High);

  // A second window with the same settings has to open its panel with the kept choice already
  // applied, giving four of the five events.
  TForm2 next;
  TForm1 later(FormerSourcesAt(server.Base()), dir.Folder(), settings.get());
  later.Form2 = &next;
  later.ClockSource = [this] { return now; };
  later.PutCalendarRows(RatedRows(payrolls));
  later.ComboBox3->setCurrentIndex(4);
  QTest::mouseClick(later.Button2, Qt::LeftButton);
  EXPECT_EQ(next.ComboBox2->currentText(), "High");
  EXPECT_EQ(next.ListView2->Count(), 4);
}

TEST_F(CalendarTimes, AReminderGoesOnceToTheNotificationService) {
  // A bus of the test's own, so no reminder reaches the desktop of whoever runs it.
  PrivateBus bus;
  ASSERT_TRUE(bus.Running()) << "dbus-daemon did not start";
  // The service has to be on the bus before the first tick that can send a reminder.
  NotificationStandIn service(bus.Connect("stand-in"));
  ASSERT_TRUE(service.Registered());
  const QDBusConnection sender = bus.Connect("dravelt");
  form->Notifier = TDesktopNotifier(sender);

  const system_clock::time_point payrolls = Utc(2026, 1, 23, 13, 30);
  now = payrolls - minutes(10);
  form->PutCalendarRows(RatedRows(payrolls));
  // The pair decides what is reminded of: Tankan is High but Japanese, and Sentiment belongs to
  // the pair but is only Medium. Payrolls is the one event that qualifies in the time tested.
  ASSERT_EQ(form->ComboBox3->currentText(), "EUR/USD");
  // One second before the five-minute mark nothing may be sent yet.
  Tick(payrolls - minutes(5) - seconds(1));
  EXPECT_THAT(service.ShownAfterAllSentOn(sender), IsEmpty());
  Tick(payrolls - minutes(5));
  // Further ticks, and the same rows put in again, must not repeat the reminder.
  Tick(payrolls - minutes(4));
  form->PutCalendarRows(RatedRows(payrolls));  // a refresh brings the same events
  Tick(payrolls - minutes(3));
  const std::vector<NotificationStandIn::Shown> shown = service.ShownAfterAllSentOn(sender);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].app, "Dravelt");
  EXPECT_EQ(shown[0].title, "EUR/USD in 5 min: High impact");
  EXPECT_EQ(shown[0].body, "13:30 US: Payrolls (forecast 1.5%, previous 1.2%)");
  EXPECT_THAT(errors.Messages(), IsEmpty());
}

TEST_F(CalendarTimes, WithoutAServiceOrWithZeroMinutesNothingHappens) {
  // With default settings a reminder is due but no service takes it; with zero minutes none is
  // due. Neither may end in an error box.
  for (const char* settingsText : {"", "[calendar]\nremind_minutes = 0\n"}) {
    SCOPED_TRACE(settingsText);
    PrivateBus bus;
    ASSERT_TRUE(bus.Running());
    WriteSettings(settingsText);
    const system_clock::time_point payrolls = Utc(2026, 1, 23, 13, 30);
    form->Notifier = TDesktopNotifier(bus.Connect("dravelt"));
    now = payrolls - minutes(10);
    form->PutCalendarRows(RatedRows(payrolls));
    // Two minutes before the event lies within the default five, so the first case really tries to
    // remind.
    Tick(payrolls - minutes(2));
    EXPECT_THAT(errors.Messages(), IsEmpty());
  }
}

TEST_F(CalendarTimes, ATimedRefreshKeepsTheSortingTheSelectionAndTheZone) {
  WriteSettings("[calendar]\nzone = Europe/Prague\nrefresh_minutes = 30\n");
  Click(form->Button3);
  ClickHeader(form->ListView1, 3);  // Description
  // The heading row stays on top and is not sorted in with the events.
  EXPECT_THAT(Column(form->ListView1, 3),
              ElementsAre("Description", "Bank holiday", "CPI", "Fed speech", "Ifo", "PMI"));
  form->ListView1->Select(2);  // CPI
  std::vector<TEvent> later = kWeek;
  // Cell 4 is the forecast, so the CPI row comes back changed. Its new value later shows that the
  // selected row was really refreshed.
  later[0][4] = "0.3%";
  // Sorts in after Fed speech, so CPI keeps row 2 in the longer list.
  later.push_back({"1/23/2026", "15:00", "US", "Home sales", "6.5M", "6.6M"});
  server.Serve(kCalendarPath, CalendarPage(later));

  // A minute short of the interval: still just the one request of the click.
  Tick(kFriday + minutes(29));
  EXPECT_EQ(server.Requests().size(), 1u);
  Tick(kFriday + minutes(30));
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_THAT(Column(form->ListView1, 3), ElementsAre("Description", "Bank holiday", "CPI",
                                                      "Fed speech", "Home sales", "Ifo", "PMI"));
  EXPECT_EQ(form->ListView1->SortColumn(), 3);
  ASSERT_EQ(form->ListView1->Selected(), 2);
  EXPECT_EQ(form->ListView1->Row(2).subItems.at(3), "0.3%");
  // 13:30 UTC in Prague time, so the refreshed rows are converted as the first ones were.
  EXPECT_EQ(form->ListView1->Row(2).caption, "14:30");
  EXPECT_EQ(Status(), "* Times are listed in Europe/Prague (CET).");

  // The next load the user asks for shows the source's order.
  Click(form->Button3);
  // -1 means that no column sorts the list. CPI is then first again, as in the source, where the
  // sorted list had Bank holiday.
  EXPECT_EQ(form->ListView1->SortColumn(), -1);
  EXPECT_EQ(Column(form->ListView1, 3).at(1), "CPI");
}

TEST_F(CalendarTimes, AFailedTimedRefreshShowsANoteAndNoBox) {
  WriteSettings("[calendar]\nrefresh_minutes = 60\n");
  Click(form->Button3);
  // From now on the calendar page is answered with an error.
  server.Serve(kCalendarPath, "", 500);
  // Without a kept copy, which would stand in for the failed answer.
  std::filesystem::remove_all(dir.File("sources"));
  Tick(kFriday + minutes(60));
  // Nobody asked for this load, so its failure goes to the status bar and the rows already listed
  // stay.
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_EQ(Status(), "Calendar not refreshed: The server answered 500 Internal Server Error for " +
                          CalendarUrl(form->Endpoints()));
  EXPECT_EQ(form->ListView1->Count(), 6);
  EXPECT_EQ(server.Requests().size(), 2u);
  // A failed try also starts the wait anew: a minute later no further request goes out.
  Tick(kFriday + minutes(61));
  EXPECT_EQ(server.Requests().size(), 2u);
  // The waiting cursor must be taken back on the failing path too.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The expected requests are the load itself plus the refresh an hour later: 2 by default, 1 with
// the refresh turned off, and none where nothing was loaded before.
TEST_F(CalendarTimes, RefreshesComeOnlyWhenTurnedOnAndAfterALoad) {
  const struct {
    const char* name;
    std::string settings;
    bool load;
    std::size_t requests;
  } cases[] = {
      {"default hour, before any load", "", false, 0},
      {"default hour", "", true, 2},
      {"turned off", "[calendar]\nrefresh_minutes = 0\n", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A server and a window for each case, so the count starts at zero and the fixture's own form
    // adds nothing to it.
    LoopbackServer own;
    own.Serve(kCalendarPath, CalendarPage(kWeek));
    WriteSettings(c.settings);
    TForm1 window(FormerSourcesAt(own.Base()), dir.Folder(), settings.get());
    window.ClockSource = [this] { return now; };
    // The case before left the clock an hour ahead, so it goes back before the load.
    now = kFriday;
    if (c.load) QTest::mouseClick(window.Button3, Qt::LeftButton);
    now = kFriday + minutes(60);
    window.Timer1Timer();
    EXPECT_EQ(own.Requests().size(), c.requests);
  }
}

TEST_F(CalendarTimes, ATimedFeedRefreshReloadsTheFeedShownAndKeepsTheSelection) {
  const std::string feed =
      "<rss version=\"2.0\"><channel><title>Desk</title>"
      "<item><title>A</title></item><item><title>B</title></item></channel></rss>";
  server.Serve("/desk.xml", feed, 200, "application/rss+xml");
  // The calendar refresh is off, so a timed request in this test can only be for the feed.
  WriteSettings("[feeds]\nrefresh_minutes = 10\n[calendar]\nrefresh_minutes = 0\n");
  form->ComboBox1->setEditText(QString::fromStdString(server.Url("/desk.xml")));
  Click(form->Button1);
  form->ListView1->Select(1);
  std::string more = feed;
  // Goes in before the closing tag, so C becomes the last item and A and B keep their rows.
  more.insert(more.find("</channel>"), "<item><title>C</title></item>");
  server.Serve("/desk.xml", more, 200, "application/rss+xml");
  // The refresh has to go by the feed that was loaded and not by the text in the box, and must
  // leave that text alone.
  form->ComboBox1->setEditText("typed meanwhile");
  Tick(kFriday + minutes(10));
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_THAT(Column(form->ListView1, 0), ElementsAre("Desk", "A", "B", "C"));
  EXPECT_EQ(form->ListView1->Selected(), 1);
  EXPECT_EQ(form->ComboBox1->currentText(), "typed meanwhile");

  // With the calendar in the list, the feed waits.
  Click(form->Button3);
  const std::size_t requests = server.Requests().size();
  // Well past the ten minutes of the feed; a refresh now would replace the calendar rows with the
  // feed's.
  Tick(kFriday + minutes(30));
  EXPECT_EQ(server.Requests().size(), requests);
  EXPECT_EQ(form->ListView1->Row(0).caption, "Time");
}

// Forecasts are compared as numbers, with 0.2% below 50.1. Empty cells stay last in both
// directions, and so does the heading row stay first.
TEST_F(CalendarTimes, HeaderClicksSortTheMainListByValueWithTheHeadingFirst) {
  Click(form->Button3);
  ClickHeader(form->ListView1, 4);  // Forecast
  EXPECT_THAT(Column(form->ListView1, 4), ElementsAre("Forecast", "0.2%", "50.1", "88.0", "", ""));
  ClickHeader(form->ListView1, 4);
  EXPECT_THAT(Column(form->ListView1, 4), ElementsAre("Forecast", "88.0", "50.1", "0.2%", "", ""));
  // Sorted by the time alone, so 09:00 of 1/26 stands before 13:30 of 1/23. "All Day" has no clock
  // time and comes after those that do.
  ClickHeader(form->ListView1, 0);  // Time
  EXPECT_THAT(Column(form->ListView1, 0),
              ElementsAre("Time", "08:00", "09:00", "13:30", "23:30", "All Day"));
}
