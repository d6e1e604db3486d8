/*
 * Checks which calendar events are announced, when, and in what words, with the clock passed in as
 * a number so that no test waits. Rows come from RowInZone, whose stored instant is compared with
 * the given time, while the local time is only shown in the message. A reminder book remembers
 * what it has announced, so calls on the same book depend on the earlier ones. The last test
 * covers the impact filter.
 */
#include "calendar/Reminders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calendar/EventTime.h"
#include "calendar/Impact.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr std::int64_t kCpi = 1774747800;  // 3/29/2026 01:30 UTC

// Calendar rows in Prague's summer time, as the main list holds them.
std::vector<TListRow> Rows() {
  // For EUR/USD only the first two events qualify: the EU one is rated Medium, JPN is not in the
  // pair, and the heading and the "All Day" row have no instant. JPN comes 120 seconds after the
  // others.
  std::vector<TListRow> utc = {
      {"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}},
      {"01:30", {"3/29/2026", "US", "CPI", "0.2%", "0.1%"}, "High"},
      {"01:30", {"3/29/2026", "US", "Speech", "", ""}, "High"},
      {"01:30", {"3/29/2026", "EU", "PMI", "", "50.1"}, "Medium"},
      {"01:32", {"3/29/2026", "JPN", "Trade balance", "1.1T", ""}, "High"},
      {"All Day", {"3/29/2026", "UK", "Holiday", "", ""}, "High"},
  };
  std::vector<TListRow> rows;
  for (const TListRow& row : utc) {
    rows.push_back(RowInZone(row, [](std::int64_t) { return 7200; }));
  }
  return rows;
}

std::vector<std::string> Titles(const std::vector<TReminder>& reminders) {
  std::vector<std::string> titles;
  for (const TReminder& r : reminders) titles.push_back(r.title);
  return titles;
}

}  // namespace

TEST(Reminders, AnnounceEachHighImpactEventOfThePairOnce) {
  TReminderBook book;
  const TPairCodes eurUsd = PairCodes(0);
  // Five minutes are 300 seconds, so 301 seconds ahead is still too early and the next call, at
  // exactly 300, is the first that counts.
  EXPECT_THAT(book.Due(Rows(), eurUsd, "EUR/USD", 5, kCpi - 301), IsEmpty());
  const std::vector<TReminder> due = book.Due(Rows(), eurUsd, "EUR/USD", 5, kCpi - 300);
  EXPECT_THAT(Titles(due),
              ElementsAre("EUR/USD in 5 min: High impact", "EUR/USD in 5 min: High impact"));
  EXPECT_EQ(due.at(0).body, "03:30 US: CPI (forecast 0.2%, previous 0.1%)");
  // With neither forecast nor previous value, the brackets are left out altogether.
  EXPECT_EQ(due.at(1).body, "03:30 US: Speech");
  EXPECT_THAT(book.Due(Rows(), eurUsd, "EUR/USD", 5, kCpi - 299), IsEmpty());
  EXPECT_THAT(book.Due(Rows(), eurUsd, "EUR/USD", 5, kCpi - 60), IsEmpty());
}

// The titles give the minutes really left, not the five asked for: 120 seconds before CPI, the JPN
// event is 240 seconds away and reads "in 4 min". An event with 0 seconds left is no longer
// announced. Under "All" the title starts with the event's own code.
TEST(Reminders, ComeLateWhenTheRunStartsInsideTheirMinutesButNotOnceStarted) {
  const struct {
    const char* name;
    std::int64_t now;
    std::vector<std::string> titles;
  } cases[] = {
      {"two minutes before",
       kCpi - 120,
       {"US in 2 min: High impact", "US in 2 min: High impact", "JPN in 4 min: High impact"}},
      {"the event's minute", kCpi, {"JPN in 2 min: High impact"}},
      {"after all", kCpi + 120, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh book for each case, since a used one would hold back events announced in the case
    // before.
    TReminderBook book;
    EXPECT_EQ(Titles(book.Due(Rows(), PairCodes(4), "All", 5, c.now)), c.titles);
  }
}

TEST(Reminders, ZeroMinutesTurnsThemOff) {
  TReminderBook book;
  EXPECT_THAT(book.Due(Rows(), PairCodes(0), "EUR/USD", 0, kCpi - 1), IsEmpty());
}

TEST(Reminders, ARefreshedListBringsNoSecondAnnouncement) {
  TReminderBook book;
  EXPECT_EQ(book.Due(Rows(), PairCodes(1), "USD/JPY", 5, kCpi - 100).size(), 3u);
  std::vector<TListRow> refreshed = Rows();
  // Row 0 is the heading, so this changes the forecast of CPI. A new figure must not make the
  // event look like a new one.
  refreshed[1].subItems[3] = "0.3%";
  EXPECT_THAT(book.Due(refreshed, PairCodes(1), "USD/JPY", 5, kCpi - 50), IsEmpty());
}

// "Holiday" and an empty rating rank below Low, so they show only under All.
TEST(LowestImpact, ShowsEventsRatedAtLeastAsHigh) {
  const struct {
    const char* impact;
    bool all, low, medium, high;
  } cases[] = {
      {"High", true, true, true, true},  {"Medium", true, true, true, false},
      {"Low", true, true, false, false}, {"Holiday", true, false, false, false},
      {"", true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.impact);
    EXPECT_EQ(ShownAtImpact(c.impact, TLowestImpact::All), c.all);
    EXPECT_EQ(ShownAtImpact(c.impact, TLowestImpact::Low), c.low);
    EXPECT_EQ(ShownAtImpact(c.impact, TLowestImpact::Medium), c.medium);
    EXPECT_EQ(ShownAtImpact(c.impact, TLowestImpact::High), c.high);
  }
  // Names match in any case but only as a whole: "Highest" is not taken for High.
  EXPECT_EQ(LowestImpactNamed("medium"), TLowestImpact::Medium);
  EXPECT_EQ(LowestImpactNamed("Highest"), std::nullopt);
  EXPECT_EQ(LowestImpactName(TLowestImpact::High), "High");
}
