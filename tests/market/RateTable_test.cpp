/*
 * Checks the steps that turn a downloaded rate page into a filled grid: cutting out the lines
 * between two marker lines, keeping the pieces that are not blank, and dealing them five to a row.
 * Lines are trimmed before they are compared and must then equal a marker exactly. The deal
 * returns the number of full rows, which is one less than the grid's new row count, or 0 with the
 * grid untouched when there is not one full row.
 */
#include "market/RateTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "html/HtmlText.h"
#include "text/ActionError.h"

using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace {
// The two markers differ in the id and in the blank before the closing bracket, which only the
// start marker has. One has the longer id and the other the extra blank, so both are 66 characters
// long.
const std::string kStart = R"(<table class="mycssTable1" id="tabla" width="450px" border="0px" >)";
const std::string kEnd = R"(<table class="mycssTable1" id="tabla2" width="450px" border="0px">)";

// Pieces "r<row>c<col>" of a table with `rows` full rows, then `extra` more.
std::vector<std::string> Pieces(int rows, int extra = 0) {
  // Each piece names the cell it must land in: piece 7 is "r1c2". Pieces(0, 4) gives four pieces
  // of an unfinished first row.
  std::vector<std::string> pieces;
  for (int i = 0; i < rows * 5 + extra; ++i) {
    pieces.push_back("r" + std::to_string(i / 5) + "c" + std::to_string(i % 5));
  }
  return pieces;
}
}  // namespace

TEST(RateTable, MarkersAreTheTwoTableLinesOfThePage) {
  EXPECT_EQ(RateTableStartMarker, kStart);
  EXPECT_EQ(RateTableEndMarker, kEnd);
  EXPECT_EQ(RateTableStartMarker.size(), 66u);
  EXPECT_EQ(RateTableEndMarker.size(), 66u);
}

TEST(RateTable, CutTakesTheTrimmedLinesFromTheStartToTheEndMarker) {
  // A start marker drops what was gathered before it, and the first end marker stops the search,
  // so later tables on the page have no effect. Both markers belong to the cut.
  const struct {
    const char* name;
    std::vector<std::string> page;
    std::vector<std::string> cut;
  } cases[] = {
      {"markers with blanks around them",
       {"<html>", "  " + kStart + "\t", "  <tr><td>1</td>  ", "\t" + kEnd + " \r", "<p>after"},
       {kStart, "<tr><td>1</td>", kEnd}},
      {"the later of two start markers counts",
       {kStart, "first", kStart, "second", kEnd},
       {kStart, "second", kEnd}},
      {"without a start marker the cut begins at the first line",
       {" <html>", "<tr>", kEnd, "tail"},
       {"<html>", "<tr>", kEnd}},
      {"the first end marker ends the search",
       {kStart, "a", kEnd, kStart, "b", kEnd},
       {kStart, "a", kEnd}},
      {"a marker differing in case or blanks is an ordinary line",
       {kStart, "x", R"(<TABLE class="mycssTable1" id="tabla2" width="450px" border="0px">)",
        R"(<table class="mycssTable1" id="tabla" width="450px" border="0px">)", kEnd},
       {kStart, "x", R"(<TABLE class="mycssTable1" id="tabla2" width="450px" border="0px">)",
        R"(<table class="mycssTable1" id="tabla" width="450px" border="0px">)", kEnd}},
      {"the end marker on the first line", {kEnd, "rest"}, {kEnd}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CutRateTable(c.page), c.cut);
  }
}

TEST(RateTable, APageWithoutTheEndMarkerEndsTheAction) {
  // The closing table tag does not count as the end; only the end marker does, which is itself an
  // opening tag.
  const std::vector<std::string> page = {kStart, "<tr><td>1.2</td></tr>", "</table>"};
  EXPECT_THAT(
      [&] { CutRateTable(page); },
      ThrowsMessage<EActionError>(StrEq("The rate history page has no end of the rate table")));
}

TEST(RateTable, KeptPiecesAreTrimmedAndNeverEmpty) {
  // Tabs and carriage returns are trimmed like blanks, while the blank inside "x y" stays.
  EXPECT_EQ(KeptPieces({"", " Date ", "\t", "1.2000\r", "  ", "x y"}),
            (std::vector<std::string>{"Date", "1.2000", "x y"}));
}

TEST(RateTable, DealWritesEveryCompleteGroupAndLeavesOneEmptyRowBelow) {
  const struct {
    const char* name;
    int pieces;
    int rows;
  } cases[] = {
      {"55 pieces: a header and ten rows", 55, 11},
      {"57 pieces: two left over", 57, 11},
      {"59 pieces: an incomplete group is left out", 59, 11},
      {"one group only", 5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TGrid grid;
    // 57 pieces become 11 full rows and 2 extra pieces, which must not show up in row 11.
    const std::vector<std::string> pieces = Pieces(c.pieces / 5, c.pieces % 5);
    EXPECT_EQ(DealRateTable(grid, pieces), c.rows);
    EXPECT_EQ(grid.RowCount(), c.rows + 1);
    for (int r = 0; r < c.rows; ++r) {
      for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(grid.Cells(col, r), "r" + std::to_string(r) + "c" + std::to_string(col));
      }
      // Column 5 is outside the table; a deal that wrote more than five to a row would show here.
      EXPECT_EQ(grid.Cells(5, r), "");
    }
    for (int col = 0; col < 5; ++col) EXPECT_EQ(grid.Cells(col, c.rows), "");
  }
}

TEST(RateTable, DealGrowsTheGridPastItsStartRowCount) {
  TGrid grid;
  // Starting with 3 rows, the deal has to enlarge the grid before it writes row 59.
  grid.SetRowCount(3);
  EXPECT_EQ(DealRateTable(grid, Pieces(60)), 60);
  EXPECT_EQ(grid.RowCount(), 61);
  EXPECT_EQ(grid.Cells(4, 59), "r59c4");
}

TEST(RateTable, FewerThanFivePiecesWriteNothingAndKeepTheRowCount) {
  TGrid grid;
  // The result 0 comes with the 50 rows a new grid has, so the row count alone does not tell
  // whether a table was dealt.
  EXPECT_EQ(DealRateTable(grid, Pieces(0, 4)), 0);
  EXPECT_EQ(grid.RowCount(), 50);
  EXPECT_EQ(grid.Cells(0, 0), "");
}
