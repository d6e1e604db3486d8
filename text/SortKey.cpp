/*
 * Turns table cells into typed keys and orders row indexes by them. A cell is trimmed and offered
 * to the date, clock and number readers; what they all refuse becomes a lower-case word. Each
 * reader strips what it recognises from the front of its view and succeeds only if nothing
 * unexplained is left at the end. Dates and clock times are both counted in minutes, but keys of
 * different kinds are compared by kind alone, so those values never meet.
 */
#include "text/SortKey.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "text/Text.h"

namespace {

using TKind = TSortKey::TKind;

// U+2212 takes three bytes in UTF-8, so it is matched as a string and not as a char.
constexpr std::string_view kUnicodeMinus = "\xE2\x88\x92";

// The digits at the start of `text`, which they leave.
std::string_view TakeDigits(std::string_view& text) {
  std::size_t n = 0;
  while (n < text.size() && IsAsciiDigit(text[n])) ++n;
  const std::string_view digits = text.substr(0, n);
  text.remove_prefix(n);
  return digits;
}

// Expects ASCII digits only. An empty view gives 0, which lets callers pass a missing fraction.
long double DigitsValue(std::string_view digits) {
  long double value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// What to multiply by for the text behind a number; 0 means that it is no suffix. A percent sign
// does not scale, so "5%" ranks as 5.
long double SuffixFactor(std::string_view suffix) {
  if (suffix.empty() || suffix == "%") return 1;
  if (suffix.size() != 1) return 0;
  switch (UpperAscii(suffix.front())) {
    case 'K':
      return 1e3L;
    case 'M':
      return 1e6L;
    case 'B':
      return 1e9L;
    case 'T':
      return 1e12L;
    default:
      return 0;
  }
}

std::optional<long double> ReadNumber(std::string_view text) {
  long double sign = 1;
  if (text.starts_with('-') || text.starts_with('+')) {
    if (text.front() == '-') sign = -1;
    text.remove_prefix(1);
  } else if (text.starts_with(kUnicodeMinus)) {
    sign = -1;
    text.remove_prefix(kUnicodeMinus.size());
  }
  std::string whole(TakeDigits(text));
  // A number may start with its point, as ".5" does, but a sign alone is refused here.
  if (whole.empty() && !text.starts_with('.')) return std::nullopt;
  // Commas before groups of three digits are thousands; a last comma before other than
  // three digits is the decimal comma of the Czech and other locales.
  std::string_view fraction;
  bool decimalComma = false;
  // "1,234,567" collects 1234567, and "1,234,5" ends as 1234 with the fraction 5. "1,23.4" is
  // refused, because a short group may not be followed by another separator.
  while (!decimalComma && text.starts_with(',')) {
    text.remove_prefix(1);
    const std::string_view group = TakeDigits(text);
    if (group.size() == 3) {
      whole += group;
    } else if (!group.empty() && !text.starts_with(',') && !text.starts_with('.')) {
      fraction = group;
      decimalComma = true;
    } else {
      return std::nullopt;
    }
  }
  if (!decimalComma && text.starts_with('.')) {
    text.remove_prefix(1);
    fraction = TakeDigits(text);
    if (fraction.empty() && whole.empty()) return std::nullopt;
  }
  text = TrimView(text);
  const long double factor = SuffixFactor(text);
  if (factor == 0) return std::nullopt;
  // The scale comes from the count of digits, so leading zeros keep their weight: "05" is 5 / 100.
  const long double scale = std::pow(10.0L, static_cast<long double>(fraction.size()));
  const long double value = DigitsValue(whole) + DigitsValue(fraction) / scale;
  return sign * value * factor;
}

// "H:MM" or "H:MM:SS", the minutes of the day (seconds as a fraction); the text must end there.
std::optional<long double> ReadClock(std::string_view text) {
  const std::string_view hour = TakeDigits(text);
  if (hour.empty() || hour.size() > 2 || !text.starts_with(':')) return std::nullopt;
  text.remove_prefix(1);
  const std::string_view minute = TakeDigits(text);
  if (minute.size() != 2) return std::nullopt;
  long double seconds = 0;
  if (text.starts_with(':')) {
    text.remove_prefix(1);
    const std::string_view second = TakeDigits(text);
    if (second.size() != 2) return std::nullopt;
    seconds = DigitsValue(second);
  }
  if (!text.empty()) return std::nullopt;
  // "1:30:30" gives 60 + 30 + 0.5 = 90.5.
  return DigitsValue(hour) * 60 + DigitsValue(minute) + seconds / 60;
}

// Days since 1970 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long double DaysFromCivil(long long y, unsigned m, unsigned d) {
  // The year is taken to start in March, which puts the leap day at its end; January and February
  // belong to the year before.
  y -= m <= 2;
  // Division truncates toward zero, so a negative year is shifted by 399 to round down.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1 January 1970 has era 4, year 369 of the era and day 306 of the year: 584388 + 135080 -
  // 719468 = 0.
  return static_cast<long double>(era * 146097 + static_cast<long long>(doe) - 719468);
}

// The minutes of the time after a date, which must be all that follows it.
std::optional<long double> TimeAfterDate(std::string_view text) {
  if (text.empty()) return 0;
  if (text.front() != ' ') return std::nullopt;
  return ReadClock(TrimView(text));
}

// Month/day/year ("1/23/2006") or year.month.day ("2006.10.9", "2026-12-22"), with an
// optional time after a space: minutes since 1970.
std::optional<long double> ReadDate(std::string_view text) {
  const std::string_view first = TakeDigits(text);
  if (first.empty() || text.empty()) return std::nullopt;
  const char mark = text.front();
  // Four leading digits tell the year-first form; the slash belongs to the month-first form only.
  // The same mark must stand in both places.
  const bool yearFirst = first.size() == 4 && (mark == '.' || mark == '-');
  if (!yearFirst && (mark != '/' || first.size() > 2)) return std::nullopt;
  text.remove_prefix(1);
  const std::string_view second = TakeDigits(text);
  if (second.empty() || second.size() > 2 || !text.starts_with(mark)) return std::nullopt;
  text.remove_prefix(1);
  const std::string_view third = TakeDigits(text);
  const bool fits = yearFirst ? !third.empty() && third.size() <= 2 : third.size() == 4;
  if (!fits) return std::nullopt;
  const std::string_view year = yearFirst ? first : third;
  const auto m = static_cast<unsigned>(DigitsValue(yearFirst ? second : first));
  const auto d = static_cast<unsigned>(DigitsValue(yearFirst ? third : second));
  if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  const auto minutes = TimeAfterDate(text);
  if (!minutes) return std::nullopt;
  // "1/2/1970 6:30" is one day and 390 minutes: 1440 + 390 = 1830.
  return DaysFromCivil(static_cast<long long>(DigitsValue(year)), m, d) * 1440 + *minutes;
}

}  // namespace

bool TSortKey::operator<(const TSortKey& other) const {
  if (kind != other.kind) return kind < other.kind;
  if (kind == TKind::Word) return word < other.word;
  return value < other.value;
}

TSortKey SortKey(std::string_view cell) {
  const std::string_view text = TrimView(cell);
  if (text.empty()) return {TKind::Empty, 0, {}};
  // The readers accept disjoint forms, told apart by what follows the first digits, so their order
  // does not change the result.
  if (const auto date = ReadDate(text)) return {TKind::Date, *date, {}};
  if (const auto clock = ReadClock(text)) return {TKind::Time, *clock, {}};
  if (const auto number = ReadNumber(text)) return {TKind::Number, *number, {}};
  std::string word(text);
  for (char& c : word) c = LowerAscii(c);
  return {TKind::Word, 0, std::move(word)};
}

std::vector<std::size_t> SortedOrder(const std::vector<std::string>& cells, bool descending) {
  std::vector<TSortKey> keys;
  keys.reserve(cells.size());
  // Keys are made once per cell up front, so the comparisons parse nothing.
  for (const std::string& cell : cells) keys.push_back(SortKey(cell));
  std::vector<std::size_t> order(cells.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const TSortKey& ka = keys[a];
    const TSortKey& kb = keys[b];
    const bool emptyA = ka.kind == TKind::Empty;
    const bool emptyB = kb.kind == TKind::Empty;
    // Decided before the direction is looked at, so empty cells come last in both. Two empty cells
    // compare as equal, which the sort needs for a consistent order.
    if (emptyA || emptyB) return !emptyA && emptyB;
    // Descending swaps the operands instead of negating the result, so equal keys stay equal and
    // the stable sort leaves them in their original order.
    return descending ? kb < ka : ka < kb;
  });
  return order;
}
