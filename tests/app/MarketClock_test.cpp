/*
 * Passes fixed readings to ClockTexts and compares both label texts exactly, without a window, a
 * timer or a time zone.
 */
#include "app/MarketClock.h"

#include <gtest/gtest.h>

TEST(MarketClock, WritesFourCentresWithoutLeadingZeros) {
  // A reading lists year, month and day, then hour, minute and second of the four centres in the
  // order of the text: CET, GMT, London, ET. The date turns round, so {2024, 3, 5} reads 5-3-2024,
  // and {9, 5, 3} becomes 9:5:3 without padding.
  struct Case {
    const char* name;
    TClockReading reading;
    std::string dateLine;
    std::string timesLine;
  } cases[] = {
      {"zeros are written once",
       {2024, 3, 5, {{{1, 0, 0}, {23, 0, 0}, {0, 0, 0}, {19, 0, 0}}}},
       "Datum: 5-3-2024",
       "CET: 1:0:0. - GMT: 23:0:0. - London: 0:0:0. - ET: 19:0:0."},
      {"two digits everywhere",
       {2006, 10, 10, {{{5, 59, 59}, {3, 59, 59}, {4, 59, 59}, {23, 59, 59}}}},
       "Datum: 10-10-2006",
       "CET: 5:59:59. - GMT: 3:59:59. - London: 4:59:59. - ET: 23:59:59."},
      {"single digits",
       {2026, 12, 22, {{{9, 5, 3}, {7, 5, 3}, {8, 5, 3}, {3, 5, 3}}}},
       "Datum: 22-12-2026",
       "CET: 9:5:3. - GMT: 7:5:3. - London: 8:5:3. - ET: 3:5:3."},
      {"the date is the machine's whatever the centres show",
       {2026, 1, 1, {{{0, 7, 0}, {22, 7, 0}, {23, 7, 0}, {18, 7, 0}}}},
       "Datum: 1-1-2026",
       "CET: 0:7:0. - GMT: 22:7:0. - London: 23:7:0. - ET: 18:7:0."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TClockTexts texts = ClockTexts(c.reading);
    EXPECT_EQ(texts.dateLine, c.dateLine);
    EXPECT_EQ(texts.timesLine, c.timesLine);
  }
}
