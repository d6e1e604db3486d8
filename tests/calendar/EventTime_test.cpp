/*
 * Checks how calendar rows get their times: a month/day/year date and a clock time are read as UTC
 * seconds since 1970, moved by a zone's offset, and written back in the style of the source. A row
 * carries the time as its caption and the date as its first sub-item, and keeps the instant it was
 * read from. Zones are plain functions from an instant to seconds here, so no system zone data is
 * needed. The last tests cover the list of zones offered and the note that names the chosen one.
 */
#include "calendar/EventTime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

// Ignores the instant it is asked about, so the offset is the same on both sides of any
// change-over. It is in seconds: -5 hours gives -18000.
TZoneOffset Fixed(int hours) {
  return [hours](std::int64_t) { return hours * 3600; };
}

}  // namespace

// 1774747800 is 20541 days of 86400 seconds plus 5400 seconds, which is 01:30. Text that is not a
// full date and clock time gives nullopt rather than a guess, so heading rows and "All Day" need
// no special handling by the caller.
TEST(EventInstant, ReadsTheDateAndTheTimeAsUtc) {
  const struct {
    const char* name;
    const char* date;
    const char* time;
    std::optional<std::int64_t> instant;
  } cases[] = {
      {"change-over Sunday", "3/29/2026", "01:30", 1774747800},
      {"padded date", "03/29/2026", "01:30", 1774747800},
      {"one hour digit", "3/29/2026", "1:30", 1774747800},
      {"start of the epoch", "1/1/1970", "00:00", 0},
      {"word", "3/29/2026", "All Day", std::nullopt},
      {"empty time", "3/29/2026", "", std::nullopt},
      {"hour 24", "3/29/2026", "24:00", std::nullopt},
      {"one minute digit", "3/29/2026", "1:3", std::nullopt},
      {"no such day", "2/30/2026", "08:30", std::nullopt},
      {"heading", "Date", "Time", std::nullopt},
      {"two-digit year", "3/29/26", "08:30", std::nullopt},
      {"year 9999", "12/31/9999", "08:30", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EventInstant(c.date, c.time), c.instant);
  }
}

// Hour and date follow the source's padding separately: "23:30" with "3/28/2026" moved by one hour
// gives a padded "00:30" but an unpadded "3/29/2026". Rows whose time is a word keep both texts
// even at nine hours' offset.
TEST(RowInZone, MovesTimeAndDateAndKeepsWordsAndPadding) {
  const struct {
    const char* name;
    TListRow utc;
    int hours;
    const char* time;
    const char* date;
    bool hasInstant;
  } cases[] = {
      {"into the next day", {"23:30", {"3/28/2026", "EU"}}, 1, "00:30", "3/29/2026", true},
      {"into the next year", {"23:30", {"12/31/2026", "EU"}}, 2, "01:30", "1/1/2027", true},
      {"into the day before", {"01:30", {"3/8/2026", "US"}}, -5, "20:30", "3/7/2026", true},
      {"padding of the source", {"08:05", {"01/05/2026", "US"}}, 1, "09:05", "01/05/2026", true},
      {"no padding in the source", {"8:05", {"1/5/2026", "US"}}, 1, "9:05", "1/5/2026", true},
      {"UTC", {"13:30", {"1/23/2006", "US"}}, 0, "13:30", "1/23/2006", true},
      {"a year of leading zeros", {"08:05", {"1/5/0026", "US"}}, 1, "09:05", "1/5/0026", true},
      {"All Day keeps the source's date",
       {"All Day", {"3/28/2026", "JPN"}},
       9,
       "All Day",
       "3/28/2026",
       false},
      {"Tentative", {"Tentative", {"3/28/2026", "UK"}}, 1, "Tentative", "3/28/2026", false},
      {"empty time", {"", {"3/28/2026", "UK"}}, 1, "", "3/28/2026", false},
      {"heading row", {"Time", {"Date", "Pair"}}, 1, "Time", "Date", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TListRow row = RowInZone(c.utc, Fixed(c.hours));
    EXPECT_EQ(row.caption, c.time);
    EXPECT_EQ(row.subItems.at(0), c.date);
    EXPECT_EQ(row.subItems.at(1), c.utc.subItems.at(1));
    // A zero offset still has to fill in the instant, as the UTC case shows.
    EXPECT_EQ(row.instant.has_value(), c.hasInstant);
  }
}

TEST(RowInZone, KeepsImpactAndPage) {
  const TListRow row = RowInZone(
      {"13:30", {"1/23/2006", "US", "CPI", "0.2%", "0.1%"}, "High", "http://x/cpi"}, Fixed(1));
  EXPECT_EQ(row.impact, "High");
  EXPECT_EQ(row.url, "http://x/cpi");
  EXPECT_THAT(row.subItems, ElementsAre("1/23/2006", "US", "CPI", "0.2%", "0.1%"));
}

// The machine's zone comes first, then UTC, the centres in their order, and last the zone in use
// if it is not there yet. Etc/UTC and GMT count as UTC, so neither adds a second entry.
TEST(ZoneChoices, AreTheMachinesUtcAndTheCentresEachOnce) {
  const std::vector<std::string> centres = {"Europe/Prague", "UTC", "Europe/London",
                                            "America/New_York"};
  EXPECT_THAT(
      ZoneChoices("Europe/Berlin", centres, "Europe/Berlin"),
      ElementsAre("Europe/Berlin", "UTC", "Europe/Prague", "Europe/London", "America/New_York"));
  EXPECT_THAT(
      ZoneChoices("Etc/UTC", centres, "Asia/Tokyo"),
      ElementsAre("UTC", "Europe/Prague", "Europe/London", "America/New_York", "Asia/Tokyo"));
  EXPECT_THAT(ZoneChoices("Europe/Prague", centres, "GMT"),
              ElementsAre("Europe/Prague", "UTC", "Europe/London", "America/New_York"));
}

TEST(TimesNote, NamesTheZoneOrStaysGtmForUtc) {
  EXPECT_EQ(TimesNote("Europe/Prague", "CET"), "* Times are listed in Europe/Prague (CET).");
  EXPECT_EQ(TimesNote("America/New_York", "EDT"), "* Times are listed in America/New_York (EDT).");
  EXPECT_EQ(TimesNote("UTC", "UTC"), "* Times are listed GTM.");
  EXPECT_EQ(TimesNote("Etc/UTC", "UTC"), "* Times are listed GTM.");
}
