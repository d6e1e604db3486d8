/*
 * Checks the reading of a numeric character reference at the start of a text: the table gives the
 * code and the length it must find, or nullopt where no complete reference stands.
 */
#include "text/NumericReference.h"

#include <gtest/gtest.h>

TEST(NumericReferenceAt, ReadsTheDigitsUpToTheSemicolon) {
  const struct {
    const char* name;
    const char* text;
    // Decides whether "X" is taken as the hexadecimal mark beside "x".
    THexMark mark;
    std::optional<std::uint32_t> code;
    // Counts "&#", the mark, the digits and the semicolon: "&#8211; more" gives 7. Twenty nines
    // give 23, while the code stands at 0x110000, one past the last code point, and does not wrap
    // round to a valid one.
    std::size_t length;
  } cases[] = {
      {"decimal", "&#8211; more", THexMark::LowerOnly, 8211, 7},
      {"hexadecimal", "&#x2013;", THexMark::LowerOnly, 0x2013, 8},
      {"capital X in HTML", "&#X2013;", THexMark::EitherCase, 0x2013, 8},
      {"capital X is no mark in XML", "&#X2013;", THexMark::LowerOnly, std::nullopt, 0},
      {"hexadecimal digits in either case", "&#xaB;", THexMark::LowerOnly, 0xAB, 6},
      {"larger numbers stand at 0x110000", "&#99999999999999999999;", THexMark::LowerOnly, 0x110000,
       23},
      {"no digits", "&#;", THexMark::LowerOnly, std::nullopt, 0},
      {"no digits behind the mark", "&#x;", THexMark::EitherCase, std::nullopt, 0},
      {"no semicolon", "&#65 ", THexMark::LowerOnly, std::nullopt, 0},
      {"cut off", "&#65", THexMark::LowerOnly, std::nullopt, 0},
      {"a letter among decimal digits", "&#6a;", THexMark::LowerOnly, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<TNumericReference> reference = NumericReferenceAt(c.text, c.mark);
    // Ends the test on a mismatch, as both optionals are dereferenced below.
    ASSERT_EQ(reference.has_value(), c.code.has_value());
    if (!reference) continue;
    EXPECT_EQ(reference->code, *c.code);
    EXPECT_EQ(reference->length, c.length);
  }
}
