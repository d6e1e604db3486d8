// The calendar's rows in real zones, from the system's zone data, across the change-overs
// of 2026 and the weeks between Europe's and America's.
#include <gtest/gtest.h>

#include "calendar/EventTime.h"
#include "calendar/ZoneRules.h"

// Europe changes on 3/29 and 10/25 at 01:00 UTC, so 00:30 UTC in Prague is 01:30 CET and an hour
// later it is 03:30 CEST. New York changes on 3/8 at 07:00 UTC and on 11/1 at 06:00 UTC. In the
// weeks between, the usual distance is off by an hour: 12:30 UTC on 3/16 is 13:30 in Prague and
// 08:30 in New York, five hours apart instead of six.
TEST(ZoneConversion, FollowsEachZonesSummerTime) {
  const struct {
    const char* name;
    const char* zone;
    const char* utcDate;
    const char* utcTime;
    const char* date;
    const char* time;
    // Needed to tell the repeated autumn hour apart: 00:30 and 01:30 UTC on 10/25 both read 02:30
    // in Prague, first as CEST and then as CET.
    const char* abbreviation;
  } cases[] = {
      {"Prague before the spring change", "Europe/Prague", "3/29/2026", "00:30", "3/29/2026",
       "01:30", "CET"},
      {"Prague 01:30 UTC on the spring Sunday", "Europe/Prague", "3/29/2026", "01:30", "3/29/2026",
       "03:30", "CEST"},
      {"Prague 23:30 UTC into the change-over Sunday", "Europe/Prague", "3/28/2026", "23:30",
       "3/29/2026", "00:30", "CET"},
      {"Prague before the autumn change", "Europe/Prague", "10/25/2026", "00:30", "10/25/2026",
       "02:30", "CEST"},
      {"Prague 01:30 UTC on the autumn Sunday", "Europe/Prague", "10/25/2026", "01:30",
       "10/25/2026", "02:30", "CET"},
      {"Prague in summer, into the next month", "Europe/Prague", "6/30/2026", "23:30", "7/1/2026",
       "01:30", "CEST"},
      {"Prague in the spring gap week", "Europe/Prague", "3/16/2026", "12:30", "3/16/2026", "13:30",
       "CET"},
      {"London 01:30 UTC on the spring Sunday", "Europe/London", "3/29/2026", "01:30", "3/29/2026",
       "02:30", "BST"},
      {"London 01:30 UTC on the autumn Sunday", "Europe/London", "10/25/2026", "01:30",
       "10/25/2026", "01:30", "GMT"},
      {"London in the autumn gap week", "Europe/London", "10/28/2026", "12:30", "10/28/2026",
       "12:30", "GMT"},
      {"New York 01:30 UTC on its spring Sunday", "America/New_York", "3/8/2026", "01:30",
       "3/7/2026", "20:30", "EST"},
      {"New York after its spring change", "America/New_York", "3/8/2026", "07:30", "3/8/2026",
       "03:30", "EDT"},
      {"New York in the spring gap week", "America/New_York", "3/16/2026", "12:30", "3/16/2026",
       "08:30", "EDT"},
      {"New York on Europe's spring Sunday", "America/New_York", "3/29/2026", "01:30", "3/28/2026",
       "21:30", "EDT"},
      {"New York in the autumn gap week", "America/New_York", "10/28/2026", "12:30", "10/28/2026",
       "08:30", "EDT"},
      {"New York 05:30 UTC on its autumn Sunday", "America/New_York", "11/1/2026", "05:30",
       "11/1/2026", "01:30", "EDT"},
      {"New York 06:30 UTC on its autumn Sunday", "America/New_York", "11/1/2026", "06:30",
       "11/1/2026", "01:30", "EST"},
      {"Tokyo 23:30 UTC into the next day", "Asia/Tokyo", "12/31/2026", "23:30", "1/1/2027",
       "08:30", "JST"},
      {"UTC stays", "UTC", "3/29/2026", "23:30", "3/29/2026", "23:30", "UTC"},
      {"All Day keeps the source's date", "Asia/Tokyo", "3/29/2026", "All Day", "3/29/2026",
       "All Day", "JST"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QTimeZone zone = ZoneNamed(c.zone);
    // The offset is looked up for the UTC instant, not for the local time, which would be
    // ambiguous in that repeated hour.
    const TListRow row = RowInZone({c.utcTime, {c.utcDate, "EU", "Event"}}, ZoneOffset(zone));
    EXPECT_EQ(row.subItems.at(0), c.date);
    EXPECT_EQ(row.caption, c.time);
    const auto instant = EventInstant(c.utcDate, c.utcTime);
    // Read from the unconverted texts, so this shows that moving a row to a zone changes its
    // wording but not its instant.
    EXPECT_EQ(row.instant, instant);
    // A row without a clock time has no instant to ask the abbreviation for, so the JST of the
    // "All Day" case is not compared.
    if (instant) {
      EXPECT_EQ(ZoneAbbreviation(zone, *instant), c.abbreviation);
    }
  }
}

// An unknown name gives UTC instead of an invalid zone, so a caller that needs to tell the two
// apart has to ask IsKnownZone first.
TEST(ZoneConversion, KnowsTheSystemsZonesAndFallsBackToUtc) {
  EXPECT_TRUE(IsKnownZone("Europe/Prague"));
  EXPECT_TRUE(IsKnownZone("UTC"));
  EXPECT_FALSE(IsKnownZone("Mars/Olympus"));
  EXPECT_EQ(ZoneNamed("Mars/Olympus"), QTimeZone::utc());
  EXPECT_FALSE(MachineZoneId().empty());
}
