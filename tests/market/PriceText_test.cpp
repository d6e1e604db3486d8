/*
 * Checks that ParsePrice turns a whole text into a finite number, and that it throws an
 * EActionError quoting the text otherwise.
 */
#include "market/PriceText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "text/ActionError.h"

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(PriceText, ReadsThePointAsTheDecimalPoint) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"1.2000", 1.2}, {"0.9876", 0.9876}, {"12", 12.0}, {"1.", 1.0}, {".5", 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The comparison is exact, so parsing must yield the same double as the compiler does for the
    // literal.
    EXPECT_EQ(ParsePrice(c.text), c.value);
  }
}

TEST(PriceText, AnythingButAWholeFiniteNumberNamesTheText) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"empty", ""},
      {"a word", "n/a"},
      {"a decimal comma", "1,2050"},
      {"trailing text", "1.2050x"},
      {"a blank inside", "1. 2"},
      {"not a number", "nan"},
      {"infinite", "inf"},
      {"out of range", "1e999"},
      {"a plus sign", "+1.2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The quotes stay even around an empty text, giving '' at the start of the message.
    EXPECT_THAT([&] { ParsePrice(c.text); },
                ThrowsMessage<EActionError>(
                    StrEq("'" + std::string(c.text) + "' is not a valid floating point value")));
  }
}
