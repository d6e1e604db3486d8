/*
 * Checks the path of the bank's reference rates from XML text to the finished grid. A document is
 * parsed and recognised by its namespace, read into days with their rates, narrowed to the fixings
 * of one pair in order of date, and written as a table with the risk block and the measured rows
 * beside it. The helpers build small envelopes, so each test shows just the days that matter to
 * it. Bad or scarce rates have to be refused while the pair's fixings are taken, which is before a
 * grid is involved.
 */
#include "market/ReferenceRates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "market/PairHistory.h"
#include "market/RateReport.h"
#include "market/ReferenceRateTable.h"
#include "text/ActionError.h"
#include "xml/ECXMLParser.h"

using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace {

// The envelope's own elements carry the gesmes prefix, while the Cube elements are in the default
// namespace. The reader has to tell the two apart.
constexpr const char* kEnvelopeStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
    "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n"
    "\t<gesmes:subject>Reference rates</gesmes:subject>\n"
    "\t<gesmes:Sender>\n\t\t<gesmes:name>European Central Bank</gesmes:name>\n"
    "\t</gesmes:Sender>\n\t<Cube>\n";
constexpr const char* kEnvelopeEnd = "\t</Cube>\n</gesmes:Envelope>\n";

// A day of the envelope, its fixings given as currency and rate.
std::string Day(const std::string& date,
                const std::vector<std::pair<std::string, std::string>>& fixings) {
  // Currency and rate go in as given, so an empty text makes an attribute that is present but
  // empty.
  std::string day = "\t\t<Cube time=\"" + date + "\">\n";
  for (const auto& [currency, rate] : fixings) {
    day += "\t\t\t<Cube currency=\"" + currency + "\" rate=\"" + rate + "\"/>\n";
  }
  return day + "\t\t</Cube>\n";
}

std::string Envelope(const std::string& days) { return kEnvelopeStart + days + kEnvelopeEnd; }

// Keeps the parser alive as long as its tree is in use, since Root returns a reference into the
// parser. The stream is gone after the constructor, so the document must be fully read by then.
class Reader {
 public:
  explicit Reader(const std::string& document) {
    std::istringstream in(document);
    parser_.LoadFromStream(in);
  }
  const TXMLItem& Root() { return parser_.RootItem(); }

 private:
  TECXMLParser parser_;
};

TReferenceHistory HistoryOf(const std::string& document) {
  // The reader ends with this function, so the history returned must not point into the parsed
  // tree.
  Reader reader(document);
  EXPECT_TRUE(IsReferenceEnvelope(reader.Root()));
  return ReadReferenceHistory(reader.Root());
}

const TSeparators kDot{".", ","};
const TCurrencyPair kEurUsd{"EUR", "USD"};
// The group separator is the no-break space, written as its two UTF-8 bytes.
const TSeparators kComma{",", "\xC2\xA0"};

// Ten and more days of EUR/USD, newest first as the bank writes them; 2027-05-24 has no
// fixing.
std::string Fortnight() {
  // Eleven days, one more than the table shows, so that the oldest day shown still has one before
  // it to change against.
  const std::pair<const char*, const char*> days[] = {
      {"2027-06-04", "1.0890"}, {"2027-06-03", "1.0932"}, {"2027-06-02", "1.0970"},
      {"2027-06-01", "1.1012"}, {"2027-05-31", "1.0982"}, {"2027-05-28", "1.0977"},
      {"2027-05-27", "1.0983"}, {"2027-05-26", "1.0958"}, {"2027-05-25", "1.0930"},
      {"2027-05-21", "1.0932"}, {"2027-05-20", "1.0897"}};
  std::string text;
  // The yen rate on each day must not find its way into the EUR/USD table.
  for (const auto& [date, rate] : days) text += Day(date, {{"USD", rate}, {"JPY", "168.20"}});
  return Envelope(text);
}

}  // namespace

TEST(ReadReferenceHistory, EveryDayWithEveryCurrencyInDocumentOrder) {
  const TReferenceHistory history = HistoryOf(
      Envelope(Day("2027-06-04", {{"USD", "1.0890"}, {"JPY", "168.20"}, {"GBP", "0.85210"}}) +
               Day("2027-06-02", {{"USD", "1.0970"}, {"ZAR", "20.1830"}})));
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].date, "2027-06-04");
  // Days keep the document's order, but the rates within a day come out sorted by currency. The
  // rate stays as text, so "0.85210" keeps its last zero.
  EXPECT_THAT(history[0].rates,
              ElementsAre(Pair("GBP", "0.85210"), Pair("JPY", "168.20"), Pair("USD", "1.0890")));
  EXPECT_EQ(history[1].date, "2027-06-02");
  EXPECT_THAT(history[1].rates, ElementsAre(Pair("USD", "1.0970"), Pair("ZAR", "20.1830")));
}

TEST(ReadReferenceHistory, ReadsSingleQuotesAndAnyPrefixOfTheEnvelope) {
  // The first inner Cube has the prefix bound to the rates' namespace. The yen's Cube has no
  // prefix, and no default namespace is declared here, so it must not count.
  const TReferenceHistory history = HistoryOf(
      "<?xml version='1.0' encoding='UTF-8'?>\n"
      "<env:Envelope xmlns:env='http://www.gesmes.org/xml/2002-08-01' "
      "xmlns:x='http://www.ecb.int/vocabulary/2002-08-01/eurofxref'>\n"
      "\t<x:Cube>\n\t\t<x:Cube time='2027-06-04'>\n"
      "\t\t\t<x:Cube currency='USD' rate='1.0890'/>\n"
      "\t\t\t<Cube currency='JPY' rate='168.20'/>\n"
      "\t\t</x:Cube>\n\t</x:Cube>\n</env:Envelope>\n");
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].date, "2027-06-04");
  EXPECT_THAT(history[0].rates, ElementsAre(Pair("USD", "1.0890")))
      << "a Cube outside the namespace is no fixing";
}

TEST(ReadReferenceHistory, ReadsAttributesAfterTabsAndLineFeedsInsideATag) {
  // XML allows tabs and line ends between attributes, so the reader must not look for single
  // blanks. Here the second attribute follows a carriage return, a line feed and tabs.
  const TReferenceHistory history = HistoryOf(
      "<gesmes:Envelope\n\txmlns:gesmes='http://www.gesmes.org/xml/2002-08-01'\n"
      "\txmlns='http://www.ecb.int/vocabulary/2002-08-01/eurofxref'>\n"
      "\t<Cube>\n\t\t<Cube\ttime='2027-06-04'>\n"
      "\t\t\t<Cube\tcurrency='USD'\r\n\t\t\t\trate='1.0890'/>\n"
      "\t\t</Cube>\n\t</Cube>\n</gesmes:Envelope>\n");
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].date, "2027-06-04");
  EXPECT_THAT(history[0].rates, ElementsAre(Pair("USD", "1.0890")));
}

TEST(ReadReferenceHistory, PassesOverDaysWithoutADateAndFixingsWithoutARate) {
  // The first day has no time and is dropped together with its good rate. From the second, the
  // fixing without a rate and the one without a currency are dropped, and only the yen is left.
  const TReferenceHistory history =
      HistoryOf(Envelope("\t\t<Cube>\n\t\t\t<Cube currency=\"USD\" rate=\"1.1\"/>\n\t\t</Cube>\n" +
                         Day("2027-06-04", {{"USD", ""}, {"", "1.2"}, {"JPY", "168.20"}})));
  ASSERT_EQ(history.size(), 1u);
  EXPECT_THAT(history[0].rates, ElementsAre(Pair("JPY", "168.20")));
}

TEST(IsReferenceEnvelope, KnowsTheEnvelopeByItsNamespaceNotItsPrefix) {
  // Both the element name and the namespace have to fit. The familiar prefix is not enough when it
  // is undeclared or bound to another namespace, and the right namespace does not help an element
  // called Cube.
  const struct {
    const char* name;
    const char* document;
    bool is;
  } cases[] = {
      {"the bank's prefix",
       "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\"></gesmes:Envelope>",
       true},
      {"another prefix",
       "<g:Envelope xmlns:g=\"http://www.gesmes.org/xml/2002-08-01\"></g:Envelope>", true},
      {"the default namespace",
       "<Envelope xmlns=\"http://www.gesmes.org/xml/2002-08-01\"></Envelope>", true},
      {"undeclared prefix", "<gesmes:Envelope></gesmes:Envelope>", false},
      {"another namespace",
       "<gesmes:Envelope xmlns:gesmes=\"http://example.test/soap\"></gesmes:Envelope>", false},
      {"a SOAP envelope",
       "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"></soap:Envelope>",
       false},
      {"another element",
       "<gesmes:Cube xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\"></gesmes:Cube>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reader reader(c.document);
    EXPECT_EQ(IsReferenceEnvelope(reader.Root()), c.is);
  }
}

TEST(PairFixings, TakesEachDaysUsdRateOldestFirst) {
  // The middle day has no dollar rate and is skipped, not filled in. The document runs from newest
  // to oldest, so the result is in the opposite order.
  const std::vector<TFixing> fixings = PairFixings(HistoryOf(
      Envelope(Day("2027-06-04", {{"USD", "1.0890"}}) + Day("2027-06-03", {{"JPY", "168"}}) +
               Day("2027-06-01", {{"USD", "1.1012"}}))), kEurUsd);
  ASSERT_EQ(fixings.size(), 2u);
  EXPECT_EQ(fixings[0].date, "2027-06-01");
  EXPECT_EQ(fixings[0].rate, "1.1012");
  EXPECT_DOUBLE_EQ(fixings[0].value, 1.1012);
  EXPECT_EQ(fixings[1].date, "2027-06-04");
}

TEST(PairFixings, ADocumentWithoutTwoFixingsEndsWithAClearMessage) {
  // Two fixings are the least from which a change can be worked out. A decimal comma is refused
  // because the bank writes points, and zero is refused with the same message, since no percentage
  // or logarithm can be taken from it.
  const struct {
    const char* name;
    std::string days;
    const char* message;
  } cases[] = {
      {"no day", "", "The reference rates hold no EUR/USD rate"},
      {"no USD", Day("2027-06-04", {{"JPY", "168.20"}}) + Day("2027-06-03", {{"GBP", "0.85"}}),
       "The reference rates hold no EUR/USD rate"},
      {"one fixing", Day("2027-06-04", {{"USD", "1.0890"}}) + Day("2027-06-03", {{"GBP", "0.85"}}),
       "The reference rates hold fewer than two EUR/USD fixings"},
      {"a rate that is no number",
       Day("2027-06-04", {{"USD", "1,0890"}}) + Day("2027-06-03", {{"USD", "1.0932"}}),
       "'1,0890' is not a valid floating point value"},
      {"a rate of zero", Day("2027-06-04", {{"USD", "0"}}) + Day("2027-06-03", {{"USD", "1.0932"}}),
       "'0' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TReferenceHistory history = HistoryOf(Envelope(c.days));
    EXPECT_THAT([&] { PairFixings(history, kEurUsd); }, ThrowsMessage<EActionError>(StrEq(c.message)));
  }
}

TEST(WriteReferenceRates, TheNewestTenOldestFirstWithTheirChangesAndTheReport) {
  TGrid grid;
  WriteReferenceRates(grid, PairFixings(HistoryOf(Fortnight()), kEurUsd), kEurUsd, kDot);
  // Header and ten days fill rows 0 to 10, row 11 stays empty, and the two measured rows take 12
  // and 13.
  ASSERT_EQ(grid.RowCount(), 14);
  const auto row = [&](int r) {
    return std::vector<std::string>{grid.Cells(0, r), grid.Cells(1, r), grid.Cells(2, r),
                                    grid.Cells(3, r), grid.Cells(4, r)};
  };
  // Column 4 stays empty because this table has four columns where the dealt rate table has five.
  EXPECT_THAT(row(0), ElementsAre("Date", "EUR/USD", "Change", "Change %", ""));
  // The oldest day shown changes against the day before it, which is not shown.
  EXPECT_THAT(row(1), ElementsAre("2027-05-21", "1.0932", "0.0035", "0.32", ""));
  // A change is measured against the fixing before, whatever the gap in days: 1.0930 - 1.0932 =
  // -0.0002, which is -0.02% of 1.0932. For the last row it is 1.0890 - 1.0932 = -0.0042, or
  // -0.38%.
  EXPECT_THAT(row(2), ElementsAre("2027-05-25", "1.0930", "-0.0002", "-0.02", ""));
  EXPECT_THAT(row(10), ElementsAre("2027-06-04", "1.0890", "-0.0042", "-0.38", ""));
  EXPECT_THAT(row(11), ElementsAre("", "", "", "", ""));
  // The block as the rate history gives it, the last fixing standing for all four prices.
  EXPECT_EQ(grid.Cells(5, 1), "Value at Risk");
  EXPECT_EQ(grid.Cells(5, 2), "VaR 1 day positon and 1 lot:");
  // With the same value for all four prices their mean is the fixing itself, 1.0890, which gives
  // about 1,087 dollars.
  EXPECT_EQ(grid.Cells(6, 2), "$" + FormatGrouped(2.33L * 100000 * 0.004284L * 1.0890L, 0, kDot));
  EXPECT_EQ(grid.Cells(5, 5), "Trade Range for:");
  // Date and figures both come from the last row here, unlike the dealt rate table, where the
  // prices are taken from the row above it.
  EXPECT_EQ(grid.Cells(6, 5), "EUR/USD 2027-06-04");
  EXPECT_EQ(grid.Cells(5, 8), "1 Day M");
  EXPECT_EQ(grid.Cells(6, 8), "1.0890");
  // The one-day high is 1.0890 × 1.004284 = 1.0937. The five-day low below takes off the daily
  // volatility times the five-day scale and comes to 1.0786.
  EXPECT_EQ(grid.Cells(6, 7), FormatGrouped(1.0890L * 1.004284L, 4, kDot));
  EXPECT_EQ(grid.Cells(6, 10),
            FormatGrouped(1.0890L * (1 - FiveDayScale() * DailyVolatility), 4, kDot));
  // Below the block and one empty row, the measured rows: eleven fixings are too few.
  EXPECT_EQ(grid.Cells(5, 11), "");
  EXPECT_EQ(grid.Cells(5, 12), "Measured daily volatility:");
  // Eleven fixings give only ten returns, so a text stands in place of a figure.
  EXPECT_EQ(grid.Cells(6, 12), "not enough history");
  EXPECT_EQ(grid.Cells(5, 13), "VaR 1 day (measured):");
  EXPECT_EQ(grid.Cells(6, 13), "not enough history");
}

TEST(WriteReferenceRates, NamesThePairAndMeasuresTheWholeHistory) {
  // Twenty-four fixings of 150 and then one of 165: twenty-four returns, one of them ln 1.1,
  // whose standard deviation is ln 1.1 / √24 = 0.0194551.
  std::vector<TFixing> fixings;
  // The deviation divides by one less than the number of returns. With x = ln 1.1 the squared
  // deviations add up to x² × 23 / 24, and dividing by 23 leaves x² / 24, hence the root of 24.
  for (int d = 1; d <= 25; ++d) {
    const bool last = d == 25;
    // The day is padded to two digits, as in "2027-05-07", so that the dates also sort correctly
    // as text.
    fixings.push_back({"2027-05-" + std::string(d < 10 ? "0" : "") + std::to_string(d),
                       last ? "165.000" : "150.000", last ? 165.0 : 150.0});
  }
  TGrid grid;
  WriteReferenceRates(grid, fixings, PairOfBox("USD/JPY"), kDot);
  ASSERT_EQ(grid.RowCount(), 14);
  EXPECT_EQ(grid.Cells(1, 0), "USD/JPY");
  // The table shows only the newest ten of the 25, from the 16th to the 25th. The volatility below
  // must still come from all of them, as the ten alone would give another figure.
  EXPECT_EQ(grid.Cells(0, 1), "2027-05-16");
  EXPECT_EQ(grid.Cells(1, 10), "165.000");
  EXPECT_EQ(grid.Cells(6, 5), "USD/JPY 2027-05-25");
  EXPECT_EQ(grid.Cells(6, 12), "1.9455%");
  // A lot is 100 000 dollars: 2.33 × 100 000 × 165 × 0.0194551 yen = 747 951.7 yen, that is
  // 4 533.0 dollars at the last rate; the fixed figure likewise, 2.33 × 100 000 × 0.004284.
  EXPECT_EQ(grid.Cells(6, 13), "$4,533");
  EXPECT_EQ(grid.Cells(6, 2), "$998");
}

TEST(WriteReferenceRates, AFewFixingsKeepTheBlockInsideTheGrid) {
  TGrid grid;
  WriteReferenceRates(grid,
                      PairFixings(HistoryOf(Envelope(Day("2027-06-04", {{"USD", "1.0890"}}) +
                                                     Day("2027-06-03", {{"USD", "1.0932"}}))),
                                  kEurUsd),
                      kEurUsd, kComma);
  // Header and two days make three rows, fewer than the block's ten, so the grid is made taller
  // than the table. The block then starts at row 0 and the volatility stands in row 11.
  ASSERT_EQ(grid.RowCount(), ReportMinRowCount + 2);
  EXPECT_EQ(grid.Cells(0, 1), "2027-06-03");
  EXPECT_EQ(grid.Cells(2, 1), "") << "no fixing before the first";
  // Changes are written with the locale's decimal comma, as the block's figures are.
  EXPECT_EQ(grid.Cells(2, 2), "-0,0042");
  EXPECT_EQ(grid.Cells(3, 2), "-0,38");
  EXPECT_EQ(grid.Cells(5, 0), "Value at Risk");
  EXPECT_EQ(grid.Cells(5, 4), "Trade Range for:");
  EXPECT_EQ(grid.Cells(6, 4), "EUR/USD 2027-06-04");
  EXPECT_EQ(grid.Cells(6, 11), "not enough history");
  EXPECT_EQ(grid.Cells(6, 7), "1,0890");
}

TEST(WriteReferenceRates, DaysOutOfOrderAreShownByDate) {
  TGrid grid;
  // The days come as the 1st, 4th and 2nd. Merely turning the document round would put the 2nd
  // first, so this passes only if the dates are sorted.
  WriteReferenceRates(grid,
                      PairFixings(HistoryOf(Envelope(Day("2027-06-01", {{"USD", "1.1"}}) +
                                                     Day("2027-06-04", {{"USD", "1.2"}}) +
                                                     Day("2027-06-02", {{"USD", "1.3"}}))),
                                  kEurUsd),
                      kEurUsd, kDot);
  EXPECT_EQ(grid.Cells(0, 1), "2027-06-01");
  EXPECT_EQ(grid.Cells(0, 2), "2027-06-02");
  EXPECT_EQ(grid.Cells(0, 3), "2027-06-04");
  // The block is counted back from the row below the table, above the two measured rows.
  EXPECT_EQ(grid.Cells(6, grid.RowCount() - 2 - 7), "EUR/USD 2027-06-04");
}
