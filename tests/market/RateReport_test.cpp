/*
 * Checks the risk block written into columns 5 and 6 beside a dealt rate table: its figures, its
 * position, and the cases where nothing may be written. The fixture deals a table into a grid and
 * keeps the row count the deal returned. The report measures the table by that count and not by
 * the grid's own row count, so Deal has to run before a report that should succeed. A refusal is
 * checked both by its exact message and by the two columns staying empty.
 */
#include "market/RateReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "market/RateTable.h"
#include "text/ActionError.h"

using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace {

// A grid holding a dealt table of `rows` rows (header included): the prices
// of the worked example in the last row but one, other prices elsewhere.
class RateReportGrid : public ::testing::Test {
 protected:
  // Row `rows - 2` gets the example's prices and the other days 1.3000, so a report reading the
  // wrong row would show other figures. With 11 rows the example is row 9 and the last day is row
  // 10. With one row the loop adds nothing and the header stands alone.
  void Deal(int rows) {
    std::vector<std::string> pieces = {"Date", "Open", "High", "Low", "Close"};
    for (int r = 1; r < rows; ++r) {
      const bool example = r == rows - 2;
      pieces.push_back("2006.10." + std::to_string(r));
      for (const char* price : {"1.2000", "1.2100", "1.1900", "1.2050"}) {
        pieces.push_back(example ? price : "1.3000");
      }
    }
    tableRows = DealRateTable(grid, pieces);
  }
  // The report beside the dealt table, with "." and "," as separators.
  std::function<void()> Report() {
    // The call is only wrapped here. ThrowsMessage runs it, and tableRows is read at that moment.
    return [this] { WriteRateReport(grid, tableRows, {".", ","}); };
  }
  // The table fills columns 0 to 4, so text in column 5 or 6 of any row would be a partly written
  // block.
  void ExpectNoBlock() const {
    for (int r = 0; r < grid.RowCount(); ++r) {
      EXPECT_EQ(grid.Cells(5, r), "") << r;
      EXPECT_EQ(grid.Cells(6, r), "") << r;
    }
  }

  TGrid grid;
  // Stays 0 until Deal has run, which the report treats as having no table.
  int tableRows = 0;
};

}  // namespace

TEST(RateReport, WorkedExampleInEachLocale) {
  // The mean of the four prices is 1.20125, and 2.33 × 100 000 × 0.004284 × 1.20125 = 1199.05. The
  // five-day figure is √5 times as much, 2681.17.
  const TRateFigures f = RateFigures({1.2000, 1.2100, 1.1900, 1.2050});
  EXPECT_NEAR(f.oneDayVar, 1199.05L, 0.005L);
  EXPECT_NEAR(f.fiveDayVar, 2681.17L, 0.005L);
  const struct {
    const char* name;
    TSeparators separators;
    // The highs and lows follow from the mean, as in 1.20125 × 1.004284 = 1.2064. The middle does
    // not: 1.2025 lies halfway between 1.2000 and 1.2050.
    std::vector<std::string> ranges;  // 5 Day H, 1 Day H, 1 Day M, 1 Day L, 5 Day L
    std::string oneDayVar, fiveDayVar;
  } cases[] = {
      {"point and comma",
       {".", ","},
       {"1.2128", "1.2064", "1.2025", "1.1961", "1.1897"},
       "$1,199",
       "$2,681"},
      {"Czech",
       {",", "\u00A0"},
       {"1,2128", "1,2064", "1,2025", "1,1961", "1,1897"},
       "$1\u00A0199",
       "$2\u00A0681"},
      {"German",
       {",", "."},
       {"1,2128", "1,2064", "1,2025", "1,1961", "1,1897"},
       "$1.199",
       "$2.681"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto shown = [&](long double v) { return FormatGrouped(v, 4, c.separators); };
    EXPECT_EQ(
        (std::vector<std::string>{shown(f.fiveDayHigh), shown(f.oneDayHigh), shown(f.oneDayMiddle),
                                  shown(f.oneDayLow), shown(f.fiveDayLow)}),
        c.ranges);
    EXPECT_EQ("$" + FormatGrouped(f.oneDayVar, 0, c.separators), c.oneDayVar);
    EXPECT_EQ("$" + FormatGrouped(f.fiveDayVar, 0, c.separators), c.fiveDayVar);
  }
}

TEST_F(RateReportGrid, BlockStandsBesideTheLastRowsOfAFullTable) {
  Deal(11);  // 55 pieces: the page's header and ten days
  ASSERT_EQ(grid.RowCount(), 12);
  WriteRateReport(grid, tableRows, {".", ","});
  // The block takes ten rows and ends beside the table's last one, so with 11 rows it starts at 11
  // - 10 = 1. Its figures come from row 9, the example, but its date from row 10.
  const struct {
    int row;
    const char* label;
    const char* value;
  } expected[] = {
      {0, "", ""},
      {1, "Value at Risk", ""},
      {2, "VaR 1 day positon and 1 lot:", "$1,199"},
      {3, "VaR 5 day positon and 1 lot:", "$2,681"},
      {4, "", ""},
      {5, "Trade Range for:", "2006.10.10"},
      {6, "5 Day H", "1.2128"},
      {7, "1 Day H", "1.2064"},
      {8, "1 Day M", "1.2025"},
      {9, "1 Day L", "1.1961"},
      {10, "5 Day L", "1.1897"},
      {11, "", ""},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.row);
    EXPECT_EQ(grid.Cells(5, e.row), e.label);
    EXPECT_EQ(grid.Cells(6, e.row), e.value);
  }
  EXPECT_EQ(grid.Cells(0, 0), "Date");
  EXPECT_EQ(grid.Cells(4, 10), "1.3000");
}

TEST_F(RateReportGrid, ALongerTableMovesTheBlockDown) {
  // Three more rows than in the test above push each line of the block down by three: the heading
  // from 1 to 4, the date from 5 to 8.
  Deal(14);
  WriteRateReport(grid, tableRows, {".", ","});
  EXPECT_EQ(grid.Cells(5, 4), "Value at Risk");
  EXPECT_EQ(grid.Cells(6, 8), "2006.10.13");
  EXPECT_EQ(grid.Cells(6, 12), "1.1961");
  EXPECT_EQ(grid.Cells(5, 3), "");
}

TEST_F(RateReportGrid, APriceThatIsNoNumberLeavesTheTableAndWritesNoBlock) {
  const struct {
    const char* name;
    int column;
    const char* text;
  } cases[] = {{"empty", 1, ""}, {"decimal comma", 2, "1,2100"}, {"a word", 4, "n/a"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Dealing again overwrites the bad price of the case before.
    Deal(11);
    // Row 9 is the last but one, whose prices the report reads; a bad text elsewhere would not
    // test this.
    grid.SetCells(c.column, 9, c.text);
    const std::string message = "'" + std::string(c.text) + "' is not a valid floating point value";
    EXPECT_THAT(Report(), ThrowsMessage<EActionError>(StrEq(message)));
    ExpectNoBlock();
    EXPECT_EQ(grid.Cells(0, 10), "2006.10.10");
  }
}

TEST_F(RateReportGrid, ATableTooShortForTheBlockWritesNoBlock) {
  const struct {
    const char* name;
    int rows;
    const char* message;
  } cases[] = {
      {"one row short", 9,
       "The rate table is too short for the report (9 of the 10 rows it needs)"},
      {"the header only", 1,
       "The rate table is too short for the report (1 of the 10 rows it needs)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new grid keeps the rows of the longer case out of the shorter one.
    grid = TGrid();
    Deal(c.rows);
    EXPECT_THAT(Report(), ThrowsMessage<EActionError>(StrEq(c.message)));
    ExpectNoBlock();
    EXPECT_EQ(grid.Cells(0, 0), "Date");
  }
}

TEST_F(RateReportGrid, NoTableAtAllWritesNoBlockWhateverTheRowCount) {
  // An undealt grid already has 50 rows, enough for a block, so the refusal must come from the
  // table's count of 0.
  ASSERT_EQ(grid.RowCount(), 50);
  EXPECT_THAT(Report(),
              ThrowsMessage<EActionError>(
                  StrEq("The rate table is too short for the report (0 of the 10 rows it needs)")));
  ExpectNoBlock();
}
