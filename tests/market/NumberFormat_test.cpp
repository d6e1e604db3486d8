/*
 * Checks how FormatGrouped turns a long double into text with a fixed number of decimals and
 * groups of three digits. The expected texts follow from two roundings in a row: first to 15
 * significant digits, then half away from zero to the decimals asked for. The separators are an
 * argument, so the same values can be checked under several conventions.
 */
#include "market/NumberFormat.h"

#include <gtest/gtest.h>

#include <cfenv>

namespace {
// The decimal separator stands first, the group separator second.
const TSeparators kPointComma{".", ","};
const TSeparators kCzech{",", "\u00A0"};
const TSeparators kGerman{",", "."};
}  // namespace

// 1.00015L is stored just below the tie, but at 15 digits it is 1.00015000000000 and so rounds up
// to 1.0002. 12345678901.234449 has a 4 as its 16th digit, so it becomes 12345678901.2344 and
// stays there.
TEST(NumberFormat, GroupsThousandsAndRoundsHalfAwayFromZero) {
  const struct {
    const char* name;
    long double value;
    int decimals;
    const char* text;
  } cases[] = {
      {"zero", 0.0L, 4, "0.0000"},
      {"padded decimals", 1.2L, 4, "1.2000"},
      {"grouping", 1234567.891L, 4, "1,234,567.8910"},
      {"three digits are not grouped", 999.5L, 0, "1,000"},
      {"a half rounds up", 0.5L, 0, "1"},
      {"a half rounds up from an even digit", 2.5L, 0, "3"},
      {"a negative half rounds down", -2.5L, 0, "-3"},
      {"below a half rounds down", 1199.4999L, 0, "1,199"},
      {"a carry reaches the grouping", 999999.99995L, 4, "1,000,000.0000"},
      {"cut to 15 digits first: 1.000149999...", 1.00015L, 4, "1.0002"},
      {"cut to 15 digits first, with grouping", 1234.56785L, 4, "1,234.5679"},
      {"a near tie below the 16th digit stays down", 12345678901.234449L, 4, "12,345,678,901.2344"},
      {"a tie at the 16th digit rounds away", 123456789012344.5L, 0, "123,456,789,012,345"},
      {"digits beyond the 15th show as zeros", 1234567890123456789.0L, 0,
       "1,234,567,890,123,460,000"},
      {"the smallest shown decimal", 0.00005L, 4, "0.0001"},
      {"too small to show", 0.0000499L, 4, "0.0000"},
      {"a negative rounding to zero has no sign", -0.00001L, 4, "0.0000"},
      {"negative with grouping", -1234.56789L, 4, "-1,234.5679"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatGrouped(c.value, c.decimals, kPointComma), c.text);
  }
}

TEST(NumberFormat, UsesTheSeparatorsItIsGiven) {
  const struct {
    const char* name;
    TSeparators separators;
    const char* fourDecimals;
    const char* noDecimals;
  } cases[] = {
      {"point and comma", kPointComma, "1,234,567.8910", "1,234,568"},
      {"Czech", kCzech, "1\u00A0234\u00A0567,8910", "1\u00A0234\u00A0568"},
      {"German", kGerman, "1.234.567,8910", "1.234.568"},
      {"empty group separator", {".", ""}, "1234567.8910", "1234568"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatGrouped(1234567.891L, 4, c.separators), c.fourDecimals);
    EXPECT_EQ(FormatGrouped(1234567.891L, 0, c.separators), c.noDecimals);
  }
}

// A program starts in FE_TONEAREST, so a mode set during the call and not put back would show
// here.
TEST(NumberFormat, LeavesTheRoundingModeAsItFoundIt) {
  FormatGrouped(1.5L, 0, kPointComma);
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}
