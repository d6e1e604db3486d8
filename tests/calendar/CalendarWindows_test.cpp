/*
 * Drives the main form and its filter panel through button clicks, with a loopback server as the
 * web and a temporary folder for the files, then checks the widgets, the files and the recorded
 * error boxes. Button3 downloads the calendar page into ListView1, the date box and the status
 * bar. Button2 filters the rows of ListView1 into the panel's ListView2 and writes the same fields
 * to data.txt. A test that expects rows in the panel therefore clicks Button3 first. The filter
 * also deletes the two calendar files, so a second run has just the list to work from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>
#include <array>
#include <filesystem>

#include "app/TForm1.h"
#include "calendar/Form2.h"
#include "tests/app/ErrorBoxRecorder.h"
#include "tests/app/FormerSources.h"
#include "tests/calendar/CalendarPageText.h"
#include "tests/support/EncodedText.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NoMinIntervals.h"
#include "tests/support/TempDir.h"
#include "widgets/ListView.h"
#include "widgets/RowColours.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Fields stand in page order, with the date before the time. The 1/24 row sits between rows of
// 1/23 so that the date box meets a date that comes back, and the JPN row lies on the chosen day
// but outside EUR/USD.
const std::vector<TEvent> kEvents = {
    {"1/23/2006", "08:30", "EU", "ECB rate", "2.25%", "2.00%"},
    {"1/23/2006", "13:30", "US", "CPI", "0.2%", "0.1%"},
    {"1/23/2006", "23:50", "JPN", "Trade balance", "1.1T", "0.9T"},
    {"1/24/2006", "13:30", "US", "Retail sales", "0.5%", "0.4%"},
    {"1/23/2006", "15:00", "US", "Home sales", "6.5M", "6.6M"},
};

class CalendarWindows : public ::testing::Test {
 protected:
  // The page must be served before the first click, and the form needs its Form2 pointer before
  // Button2 can show the panel.
  void SetUp() override {
    server.Serve(kCalendarPath, CalendarPage(kEvents));
    form.Form2 = &panel;
  }

  // The tests check results right after this call without waiting, so a button's handler must have
  // finished its work, download included, by the time the click returns.
  static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // Keeps the box's order and its duplicates, so a date listed twice appears twice in the result.
  static std::vector<std::string> Texts(const QComboBox* box) {
    std::vector<std::string> texts;
    for (int i = 0; i < box->count(); ++i) texts.push_back(box->itemText(i).toStdString());
    return texts;
  }

  // The Descriptions of the panel's rows.
  std::vector<std::string> PanelEvents() const {
    // A panel row has the date as caption and the time and Pair as its first two subItems, which
    // puts the Description at index 2. at() throws if a row is too short, so a malformed row fails
    // the test.
    std::vector<std::string> events;
    for (const TListRow& row : panel.ListView2->Rows()) events.push_back(row.subItems.at(2));
    return events;
  }

  // The colour ("#rrggbb") of the panel's row `index`, right of its Description text.
  std::string PanelRowBackground(const QImage& image, int index) const {
    const QRect row = panel.ListView2->visualRect(panel.ListView2->model()->index(index, 0));
    // Column 0 is the caption, so subItem 2 is column 3. Sampling 280 pixels into that column
    // avoids the letters, whose pixels would hide the row colour.
    const int x = panel.ListView2->columnViewportPosition(3) + 280;
    return image.pixelColor(x, row.center().y()).name().toStdString();
  }

  // The form's initialiser below reads server, dir and intervals, and members are built in
  // declaration order, so these must stay above it.
  LoopbackServer server;
  TempDir dir;
  ErrorBoxRecorder errors;
  NoMinIntervals intervals;
  TForm1 form{FormerSourcesAt(server.Base()), dir.Folder(), intervals.Settings()};
  TForm2 panel;
};

}  // namespace

TEST_F(CalendarWindows, ALoadFillsTheListTheChoicesAndTheStatusBar) {
  Click(form.Button3);
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_THAT(server.Requests(), ElementsAre(kCalendarPath));
  // Five events and the heading row.
  ASSERT_EQ(form.ListView1->Count(), 6);
  const TListRow heading = form.ListView1->Row(0);
  EXPECT_EQ(heading.caption, "Time");
  EXPECT_THAT(heading.subItems, ElementsAre("Date", "Pair", "Description", "Forecast", "Previous"));
  // The list swaps the page's first two columns: the time becomes the caption and the date the
  // first subItem.
  const TListRow last = form.ListView1->Row(5);
  EXPECT_EQ(last.caption, "15:00");
  EXPECT_THAT(last.subItems, ElementsAre("1/23/2006", "US", "Home sales", "6.5M", "6.6M"));
  // A date is left out only when it repeats the one just before it: 1/23 appears once for the
  // first three events, then again after 1/24.
  EXPECT_THAT(Texts(form.ComboBox2), ElementsAre("1/23/2006", "1/24/2006", "1/23/2006"));
  EXPECT_EQ(form.ComboBox2->currentText(), "1/23/2006");
  EXPECT_EQ(form.StatusBar1->currentMessage(), "* Times are listed GTM.");
  EXPECT_TRUE(dir.Exists("calendar.html"));
  EXPECT_EQ(dir.Read("local2.html").substr(0, 4), "<tr>");
}

// A first good load fills the widgets, so the empty results below must come from the second load
// and not from the initial state.
TEST_F(CalendarWindows, APageWithoutTheEndMarkerEmptiesTheListAndTheChoices) {
  Click(form.Button3);
  server.Serve(kCalendarPath, CalendarPage(kEvents, false));
  // Typed text is not an item, so removing the items alone might leave it standing; the load has
  // to clear the edit text too.
  form.ComboBox2->setEditText("typed");
  form.StatusBar1->clearMessage();
  Click(form.Button3);
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_EQ(form.ListView1->Count(), 0);
  EXPECT_EQ(form.ComboBox2->count(), 0);
  EXPECT_TRUE(form.ComboBox2->currentText().isEmpty());
  EXPECT_EQ(form.StatusBar1->currentMessage(), "* Times are listed GTM.");
  EXPECT_EQ(dir.Read("local2.html"), "");
}

// Stands outside the fixture because its form needs an address where nothing is expected to
// answer. The suite name differs by one letter, since GoogleTest does not let TEST and TEST_F
// share a suite.
TEST(CalendarWindow, AFailedDownloadLeavesTheWindowAsItWas) {
  TempDir dir;
  ErrorBoxRecorder errors;
  TForm1 form(EndpointsAt("http://127.0.0.1:9"), dir.Folder());
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  EXPECT_THAT(errors.Messages(), ElementsAre("Chyba připojení!!"));
  // The row the form starts with is still there, so a failed download must not clear the list
  // first.
  ASSERT_EQ(form.ListView1->Count(), 1);
  EXPECT_EQ(form.ListView1->Row(0).caption, "Autor:");
  EXPECT_EQ(form.ComboBox2->count(), 0);
  EXPECT_TRUE(form.StatusBar1->currentMessage().isEmpty());
}

TEST_F(CalendarWindows, TheFilterOpensThePanelWithTheMatchingRowsEvenRowsCream) {
  Click(form.Button3);
  ASSERT_EQ(form.ComboBox3->currentText(), "EUR/USD");
  Click(form.Button2);
  EXPECT_THAT(errors.Messages(), IsEmpty());
  ASSERT_TRUE(panel.isVisible());
  // The date box shows 1/23/2006 and the pair box EUR/USD, so the JPN row fails on its Pair and
  // Retail sales on its day.
  EXPECT_THAT(PanelEvents(), ElementsAre("ECB rate", "CPI", "Home sales"));
  const TListRow first = panel.ListView2->Row(0);
  EXPECT_EQ(first.caption, "1/23/2006");
  EXPECT_THAT(first.subItems, ElementsAre("08:30", "EU", "ECB rate", "2.25%", "2.00%"));
  // Each event takes six lines with the time before the date, unlike the panel's columns, and
  // three lines holding one space end the file.
  EXPECT_EQ(dir.Read("data.txt"),
            "08:30\r\n1/23/2006\r\nEU\r\nECB rate\r\n2.25%\r\n2.00%\r\n"
            "13:30\r\n1/23/2006\r\nUS\r\nCPI\r\n0.2%\r\n0.1%\r\n"
            "15:00\r\n1/23/2006\r\nUS\r\nHome sales\r\n6.5M\r\n6.6M\r\n \r\n \r\n \r\n");
  EXPECT_FALSE(dir.Exists("calendar.html"));
  EXPECT_FALSE(dir.Exists("local2.html"));
  EXPECT_EQ(form.ListView1->Count(), 6);

  // The grab covers the viewport, so its pixels match the viewport coordinates that
  // PanelRowBackground computes.
  const QImage image = panel.ListView2->viewport()->grab().toImage();
  const std::string cream = QColor(clCream).name().toStdString();
  EXPECT_EQ(PanelRowBackground(image, 0), cream);
  EXPECT_NE(PanelRowBackground(image, 1), cream);
  EXPECT_EQ(PanelRowBackground(image, 2), cream);
}

TEST_F(CalendarWindows, ClosingThePanelHidesItAndTheNextRunShowsItAgain) {
  Click(form.Button3);
  Click(form.Button2);
  ASSERT_TRUE(panel.isVisible());
  panel.close();
  EXPECT_FALSE(panel.isVisible());
  // Index 1 is USD/JPY, which swaps the ECB rate for the Trade balance. The first run has already
  // deleted the calendar files, so this run must manage without them and raise no error box.
  form.ComboBox3->setCurrentIndex(1);
  Click(form.Button2);
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_TRUE(panel.isVisible());
  EXPECT_THAT(PanelEvents(), ElementsAre("CPI", "Trade balance", "Home sales"));
  EXPECT_FALSE(dir.Exists("calendar.html"));
}

TEST_F(CalendarWindows, TheFilterReadsTypedTexts) {
  Click(form.Button3);
  // Only the text between the first two slashes counts: 12/24/2007 gives 24, which matches
  // 1/24/2006 despite the other month and year.
  form.ComboBox2->setEditText("12/24/2007");
  form.ComboBox3->setEditText("EUR");
  Click(form.Button2);
  EXPECT_THAT(PanelEvents(), ElementsAre("Retail sales"));
  // One slash gives an empty key, and each loaded event has a date with two slashes, so nothing
  // matches.
  form.ComboBox2->setEditText("1/23");
  Click(form.Button2);
  EXPECT_THAT(PanelEvents(), IsEmpty());
  EXPECT_THAT(errors.Messages(), IsEmpty());
}

TEST_F(CalendarWindows, BeforeAnyLoadThePanelOpensEmpty) {
  Click(form.Button2);
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_TRUE(panel.isVisible());
  EXPECT_EQ(panel.ListView2->Count(), 0);
  // With no events to write, the file still gets its three filler lines.
  EXPECT_EQ(dir.Read("data.txt"), " \r\n \r\n \r\n");
}

TEST_F(CalendarWindows, AFailedWriteOfTheFieldsStillDeletesTheCalendarFiles) {
  Click(form.Button3);
  // A directory of the same name makes creating the file fail.
  std::filesystem::create_directory(dir.File("data.txt"));
  Click(form.Button2);
  EXPECT_THAT(errors.Messages(), ElementsAre("Cannot create file " + dir.Folder() + "data.txt."));
  EXPECT_FALSE(dir.Exists("calendar.html"));
  EXPECT_FALSE(dir.Exists("local2.html"));
  EXPECT_FALSE(panel.isVisible());
  // The error path must also restore the mouse cursor, or the application would keep the override
  // after the message.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CalendarWindows, BlankCellsStayInTheirOwnColumns) {
  // Follows the tested row in each case. If a blank cell were dropped, later cells would move up
  // and this row would show it too.
  const TListRow kAfter{"07:00", {"1/25/2006", "UK", "GDP", "0.4%", "0.5%"}};
  const struct {
    const char* name;
    std::string row;  // one table row of the page
    TListRow shown;
  } cases[] = {
      {"blank first cell",
       TableRow({"", "08:30", "US", "CPI", "0.2%", "0.1%"}),
       {"08:30", {"", "US", "CPI", "0.2%", "0.1%"}}},
      {"blank Forecast",
       TableRow({"1/23/2006", "08:30", "US", "CPI", "", "0.1%"}),
       {"08:30", {"1/23/2006", "US", "CPI", "", "0.1%"}}},
      {"blank last cell",
       TableRow({"1/23/2006", "08:30", "US", "CPI", "0.2%", ""}),
       {"08:30", {"1/23/2006", "US", "CPI", "0.2%", ""}}},
      {"two blank cells side by side",
       TableRow({"1/23/2006", "10:00", "US", "Speech", "", ""}),
       {"10:00", {"1/23/2006", "US", "Speech", "", ""}}},
      {"only blank cells", TableRow({"", "", "", "", "", ""}), {"", {"", "", "", "", ""}}},
      {"attributes and capitals",
       "<TR class=\"e\"><TD CLASS=\"d\">1/23/2006</TD><Td>08:30</tD><th scope=\"row\">US</th>"
       "<TD ALIGN=left><b>CPI</b> (m/m)</TD><TD></TD><td\r\nclass=\"p\">0.1%</td></TR>\r\n",
       {"08:30", {"1/23/2006", "US", "CPI (m/m)", "", "0.1%"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a page without events and puts both rows just before the table's end, so the
    // tested markup reaches the parser as written.
    std::string page = CalendarPage({});
    page.insert(page.find("</table>"),
                c.row + TableRow({"1/25/2006", "07:00", "UK", "GDP", "0.4%", "0.5%"}));
    server.Serve(kCalendarPath, page);
    Click(form.Button3);
    EXPECT_THAT(errors.Messages(), IsEmpty());
    // The heading and two rows. The same form loads every case, so each load must replace the rows
    // of the one before.
    ASSERT_EQ(form.ListView1->Count(), 3);
    EXPECT_EQ(form.ListView1->Row(0).caption, "Time");
    EXPECT_EQ(form.ListView1->Row(1).caption, c.shown.caption);
    EXPECT_EQ(form.ListView1->Row(1).subItems, c.shown.subItems);
    EXPECT_EQ(form.ListView1->Row(2).caption, kAfter.caption);
    EXPECT_EQ(form.ListView1->Row(2).subItems, kAfter.subItems);
  }
}

TEST_F(CalendarWindows, TheFilterAndThePanelKeepABlankForecast) {
  std::vector<TEvent> events = kEvents;
  events[1][4] = "";  // the CPI's Forecast
  server.Serve(kCalendarPath, CalendarPage(events));
  Click(form.Button3);
  ASSERT_EQ(form.ListView1->Count(), 6);
  Click(form.Button2);
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_THAT(PanelEvents(), ElementsAre("ECB rate", "CPI", "Home sales"));
  const TListRow cpi = panel.ListView2->Row(1);
  EXPECT_EQ(cpi.caption, "1/23/2006");
  EXPECT_THAT(cpi.subItems, ElementsAre("13:30", "US", "CPI", "", "0.1%"));
  const TListRow last = panel.ListView2->Row(2);
  EXPECT_THAT(last.subItems, ElementsAre("15:00", "US", "Home sales", "6.5M", "6.6M"));
  // The blank Forecast is kept as an empty line. Without it the later fields would shift by one
  // and the groups of six would fall out of step.
  EXPECT_EQ(dir.Read("data.txt"),
            "08:30\r\n1/23/2006\r\nEU\r\nECB rate\r\n2.25%\r\n2.00%\r\n"
            "13:30\r\n1/23/2006\r\nUS\r\nCPI\r\n\r\n0.1%\r\n"
            "15:00\r\n1/23/2006\r\nUS\r\nHome sales\r\n6.5M\r\n6.6M\r\n \r\n \r\n \r\n");
}

TEST_F(CalendarWindows, APageInWindows1250ShowsItsLettersEverywhere) {
  const std::vector<TEvent> czech = {
      {"1/23/2006", "09:00", "EU", "Průmyslová výroba", "1,2 %", "0,8 %"},
      {"1/23/2006", "10:00", "EU", "Míra nezaměstnanosti – sezónně očištěná", "8,1 %", "8,3 %"},
      {"1/23/2006", "11:00", "EU", "Řeč guvernéra ČNB", "—", "—"},
  };
  // The charset comes from one place per pass, either the page's meta tag or the Content-Type
  // header, so each source has to work alone.
  for (const bool namedByTheServer : {false, true}) {
    SCOPED_TRACE(namedByTheServer ? "named by the server only" : "named by the page");
    std::string page = CalendarPage(czech);
    if (!namedByTheServer) {
      page.insert(page.find("<title>"),
                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">");
    }
    server.Serve(kCalendarPath, EncodedText(page, "WINDOWS-1250"), 200,
                 namedByTheServer ? "text/html; charset=windows-1250" : "text/html");
    Click(form.Button3);
    Click(form.Button2);
    EXPECT_THAT(errors.Messages(), IsEmpty());
    ASSERT_EQ(form.ListView1->Count(), 4);
    // Row 0 of the main list is the heading, while the panel has none, hence the panel's index is
    // one lower.
    for (int row = 1; row <= 3; ++row) {
      EXPECT_EQ(form.ListView1->Text(row, 3).toStdString(), czech[row - 1][3]);
      EXPECT_EQ(panel.ListView2->Text(row - 1, 3).toStdString(), czech[row - 1][3]);
    }
    std::string fields;
    for (const TEvent& event : czech) {
      // Field 1, the time, is written before field 0, the date; the rest keep page order.
      for (const int field : {1, 0, 2, 3, 4, 5}) fields += event[field] + "\r\n";
    }
    EXPECT_EQ(dir.Read("data.txt"), fields + " \r\n \r\n \r\n");
  }
}
