// Economic indicators on the weekly calendar export and Load Rates on the central bank's
// reference rates, through the real window against a loopback server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "app/TForm1.h"
#include "market/LocaleSeparators.h"
#include "market/NumberFormat.h"
#include "market/StringGrid.h"
#include "tests/app/ErrorBoxRecorder.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kExportPath = "/ff_calendar_thisweek.xml";
constexpr const char* kRatesPath = "/stats/eurofxref/eurofxref-hist-90d.xml";

// The three events write their fields in different ways: as CDATA, as plain text, and, for a
// missing figure, as a self-closed or an empty element. The holiday has no figure at all, so two
// events are left to show.
const std::string kExport =
    "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<weeklyevents>\n"
    "\t<event>\n\t\t<title><![CDATA[ISM Manufacturing PMI]]></title>\n"
    "\t\t<country><![CDATA[USD]]></country>\n\t\t<date><![CDATA[06-01-2027]]></date>\n"
    "\t\t<time><![CDATA[2:00pm]]></time>\n\t\t<impact><![CDATA[High]]></impact>\n"
    "\t\t<forecast><![CDATA[49.8]]></forecast>\n\t\t<previous><![CDATA[49.2]]></previous>\n"
    "\t</event>\n"
    "\t<event>\n\t\t<title>Bank Holiday</title>\n\t\t<country>GBP</country>\n"
    "\t\t<date>05-31-2027</date>\n\t\t<time>All Day</time>\n\t\t<impact>Holiday</impact>\n"
    "\t\t<forecast />\n\t\t<previous />\n\t</event>\n"
    "\t<event>\n\t\t<title>BRC Shop Price Index y/y</title>\n\t\t<country>GBP</country>\n"
    "\t\t<date>06-02-2027</date>\n\t\t<time>12:05am</time>\n\t\t<impact>Low</impact>\n"
    "\t\t<forecast></forecast>\n\t\t<previous>0.6%</previous>\n\t</event>\n"
    "</weeklyevents>\n";

// The envelope with a day for each date and USD rate, newest first, in `quote`s.
std::string Envelope(const std::vector<std::pair<std::string, std::string>>& days,
                     char quote = '"') {
  // XML allows either quote around an attribute. Passing the character in lets one document serve
  // both forms.
  const std::string q(1, quote);
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gesmes:Envelope xmlns:gesmes=" +
      q + "http://www.gesmes.org/xml/2002-08-01" + q + " xmlns=" + q +
      "http://www.ecb.int/vocabulary/2002-08-01/eurofxref" + q +
      ">\n"
      "\t<gesmes:subject>Reference rates</gesmes:subject>\n"
      "\t<gesmes:Sender>\n\t\t<gesmes:name>European Central Bank</gesmes:name>\n"
      "\t</gesmes:Sender>\n\t<Cube>\n";
  for (const auto& [date, usd] : days) {
    text += "\t\t<Cube time=" + q + date + q + ">\n";
    // An empty rate leaves the USD entry out. The day itself and its JPY entry stay, which gives a
    // day without a EUR/USD fixing.
    if (!usd.empty())
      text += "\t\t\t<Cube currency=" + q + "USD" + q + " rate=" + q + usd + q + "/>\n";
    text += "\t\t\t<Cube currency=" + q + "JPY" + q + " rate=" + q + "168.20" + q + "/>\n";
    text += "\t\t</Cube>\n";
  }
  return text + "\t</Cube>\n</gesmes:Envelope>\n";
}

// Eleven fixings, one more than the grid shows. The oldest, 1.0897, gets no row of its own but is
// needed for the change in the first row shown.
const std::vector<std::pair<std::string, std::string>> kDays = {
    {"2027-06-04", "1.0890"}, {"2027-06-03", "1.0932"}, {"2027-06-02", "1.0970"},
    {"2027-06-01", "1.1012"}, {"2027-05-31", "1.0982"}, {"2027-05-28", "1.0977"},
    {"2027-05-27", "1.0983"}, {"2027-05-26", "1.0958"}, {"2027-05-25", "1.0930"},
    {"2027-05-21", "1.0932"}, {"2027-05-20", "1.0897"}};

// Runs the real form against a local server that has both documents ready before the first click.
// The form is declared last because it is built from the server's address and the folder's path;
// it is also destroyed first, while both still exist.
class MarketSourcesWindow : public ::testing::Test {
 protected:
  MarketSourcesWindow() : form(EndpointsAt(server.Base()), dir.Folder()) {
    server.Serve(kExportPath, kExport, 200, "text/xml");
    server.Serve(kRatesPath, Envelope(kDays), 200, "text/xml");
    form.PageControl1->setCurrentWidget(form.TabSheet2);
  }

  // Takes column before row, and row 0 is the header.
  std::string Shown(int col, int row) const {
    return form.StringGrid1->ShownText(col, row).toStdString();
  }
  std::vector<std::string> Row(int row, int columns) const {
    std::vector<std::string> cells;
    for (int c = 0; c < columns; ++c) cells.push_back(Shown(c, row));
    return cells;
  }
  std::vector<std::string> Screen() const {
    std::vector<std::string> cells;
    // The widget's rowCount() leaves the header out, so the loop runs up to and including it to
    // reach the last row.
    for (int r = 0; r <= form.StringGrid1->rowCount(); ++r) {
      const std::vector<std::string> row = Row(r, form.StringGrid1->columnCount());
      cells.insert(cells.end(), row.begin(), row.end());
    }
    return cells;
  }
  std::string Status() const { return form.StatusBar1->currentMessage().toStdString(); }
  static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  LoopbackServer server;
  TempDir dir;
  ErrorBoxRecorder errors;
  TForm1 form;
};

}  // namespace

TEST_F(MarketSourcesWindow, IndicatorsShowEachEventWithAFigureAndItsImpact) {
  Click(form.Button11);
  EXPECT_THAT(errors.Messages(), IsEmpty());
  // Exactly one request, and to the export alone.
  EXPECT_THAT(server.Requests(), ElementsAre(kExportPath));
  // The header and two events; the holiday without figures is dropped.
  EXPECT_EQ(form.StringGrid1Cells.RowCount(), 3);
  EXPECT_THAT(Row(0, 10), ElementsAre("Date Time*", "Location", "Indicator", "Period", "Previous",
                                      "Forecast", "Actual", "Unit", "Impact", ""));
  EXPECT_THAT(Row(1, 10), ElementsAre("6/1/2027 14:00", "USD", "ISM Manufacturing PMI", "", "49.2",
                                      "49.8", "", "", "High", ""));
  EXPECT_THAT(Row(2, 10), ElementsAre("6/2/2027 00:05", "GBP", "BRC Shop Price Index y/y", "",
                                      "0.6%", "", "", "", "Low", ""));
  EXPECT_EQ(Status(), "* Times are listed GTM.");
  // The load leaves no working copy of the feed in the folder.
  EXPECT_FALSE(dir.Exists("local.xml"));
}

TEST_F(MarketSourcesWindow, RatesShowTheNewestTenFixingsAndTheReportOfTheLast) {
  // The second round loads over the first one's result, so it also shows that a repeated load
  // gives the same grid.
  for (const char quote : {'"', '\''}) {
    SCOPED_TRACE(quote);
    server.Serve(kRatesPath, Envelope(kDays, quote), 200, "text/xml");
    Click(form.Button4);
    EXPECT_THAT(errors.Messages(), IsEmpty());
    // The fixings appear as the document writes them, with a point. Computed figures use the
    // system's separators, so the expected texts are formatted the same way instead of being
    // spelled out.
    const TSeparators locale = SystemSeparators();
    ASSERT_EQ(form.StringGrid1Cells.RowCount(), 14);  // with the two measured rows below
    EXPECT_THAT(Row(0, 5), ElementsAre("Date", "EUR/USD", "Change", "Change %", ""));
    // The rows run from old to new although the document starts with the newest. The change is
    // taken from the day before: 1.0932 - 1.0897 = 0.0035, and 0.0035 / 1.0897 is 0.32 percent.
    EXPECT_THAT(Row(1, 4), ElementsAre("2027-05-21", "1.0932", FormatGrouped(0.0035L, 4, locale),
                                       FormatGrouped(0.32L, 2, locale)));
    // 1.0890 - 1.0932 = -0.0042, which is -0.38 percent of 1.0932.
    EXPECT_THAT(Row(10, 4), ElementsAre("2027-06-04", "1.0890", FormatGrouped(-0.0042L, 4, locale),
                                        FormatGrouped(-0.38L, 2, locale)));
    // A blank row separates the ten fixings from the rows below them.
    EXPECT_THAT(Row(11, 7), ElementsAre("", "", "", "", "", "", ""));
    EXPECT_EQ(Shown(5, 1), "Value at Risk");
    EXPECT_EQ(Shown(5, 5), "Trade Range for:");
    EXPECT_EQ(Shown(6, 5), "EUR/USD 2027-06-04");
    EXPECT_EQ(Shown(5, 8), "1 Day M");
    // The middle of the one-day range is the last fixing itself, now with the system's separators.
    EXPECT_EQ(Shown(6, 8), FormatGrouped(1.0890L, 4, locale));
    EXPECT_EQ(Status(),
              "* Ranges and the first VaR rows use the fixed volatility of 0.4284%, the measured "
              "rows the history's own; VaR is calculation on 99% reliability.");
  }
}

// The document is checked before the grid is touched, so a useless one costs the user nothing that
// was on screen. "One fixing" has two days, but the second lacks its USD entry, so there is no
// earlier rate to take a change from.
TEST_F(MarketSourcesWindow, RatesWithoutTwoFixingsEndWithAMessageAndLeaveTheGridAsItWas) {
  const struct {
    const char* name;
    std::string document;
    const char* message;
  } cases[] = {
      {"one fixing", Envelope({{"2027-06-04", "1.0890"}, {"2027-06-03", ""}}),
       "The reference rates hold fewer than two EUR/USD fixings."},
      {"no USD", Envelope({{"2027-06-04", ""}, {"2027-06-03", ""}}),
       "The reference rates hold no EUR/USD rate."},
      {"no day", Envelope({}), "The reference rates hold no EUR/USD rate."},
      {"an envelope of another namespace",
       "<gesmes:Envelope xmlns:gesmes=\"http://example.test/\"><Cube/></gesmes:Envelope>",
       "The rate history page has no end of the rate table."},
  };
  // Fills the grid and the status line first; on an empty grid an unwanted clearing would go
  // unnoticed.
  Click(form.Button11);
  const std::vector<std::string> before = Screen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.Serve(kRatesPath, c.document, 200, "text/xml");
    // The recorder is shared by the cases, so the message of the last one has to go before the
    // next click.
    errors.shown.clear();
    Click(form.Button4);
    EXPECT_THAT(errors.Messages(), ElementsAre(c.message));
    EXPECT_EQ(Screen(), before);
    // Still the footnote of the indicators: the status line changes only with a load that
    // succeeds.
    EXPECT_EQ(Status(), "* Times are listed GTM.");
  }
}

TEST_F(MarketSourcesWindow, RatesThenIndicatorsEachClearWhatTheOtherWrote) {
  // The rates fill 14 rows and the indicators 3, so rows and columns of the larger table must both
  // disappear. The cells checked below are places where the report or the changes stood and the
  // new table has something else or nothing.
  Click(form.Button4);
  Click(form.Button11);
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_EQ(form.StringGrid1Cells.RowCount(), 3);
  EXPECT_EQ(Shown(5, 1), "49.8") << "the forecast where the report's label stood";
  EXPECT_EQ(Shown(6, 2), "") << "no actual figure where the Value at Risk stood";
  EXPECT_EQ(Shown(3, 1), "") << "no period where the change stood";
  Click(form.Button4);
  // Column 8 held the impact and its header, and the rate table does not reach that far.
  EXPECT_EQ(Shown(8, 0), "");
  EXPECT_EQ(Shown(8, 1), "");
  EXPECT_EQ(Shown(0, 0), "Date");
}
