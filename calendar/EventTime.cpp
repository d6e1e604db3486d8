/*
 * Reads month/day/year dates and hour:minute clocks strictly, turns them into seconds since 1970
 * and writes them back moved by a zone's offset. The small readers consume the front of a text
 * view step by step, so a date or clock counts only when nothing is left over, and a failure
 * passes up as an empty optional. Beside the values they note how the source padded its numbers,
 * which RowInZone needs to write the moved texts in the same style. ZoneChoices and TimesNote
 * treat the several names of UTC as one through IsUtcZone.
 */
#include "calendar/EventTime.h"

#include <array>
#include <chrono>
#include <string_view>
#include <vector>

#include "text/Text.h"

namespace {

using namespace std::chrono;

constexpr std::int64_t kSecondsPerDay = 86400;

struct TNumber {
  int value;
  std::size_t digits;
};

// The decimal number of 1 to `maxDigits` digits at the start of `text`, which it consumes.
std::optional<TNumber> TakeNumber(std::string_view& text, std::size_t maxDigits) {
  std::size_t n = 0;
  int value = 0;
  // Digits beyond the limit stay in the text, where the caller's next check fails on them:
  // "123/4/2026" leaves "3/4/2026", which has no "/" in front. The callers ask for four digits at
  // most, so the value cannot overflow.
  while (n < text.size() && n < maxDigits && IsAsciiDigit(text[n])) {
    value = value * 10 + (text[n] - '0');
    ++n;
  }
  if (n == 0) return std::nullopt;
  text.remove_prefix(n);
  return TNumber{value, n};
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

struct TDate {
  year_month_day ymd;
  bool padded;  // month or day written with a leading zero
};

std::optional<TDate> ReadDate(std::string_view text) {
  const auto month = TakeNumber(text, 2);
  if (!month || !TakeChar(text, '/')) return std::nullopt;
  const auto day = TakeNumber(text, 2);
  if (!day || !TakeChar(text, '/')) return std::nullopt;
  const auto y = TakeNumber(text, 4);
  // Up to 9998, so that the day a zone moves an event to is written in four digits too.
  if (!y || y->digits != 4 || y->value > 9998 || !text.empty()) return std::nullopt;
  const year_month_day ymd{year(y->value), std::chrono::month(static_cast<unsigned>(month->value)),
                           std::chrono::day(static_cast<unsigned>(day->value))};
  // Checks ranges and month lengths, leap years included: 2/29/2028 passes, 2/30/2026 and
  // 13/1/2026 do not.
  if (!ymd.ok()) return std::nullopt;
  // Only a leading zero shows padding, since 10 to 12 look alike in both styles: "01/5/2026"
  // counts as padded, "10/12/2026" does not.
  const bool padded =
      (month->digits == 2 && month->value < 10) || (day->digits == 2 && day->value < 10);
  return TDate{ymd, padded};
}

struct TClock {
  int minutes;  // since midnight
  bool padded;  // the hour in two digits
};

std::optional<TClock> ReadClock(std::string_view text) {
  const auto hour = TakeNumber(text, 2);
  if (!hour || !TakeChar(text, ':')) return std::nullopt;
  const auto minute = TakeNumber(text, 2);
  // The hour may have one digit but the minutes need two, so "8:30" gives 510 and "8:5" nothing.
  if (!minute || minute->digits != 2 || !text.empty()) return std::nullopt;
  if (hour->value > 23 || minute->value > 59) return std::nullopt;
  return TClock{hour->value * 60 + minute->value, hour->digits == 2};
}

std::string Digits(unsigned value, bool padded) {
  std::string text = std::to_string(value);
  return padded && text.size() < 2 ? "0" + text : text;
}

std::string FourDigits(int year) {
  // The zeros keep the year readable by ReadDate, which demands four digits: 987 becomes "0987".
  std::string text = std::to_string(year);
  return std::string(text.size() < 4 ? 4 - text.size() : 0, '0') + text;
}

}  // namespace

std::optional<std::int64_t> EventInstant(const std::string& date, const std::string& time) {
  const auto d = ReadDate(date);
  const auto t = ReadClock(time);
  if (!d || !t) return std::nullopt;
  const std::int64_t days = sys_days(d->ymd).time_since_epoch().count();
  return days * kSecondsPerDay + t->minutes * 60;
}

TListRow RowInZone(const TListRow& utcRow, const TZoneOffset& offset) {
  TListRow row = utcRow;
  if (row.subItems.empty()) return row;
  const auto d = ReadDate(row.subItems[0]);
  const auto t = ReadClock(row.caption);
  if (!d || !t) return row;
  // The dereference relies on the check above: EventInstant fails only where one of these two
  // readers does.
  const std::int64_t instant = *EventInstant(row.subItems[0], row.caption);
  row.instant = instant;
  const std::int64_t local = instant + offset(instant);
  // Floor division, so that instants before 1970 still land on their own day.
  std::int64_t days = local / kSecondsPerDay;
  // Division truncates towards zero, so a negative remainder means one day too many: a local time
  // of −3600 gives day 0, corrected to −1, and then 82800 seconds, which is 23:00 on 12/31/1969.
  if (local % kSecondsPerDay < 0) --days;
  const auto minutes = static_cast<unsigned>((local - days * kSecondsPerDay) / 60);
  const year_month_day ymd{sys_days(std::chrono::days(days))};
  row.caption = Digits(minutes / 60, t->padded) + ":" + Digits(minutes % 60, true);
  row.subItems[0] = Digits(static_cast<unsigned>(ymd.month()), d->padded) + "/" +
                    Digits(static_cast<unsigned>(ymd.day()), d->padded) + "/" +
                    FourDigits(static_cast<int>(ymd.year()));
  return row;
}

std::vector<std::string> ZoneChoices(const std::string& machine,
                                     const std::vector<std::string>& centres,
                                     const std::string& chosen) {
  std::vector<std::string> choices;
  const auto add = [&](const std::string& zone) {
    const bool utc = IsUtcZone(zone);
    for (const std::string& known : choices) {
      // Two different names of UTC count as the same zone, so a machine set to "Etc/UTC" yields a
      // single "UTC" item and the fixed one added next is dropped.
      if (known == zone || (utc && IsUtcZone(known))) return;
    }
    choices.push_back(utc ? std::string("UTC") : zone);
  };
  add(machine);
  add("UTC");
  for (const std::string& centre : centres) add(centre);
  add(chosen);
  return choices;
}

bool IsUtcZone(const std::string& zoneId) {
  static constexpr std::array<std::string_view, 10> kUtcNames = {
      "UTC",     "Etc/UTC",   "GMT",           "Etc/GMT", "UCT",
      "Etc/UCT", "Universal", "Etc/Universal", "Zulu",    "Etc/Zulu"};
  for (std::string_view name : kUtcNames) {
    if (zoneId == name) return true;
  }
  return false;
}

std::string TimesNote(const std::string& zoneId, const std::string& abbreviation) {
  if (IsUtcZone(zoneId)) return "* Times are listed GTM.";
  return "* Times are listed in " + zoneId + " (" + abbreviation + ").";
}
