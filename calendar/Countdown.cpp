/*
 * Words the time from now to an event: the phase is settled first, and just an event still ahead
 * goes on to the arithmetic.
 */
#include "calendar/Countdown.h"

namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

std::string TwoDigits(std::int64_t value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

TEventPhase EventPhase(std::int64_t event, std::int64_t now) {
  if (now < event) return TEventPhase::Ahead;
  return now < event + kMinute ? TEventPhase::Now : TEventPhase::Passed;
}

std::string CountdownText(std::int64_t event, std::int64_t now) {
  switch (EventPhase(event, now)) {
    case TEventPhase::Now:
      return "now";
    case TEventPhase::Passed:
      return "passed";
    case TEventPhase::Ahead:
      break;
  }
  // Adding 59 seconds before dividing rounds up: 61 seconds left give 2 minutes, and 7441 give
  // 125, shown as "2 h 05 min".
  const std::int64_t minutes = (event - now + kMinute - 1) / kMinute;
  if (minutes < 60) return std::to_string(minutes) + " min";
  if (minutes < 24 * 60) {
    return std::to_string(minutes / 60) + " h " + TwoDigits(minutes % 60) + " min";
  }
  // Days ahead, the minutes would only be noise.
  const std::int64_t hours = minutes * kMinute / kHour;
  // Hours and days round down: 1621 minutes are 27 whole hours, shown as "1 d 03 h".
  return std::to_string(hours * kHour / kDay) + " d " + TwoDigits(hours % 24) + " h";
}
