/*
 * Checks how table cells are sorted. SortKey reads a cell into a kind and a value, or a lowercase
 * word for text, and SortedOrder arranges the indexes of a column's cells by those keys. The first
 * test fixes the reading, the others the comparison and the order of equal and empty cells.
 */
#include "text/SortKey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using TKind = TSortKey::TKind;

TEST(SortKey, ReadsNumbersDatesTimesAndWords) {
  const struct {
    const char* name;
    const char* cell;
    TKind kind;
    // A suffix multiplies a number, so 220K is 220000, while a percent sign changes nothing. Dates
    // count minutes from the start of 1970: 12/22/2026 13:30 is 20809 days of 1440 minutes and 810
    // more. Times count minutes of the day, so 0:00:30 is 0.5.
    long double value;
  } cases[] = {
      {"plain", "1.0842", TKind::Number, 1.0842L},
      {"percent", "2.25%", TKind::Number, 2.25L},
      {"negative percent", "-0.2%", TKind::Number, -0.2L},
      {"unicode minus",
       "\xE2\x88\x92"
       "3",
       TKind::Number, -3},
      {"plus sign", "+0.5%", TKind::Number, 0.5L},
      {"thousands", "220K", TKind::Number, 220e3L},
      {"thousands after a space", "220 K", TKind::Number, 220e3L},
      {"millions", "6.5M", TKind::Number, 6.5e6L},
      {"negative billions", "-1.2B", TKind::Number, -1.2e9L},
      {"trillions", "1.1T", TKind::Number, 1.1e12L},
      {"thousands commas", "1,234,567.5", TKind::Number, 1234567.5L},
      {"decimal comma", "1,2", TKind::Number, 1.2L},
      {"point first", ".5", TKind::Number, 0.5L},
      {"blanks around", "  42 ", TKind::Number, 42},
      {"date", "1/23/2006", TKind::Date, 13171.0L * 1440},
      {"padded date", "01/02/1970", TKind::Date, 1440},
      {"date and time", "12/22/2026 13:30", TKind::Date, 20809.0L * 1440 + 810},
      {"year first", "2006.10.9", TKind::Date, 13430.0L * 1440},
      {"year first with dashes", "2006-10-09 00:30", TKind::Date, 13430.0L * 1440 + 30},
      {"three parts of a number", "2006.10.123", TKind::Word, 0},
      {"time", "08:30", TKind::Time, 510},
      {"time of one hour digit", "8:30", TKind::Time, 510},
      {"time with seconds", "0:00:30", TKind::Time, 0.5L},
      {"word", "All Day", TKind::Word, 0},
      {"number and a word", "0.2% m/m", TKind::Word, 0},
      {"unknown suffix", "5X", TKind::Word, 0},
      {"sign alone", "-", TKind::Word, 0},
      {"month 13", "13/01/2026", TKind::Word, 0},
      {"empty", "", TKind::Empty, 0},
      {"blanks only", " \t", TKind::Empty, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TSortKey key = SortKey(c.cell);
    EXPECT_EQ(key.kind, c.kind);
    // The tolerance is relative to the expected value, so it suits 0.2 as well as 1.1e12; for an
    // expected 0 it is 0 and the value must match exactly.
    EXPECT_NEAR(static_cast<double>(key.value), static_cast<double>(c.value),
                std::abs(static_cast<double>(c.value)) * 1e-12);
  }
}

TEST(SortKey, WordsSortWithoutLetterCase) {
  EXPECT_EQ(SortKey("All Day").word, "all day");
  // By plain bytes "B" would come before "a".
  EXPECT_TRUE(SortKey("apple") < SortKey("Banana"));
}

// The results are indexes into the cells, first place first. Descending is not ascending reversed:
// empty cells stay last both ways, and equal keys keep their given order. "b", "A", "a", "B" give
// 1, 2, 0, 3 going up and 0, 3, 1, 2 going down.
TEST(SortedOrder, SortsByValueBothWaysWithEmptyCellsLast) {
  const struct {
    const char* name;
    std::vector<std::string> cells;
    std::vector<std::size_t> ascending;
    std::vector<std::size_t> descending;
  } cases[] = {
      {"numbers with suffixes",
       {"6.5M", "-0.2%", "220K", "", "1.1T", "0.1%"},
       {1, 5, 2, 0, 4, 3},
       {4, 0, 2, 5, 1, 3}},
      {"numbers not as text", {"10", "9", "-10", "100"}, {2, 1, 0, 3}, {3, 0, 1, 2}},
      {"dates across years", {"1/5/2027", "12/31/2026", "2/1/2026"}, {2, 1, 0}, {0, 1, 2}},
      {"times before words", {"Tentative", "13:30", "All Day", "8:30"}, {3, 1, 2, 0}, {0, 2, 1, 3}},
      {"equal keys keep their order", {"b", "A", "a", "B"}, {1, 2, 0, 3}, {0, 3, 1, 2}},
      {"empty cells only", {"", " "}, {0, 1}, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SortedOrder(c.cells, false), c.ascending);
    EXPECT_EQ(SortedOrder(c.cells, true), c.descending);
  }
}
