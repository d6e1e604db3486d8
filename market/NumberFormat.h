// Numbers as the reports show them: thousands grouping and a fixed count of decimals.
#pragma once

#include <string>

// The separators of the user's locale, as UTF-8 bytes.
struct TSeparators {
  std::string decimalPoint;
  std::string groupSeparator;
};

// `value` (finite) with its integer part grouped by threes and exactly
// `decimals` decimals. It is first cut to 15 significant digits, then to the
// decimals shown, each time rounded half away from zero; digits beyond the
// 15th show as zeros. FormatGrouped(1199.054L, 0, {".", ","}) is "1,199".
std::string FormatGrouped(long double value, int decimals, const TSeparators& separators);
