/*
 * Checks the countdown text and the phase of an event for a table of distances between now and its
 * start.
 */
#include "calendar/Countdown.h"

#include <gtest/gtest.h>

// Minutes round up, so 299 seconds still read "5 min" and 1 second reads "1 min". From one day on,
// leftover minutes are dropped: 3 days, 5 hours and 30 minutes give "3 d 05 h". "now" lasts from
// the start through 59 seconds after it.
TEST(Countdown, CountsWholeMinutesUpToNowThenPassed) {
  constexpr std::int64_t kEvent = 1774747800;  // 3/29/2026 01:30 UTC
  const struct {
    const char* name;
    std::int64_t secondsBefore;  // negative: after the event's start
    const char* text;
    TEventPhase phase;
  } cases[] = {
      {"five minutes before", 300, "5 min", TEventPhase::Ahead},
      {"a second less", 299, "5 min", TEventPhase::Ahead},
      {"four minutes before", 240, "4 min", TEventPhase::Ahead},
      {"a second before", 1, "1 min", TEventPhase::Ahead},
      {"the event's start", 0, "now", TEventPhase::Now},
      {"end of its minute", -59, "now", TEventPhase::Now},
      {"a minute after", -60, "passed", TEventPhase::Passed},
      {"a day after", -86400, "passed", TEventPhase::Passed},
      {"59 minutes", 59 * 60, "59 min", TEventPhase::Ahead},
      {"one hour", 3600, "1 h 00 min", TEventPhase::Ahead},
      {"two hours five", 2 * 3600 + 5 * 60, "2 h 05 min", TEventPhase::Ahead},
      {"two hours four and a bit", 2 * 3600 + 4 * 60 + 1, "2 h 05 min", TEventPhase::Ahead},
      {"just under a day", 24 * 3600 - 60, "23 h 59 min", TEventPhase::Ahead},
      {"a day", 24 * 3600, "1 d 00 h", TEventPhase::Ahead},
      {"three days and five hours", (3 * 24 + 5) * 3600 + 1800, "3 d 05 h", TEventPhase::Ahead},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The second argument is the current time, so a negative secondsBefore places it after the
    // start.
    EXPECT_EQ(CountdownText(kEvent, kEvent - c.secondsBefore), c.text);
    EXPECT_EQ(EventPhase(kEvent, kEvent - c.secondsBefore), c.phase);
  }
}
