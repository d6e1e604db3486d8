/*
 * Checks the steps that turn the text pieces of a calendar table into list rows. KeptPieces trims
 * the pieces and drops the empty ones, DealRowsOfSix makes a row of each six that follow, and
 * RowDate and RowPair read cells back out of a row. Rows are found by counting alone, so the
 * position of a piece decides its column.
 */
#include "calendar/CalendarRows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "html/HtmlText.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Pieces 6k to 6k+5 are "k.0" to "k.5".
std::vector<std::string> Pieces(int count) {
  std::vector<std::string> pieces;
  for (int i = 0; i < count; ++i) {
    // Piece 7 is "1.1": group 1, place 1. The name tells where a piece should land.
    pieces.push_back(std::to_string(i / 6) + "." + std::to_string(i % 6));
  }
  return pieces;
}

}  // namespace

// A group that is not complete at the end gives no row: 23 pieces make three rows and the last
// five are left out.
TEST(CalendarRows, DealsEveryCompleteGroupOfSixIntoARow) {
  const struct {
    const char* name;
    int pieces;
    std::size_t rows;
  } cases[] = {
      {"no pieces", 0, 0}, {"fewer than six", 5, 0}, {"exactly six: the heading", 6, 1},
      {"6N", 18, 3},       {"6N + 1", 19, 3},        {"6N + 5", 23, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> pieces = Pieces(c.pieces);
    const std::vector<TListRow> rows = DealRowsOfSix(pieces);
    ASSERT_EQ(rows.size(), c.rows);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const std::string g = std::to_string(k) + ".";
      // The second piece of a group, the time, becomes the caption. The first, the date, leads the
      // sub-items, and the other four follow in their order.
      EXPECT_EQ(rows[k].caption, g + "1");
      EXPECT_THAT(rows[k].subItems, ElementsAre(g + "0", g + "2", g + "3", g + "4", g + "5"));
    }
  }
}

// Twelve pieces are two full groups; the second ends exactly with the input and must not be lost.
TEST(CalendarRows, KeepsTheLastEventOfThePage) {
  const std::vector<std::string> pieces = {"Date",     "Time",     "Pair",      "Description",
                                           "Forecast", "Previous", "1/23/2006", "08:30",
                                           "US",       "CPI",      "0.2%",      "0.1%"};
  const std::vector<TListRow> rows = DealRowsOfSix(pieces);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].caption, "Time");
  EXPECT_THAT(rows[0].subItems, ElementsAre("Date", "Pair", "Description", "Forecast", "Previous"));
  EXPECT_EQ(rows[1].caption, "08:30");
  EXPECT_THAT(rows[1].subItems, ElementsAre("1/23/2006", "US", "CPI", "0.2%", "0.1%"));
}

// Control characters and blanks go from both ends, while the byte A0 and the blank inside "a b"
// stay. The lone zero byte is built with a count because a plain literal would end before it; it
// is trimmed away and then dropped as empty.
TEST(CalendarRows, PiecesAreTrimmedAndTheEmptyOnesDropped) {
  const std::vector<std::string> texts = {"",
                                          " Date ",
                                          "\t\r\n",
                                          std::string(1, '\0'),
                                          "a b",
                                          "\xA0"
                                          "x\xA0",
                                          "\x01y\x20"};
  EXPECT_THAT(KeptPieces(texts), ElementsAre("Date", "a b",
                                             "\xA0"
                                             "x\xA0",
                                             "y"));
  EXPECT_THAT(KeptPieces({}), IsEmpty());
}

TEST(CalendarRows, ReadsDateAndPairFromTheSubItems) {
  const TListRow calendar{"08:30", {"1/23/2006", "US", "CPI", "0.2%", "0.1%"}};
  EXPECT_EQ(RowDate(calendar), "1/23/2006");
  EXPECT_EQ(RowPair(calendar), "US");
  // A row can have fewer sub-items than a calendar row, as other lists do. A missing cell reads as
  // empty text.
  const TListRow dateOnly{"x", {"1/23/2006"}};
  EXPECT_EQ(RowPair(dateOnly), "");
  const TListRow bare{"x", {}};
  EXPECT_EQ(RowDate(bare), "");
}
