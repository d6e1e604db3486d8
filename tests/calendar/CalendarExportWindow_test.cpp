// The Economic Calendar and the event filter on the weekly calendar export, through the
// real window against a loopback server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>

#include "app/TForm1.h"
#include "calendar/Form2.h"
#include "tests/app/ErrorBoxRecorder.h"
#include "tests/support/EncodedText.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NoMinIntervals.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToolTip.h"
#include "widgets/ListView.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kExportPath = "/ff_calendar_thisweek.xml";

// The fields point to text they do not own, so whatever is put in must outlive the call to Export.
// None may be null; an absent value is the empty string.
struct TEvent {
  const char* title;
  const char* country;
  const char* date;
  const char* time;
  const char* impact;
  const char* forecast;
  const char* previous;
};

// The export as the source writes it: declared windows-1252, tabs and line feeds between
// elements, fields in CDATA except where `plain`.
std::string Export(const std::vector<TEvent>& events, bool plain = false) {
  // Values go in without escaping. Inside CDATA that is harmless, but with `plain` the caller has
  // to write an entity such as &amp; where it wants one.
  const auto field = [plain](const char* name, const std::string& value) {
    return std::string("\t\t<") + name + ">" + (plain ? value : "<![CDATA[" + value + "]]>") +
           "</" + name + ">\n";
  };
  std::string text = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<weeklyevents>\n";
  for (const TEvent& e : events) {
    text += "\t<event>\n" + field("title", e.title) + field("country", e.country) +
            field("date", e.date) + field("time", e.time) + field("impact", e.impact);
    // An empty forecast becomes a self-closing element, while an empty previous value keeps both
    // its tags, so the reader meets both forms of empty.
    text += *e.forecast ? field("forecast", e.forecast) : "\t\t<forecast />\n";
    text +=
        field("previous", e.previous) + field("url", "https://calendar.test/e") + "\t</event>\n";
  }
  return text + "</weeklyevents>\n";
}

// Two events on the first day and five on the second, not in order of time. With the heading row
// they make the eight rows the tests count.
const std::vector<TEvent> kWeek = {
    {"German Prelim CPI m/m", "EUR", "05-31-2027", "8:00am", "High", "0.2%", "0.4%"},
    {"Bank Holiday", "GBP", "05-31-2027", "All Day", "Holiday", "", ""},
    {"ISM Manufacturing PMI", "USD", "06-01-2027", "2:00pm", "High", "49.8", "49.2"},
    {"S&P Global Services PMI", "USD", "06-01-2027", "12:05am", "Low", "52.3", "52.0"},
    {"Trade Balance", "CAD", "06-01-2027", "1:30pm", "Medium", "", "-1.2B"},
    {"G7 Meetings", "All", "06-01-2027", "Day 1", "Medium", "", ""},
    {"Unemployment Rate", "JPY", "06-01-2027", "11:30pm", "Low", "2.5%", "2.5%"},
};

// The form's initialiser uses the server, the folder and the intervals, so these members have to
// stay declared before it.
class CalendarExportWindow : public ::testing::Test {
 protected:
  // The tests press the buttons themselves; until then the export is only made ready and the panel
  // handed to the window.
  void SetUp() override {
    server.Serve(kExportPath, Export(kWeek), 200, "text/xml");
    form.Form2 = &panel;
  }

  static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // Counts the sub-items from 0, after the caption: 2 is the description and 5 the impact. A row
  // with too few cells makes at() throw, which fails the test.
  std::vector<std::string> PanelColumn(int subItem) const {
    std::vector<std::string> cells;
    for (const TListRow& row : panel.ListView2->Rows()) cells.push_back(row.subItems.at(subItem));
    return cells;
  }

  LoopbackServer server;
  TempDir dir;
  ErrorBoxRecorder errors;
  NoMinIntervals intervals;
  TForm1 form{EndpointsAt(server.Base()), dir.Folder(), intervals.Settings()};
  TForm2 panel;
};

}  // namespace

TEST_F(CalendarExportWindow, ALoadListsEveryEventUnderTheHeadingRow) {
  Click(form.Button3);
  EXPECT_THAT(errors.Messages(), IsEmpty());
  // One click makes exactly one request, for the export and nothing else.
  EXPECT_THAT(server.Requests(), ElementsAre(kExportPath));
  ASSERT_EQ(form.ListView1->Count(), 8);
  const TListRow heading = form.ListView1->Row(0);
  EXPECT_EQ(heading.caption, "Time");
  EXPECT_THAT(heading.subItems, ElementsAre("Date", "Pair", "Description", "Forecast", "Previous"));
  const struct {
    int row;
    const char* time;
    std::vector<std::string> cells;
    const char* impact;
  } rows[] = {
      {1, "08:00", {"5/31/2027", "EU", "German Prelim CPI m/m", "0.2%", "0.4%"}, "High"},
      {2, "All Day", {"5/31/2027", "UK", "Bank Holiday", "", ""}, "Holiday"},
      {3, "14:00", {"6/1/2027", "US", "ISM Manufacturing PMI", "49.8", "49.2"}, "High"},
      {4, "00:05", {"6/1/2027", "US", "S&P Global Services PMI", "52.3", "52.0"}, "Low"},
      {5, "13:30", {"6/1/2027", "CAD", "Trade Balance", "", "-1.2B"}, "Medium"},
      {6, "Day 1", {"6/1/2027", "All", "G7 Meetings", "", ""}, "Medium"},
      {7, "23:30", {"6/1/2027", "JPN", "Unemployment Rate", "2.5%", "2.5%"}, "Low"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    const TListRow row = form.ListView1->Row(r.row);
    EXPECT_EQ(row.caption, r.time);
    EXPECT_EQ(row.subItems, r.cells);
    EXPECT_EQ(row.impact, r.impact);
    EXPECT_EQ(row.url, "https://calendar.test/e");
  }
  // Seven events fall on two days, so the box offers two dates.
  EXPECT_EQ(form.ComboBox2->count(), 2);
  EXPECT_EQ(form.ComboBox2->itemText(0), "5/31/2027");
  EXPECT_EQ(form.ComboBox2->itemText(1), "6/1/2027");
  EXPECT_EQ(form.StatusBar1->currentMessage(), "* Times are listed GTM.");
}

TEST_F(CalendarExportWindow, EachEventShowsItsImpactAsAColouredMarkAndATip) {
  Click(form.Button3);
  form.resize(1200, 530);
  form.show();
  // The tips are looked up over cells of the list, so the window has to be on screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const struct {
    int row;
    const char* word;
    QColor mark;
  } rows[] = {{1, "High", QColor(214, 39, 40)},
              {2, "Holiday", QColor(150, 150, 150)},
              {4, "Low", QColor(240, 205, 40)},
              {5, "Medium", QColor(245, 140, 20)}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.word);
    const QModelIndex time = form.ListView1->model()->index(r.row, 0);
    EXPECT_EQ(time.data(Qt::DecorationRole).value<QColor>(), r.mark);
    // Checked over column 0, which carries the mark, and again over column 4, so the tip has to
    // hold for more than the marked cell.
    EXPECT_EQ(ToolTipOver(*form.ListView1, r.row, 0), r.word);
    EXPECT_EQ(ToolTipOver(*form.ListView1, r.row, 4), r.word);
  }
  // The heading row has no impact, so it gets neither a mark nor a tip.
  const QModelIndex heading = form.ListView1->model()->index(0, 0);
  EXPECT_FALSE(heading.data(Qt::DecorationRole).isValid());
  EXPECT_EQ(ToolTipOver(*form.ListView1, 0, 0), "");
}

// An event passes if its code is one of the pair's two or "All". On 6/1/2027 EUR/USD therefore
// keeps the two US events and the G7 meetings, and drops Trade Balance (CAD) and Unemployment Rate
// (JPN).
TEST_F(CalendarExportWindow, TheFilterListsTheDaysEventsOfThePairAndEveryCurrencyWithTheirImpact) {
  Click(form.Button3);
  // Index 1 is 6/1/2027. The choice holds for all the cases below.
  form.ComboBox2->setCurrentIndex(1);
  const struct {
    const char* name;
    int pairIndex;
    std::vector<std::string> titles;
    std::vector<std::string> impacts;
  } cases[] = {
      {"EUR/USD",
       0,
       {"ISM Manufacturing PMI", "S&P Global Services PMI", "G7 Meetings"},
       {"High", "Low", "Medium"}},
      {"USD/JPY",
       1,
       {"ISM Manufacturing PMI", "S&P Global Services PMI", "G7 Meetings", "Unemployment Rate"},
       {"High", "Low", "Medium", "Low"}},
      {"All",
       4,
       {"ISM Manufacturing PMI", "S&P Global Services PMI", "Trade Balance", "G7 Meetings",
        "Unemployment Rate"},
       {"High", "Low", "Medium", "Medium", "Low"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.ComboBox3->setCurrentIndex(c.pairIndex);
    // The same panel is filled again for each case, so rows left from the case before would show
    // up in the comparison.
    Click(form.Button2);
    EXPECT_THAT(errors.Messages(), IsEmpty());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(PanelColumn(2), c.titles);
    EXPECT_EQ(PanelColumn(5), c.impacts);
  }
  // The panel still holds the last case, "All". Here the date is the caption and the time the
  // first sub-item, the other way round from the main list.
  const TListRow first = panel.ListView2->Row(0);
  EXPECT_EQ(first.caption, "6/1/2027");
  EXPECT_THAT(first.subItems,
              ElementsAre("14:00", "US", "ISM Manufacturing PMI", "49.8", "49.2", "High"));
  // Heading 0 belongs to the caption, so heading 6 stands over sub-item 5.
  EXPECT_EQ(panel.ListView2->Headings()[6], "Impact");
}

TEST_F(CalendarExportWindow, PlainFieldsAndTheDeclaredEncodingReadAsCdataDoes) {
  std::vector<TEvent> week = kWeek;
  // An en dash in UTF-8. In windows-1252 it is a single byte, so it comes back right only if the
  // reader goes by the declared encoding.
  week[0].title = "Ifo Business Climate \xE2\x80\x93 Germany";
  // Written as an entity because plain fields are not escaped. The "S&P" title further on keeps
  // its bare ampersand, which the reader has to get past too.
  week[1].title = "Bank Holiday &amp; Markets Closed";
  server.Serve(kExportPath, EncodedText(Export(week, true), "WINDOWS-1252"), 200, "text/xml");
  Click(form.Button3);
  EXPECT_THAT(errors.Messages(), IsEmpty());
  ASSERT_EQ(form.ListView1->Count(), 8);
  EXPECT_EQ(form.ListView1->Row(1).subItems.at(2), "Ifo Business Climate \xE2\x80\x93 Germany");
  EXPECT_EQ(form.ListView1->Row(2).subItems.at(2), "Bank Holiday & Markets Closed");
  EXPECT_EQ(form.ListView1->Row(3).caption, "14:00");
  // Trade Balance has the self-closing forecast, which must read as an empty cell and not shift
  // the ones after it.
  EXPECT_EQ(form.ListView1->Row(5).subItems.at(3), "");
}

TEST_F(CalendarExportWindow, AnExportThatCannotBeReadEndsWithTheReadersMessage) {
  // A good load first, so that there is a list to lose.
  Click(form.Button3);
  server.Serve(kExportPath, "<weeklyevents><event><title>A</title></event", 200, "text/xml");
  Click(form.Button3);
  EXPECT_THAT(errors.Messages(), ElementsAre("Unclosed markup on line 1."));
  // The failed load must leave both the rows and the date choices of the first one untouched.
  EXPECT_EQ(form.ListView1->Count(), 8) << "the list stays as it was";
  EXPECT_EQ(form.ComboBox2->count(), 2);
}
