/*
 * Checks how date headers and Retry-After values become points in time, and which texts are
 * refused with no value at all. Both tables compare optionals, so one check covers the parsed time
 * as well as the refusal. The retry cases are measured from a fixed time, which keeps the one-day
 * limit exact.
 */
#include "retrieval/HttpDate.h"

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {
// Sun, 06 Nov 1994 08:49:37 GMT
const TSysSeconds kExample = sys_days(1994y / November / 6) + hours(8) + minutes(49) + seconds(37);
}  // namespace

TEST(HttpDate, ReadsTheThreeFormsServersSend) {
  // The first three rows are one moment in three notations. A two-digit year needs a century: 94
  // gives 1994 and 30 gives 2030. Refusals cover a well-formed text with an impossible date, such
  // as 31 February, as well as a text with anything left over after the zone.
  const struct {
    const char* name;
    const char* text;
    std::optional<TSysSeconds> time;
  } cases[] = {
      {"imf fixdate", "Sun, 06 Nov 1994 08:49:37 GMT", kExample},
      {"rfc 850", "Sunday, 06-Nov-94 08:49:37 GMT", kExample},
      {"asctime", "Sun Nov  6 08:49:37 1994", kExample},
      {"blanks around", "  Sun, 06 Nov 1994 08:49:37 GMT \r", kExample},
      {"month in capitals", "Sun, 06 NOV 1994 08:49:37 GMT", kExample},
      {"rfc 850 after 2000", "Monday, 11-Mar-30 15:00:00 GMT",
       sys_days(2030y / March / 11) + hours(15)},
      {"another zone", "Sun, 06 Nov 1994 08:49:37 CET", std::nullopt},
      {"no such day", "Sun, 31 Feb 1994 08:49:37 GMT", std::nullopt},
      {"hour 24", "Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
      {"no such month", "Sun, 06 Nox 1994 08:49:37 GMT", std::nullopt},
      {"cut short", "Sun, 06 Nov 1994 08:49", std::nullopt},
      {"trailing text", "Sun, 06 Nov 1994 08:49:37 GMT x", std::nullopt},
      {"empty", "", std::nullopt},
      {"seconds", "120", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseHttpDate(c.text), c.time);
  }
}

TEST(HttpDate, RetryAfterIsSecondsOrADateAndAtMostADay) {
  const TSysSeconds now = sys_days(2026y / March / 11) + hours(14) + minutes(32);
  // A wait of 86401 seconds is one over a day and is cut to 24 hours. A number too long for 64
  // bits ends at the same limit instead of being refused. A date already past comes back
  // unchanged, not raised to the current time.
  const struct {
    const char* name;
    const char* value;
    std::optional<TSysSeconds> until;
  } cases[] = {
      {"seconds", "120", now + seconds(120)},
      {"zero", "0", now},
      {"a day and more", "86401", now + hours(24)},
      {"very many digits", "99999999999999999999999", now + hours(24)},
      {"a date", "Wed, 11 Mar 2026 14:41:00 GMT",
       sys_days(2026y / March / 11) + hours(14) + minutes(41)},
      {"a date far ahead", "Wed, 11 Mar 2099 14:41:00 GMT", now + hours(24)},
      {"a date gone by", "Sun, 06 Nov 1994 08:49:37 GMT", kExample},
      {"negative", "-5", std::nullopt},
      {"fraction", "1.5", std::nullopt},
      {"words", "soon", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RetryAfterUntil(c.value, now), c.until);
  }
}
