#include "market/NumberFormat.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kSignificantDigits = 15;

// Adds one to the decimal digits; true when it carries out of the first one.
bool Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  return true;
}

// A magnitude as 0.d1d2...d15 × 10^point.
struct TDigits {
  std::string digits;
  int point;
};

TDigits SignificantDigits(long double magnitude) {
  // Printed toward zero, the 16th digit is that of the exact value, so the
  // rounding below never builds on a rounding already made.
  char text[64];
  const int mode = std::fegetround();
  std::fesetround(FE_TOWARDZERO);
  std::snprintf(text, sizeof text, "%.*Le", kSignificantDigits, magnitude);
  std::fesetround(mode);
  // text is "d.ddddddddddddddde±x"
  std::string digits(1, text[0]);
  digits.append(text + 2, kSignificantDigits);
  int point = std::atoi(std::strchr(text, 'e') + 1) + 1;
  const bool up = digits.back() >= '5';
  digits.pop_back();
  if (up && Increment(digits)) {
    digits.insert(0, 1, '1');
    digits.pop_back();
    ++point;
  }
  return {digits, point};
}

// The magnitude times 10^decimals, rounded half away from zero, as digits.
std::string Scaled(const TDigits& d, int decimals) {
  const int keep = d.point + decimals;
  if (keep < 0) return "0";
  std::string n = d.digits.substr(0, static_cast<std::size_t>(std::min(keep, kSignificantDigits)));
  if (keep > kSignificantDigits) n.append(static_cast<std::size_t>(keep - kSignificantDigits), '0');
  if (keep < kSignificantDigits && d.digits[static_cast<std::size_t>(keep)] >= '5' &&
      Increment(n)) {
    n.insert(0, 1, '1');
  }
  return n;
}

}  // namespace

std::string FormatGrouped(long double value, int decimals, const TSeparators& separators) {
  std::string n = Scaled(SignificantDigits(std::fabs(value)), decimals);
  const std::size_t fraction = static_cast<std::size_t>(decimals);
  if (n.size() <= fraction) n.insert(0, fraction + 1 - n.size(), '0');
  std::string whole = n.substr(0, n.size() - fraction);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));

  std::string text;
  if (value < 0 && n.find_first_not_of('0') != std::string::npos) text = "-";
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) text += separators.groupSeparator;
    text += whole[i];
  }
  if (fraction > 0) text += separators.decimalPoint + n.substr(n.size() - fraction);
  return text;
}
