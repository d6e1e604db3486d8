/*
 * Checks that valid UTF-8 passes unchanged and that other bytes are read as Windows-1250.
 */
#include "retrieval/TextEncoding.h"

#include <gtest/gtest.h>

TEST(ScreenText, KeepsUtf8AndReadsEverythingElseAsWindows1250) {
  // One invalid sequence turns the whole text to Windows-1250: 0xC0 0xAF is a forbidden long form
  // of "/", so it shows as two letters.
  struct Case {
    const char* name;
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"ascii", "EUR/USD", "EUR/USD"},
      {"utf-8 czech", "Příliš žluťoučký kůň", "Příliš žluťoučký kůň"},
      {"windows-1250 czech", "P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd k\xf9\xf2",
       "Příliš žluťoučký kůň"},
      {"windows-1250 german",
       "M\xfcnchen Stra\xdf"
       "e",
       "München Straße"},
      {"overlong utf-8 is not utf-8", "\xc0\xaf", "ŔŻ"},
      {"truncated utf-8", "ab\xc5", "abĹ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScreenText(c.bytes), c.shown);
  }
}
