/*
 * Feeds a table of texts to DecodeBase64 and compares each result with the expected bytes, where
 * nullopt stands for a text that is refused.
 */
#include "text/Base64.h"

#include <gtest/gtest.h>

TEST(DecodeBase64, ReadsTheAlphabetWithItsPaddingAndSkipsBlanks) {
  const struct {
    const char* name;
    std::string text;
    // Empty text gives an empty string, which is a value and not nullopt. "AP/+" stands for the
    // six-bit values 0, 15, 63, 62 and so for 00 FF FE; those bytes are given with their length,
    // since a bare literal would end at the zero.
    std::optional<std::string> bytes;
  } cases[] = {
      {"two bytes of padding", "UmF0ZQ==", "Rate"},
      {"one byte of padding", "UmF0ZXM=", "Rates"},
      {"no padding", "UmF0", "Rat"},
      {"empty", "", ""},
      {"plus, slash and every byte", "AP/+", std::string("\x00\xFF\xFE", 3)},
      {"blanks and line breaks anywhere", " UmF0\r\n ZX\tM=\n", "Rates"},
      {"blanks inside the padding", "UmF0ZQ=\n=", "Rate"},
      {"a character outside the alphabet", "UmF0ZX!=", std::nullopt},
      {"the URL-safe alphabet is another", "AP_-", std::nullopt},
      {"padding missing", "UmF0ZXM", std::nullopt},
      {"padding where none is needed", "UmF0=", std::nullopt},
      {"too much padding", "UmF0ZQ===", std::nullopt},
      {"data after the padding", "UmF0ZQ==UmF0", std::nullopt},
      {"a lone last character", "UmF0Z===", std::nullopt},
      {"padding alone", "==", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeBase64(c.text), c.bytes);
  }
}
