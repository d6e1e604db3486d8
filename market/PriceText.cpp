/*
 * Converts a price text to a double, accepting it only when std::from_chars consumes it to the
 * end.
 */
#include "market/PriceText.h"

#include <charconv>
#include <cmath>

#include "text/ActionError.h"

double ParsePrice(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // "1,5" stops at the comma and fails; "inf" and "nan" do parse, hence the finiteness test.
  if (error != std::errc() || stop != end || !std::isfinite(value)) {
    throw EActionError("'" + std::string(text) + "' is not a valid floating point value");
  }
  return value;
}
