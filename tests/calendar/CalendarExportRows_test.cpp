/*
 * Feeds hand-made export events to the conversion into list rows and checks the rows it gives
 * back. Events go in with the source's dates, 12-hour times and currency codes, and come out with
 * the list's dates, 24-hour times and pair codes under a heading row. The rows are then also
 * passed to DateChoices, which shows that the two work together.
 */
#include "calendar/CalendarExportRows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calendar/DateChoices.h"

using ::testing::ElementsAre;

namespace {

// The arguments follow the order in which a test reads best, while the struct begins with title
// and country. The initialiser therefore reorders them and must follow the struct's field order.
TExportEvent Event(std::string date, std::string time, std::string country, std::string title,
                   std::string impact = "Low", std::string forecast = "1%",
                   std::string previous = "2%") {
  return {std::move(title),  std::move(country),  std::move(date),     std::move(time),
          std::move(impact), std::move(forecast), std::move(previous), "https://c.test/e"};
}

}  // namespace

// Matching is exact: "usd" is not "USD" and comes back unchanged, as do "All" and the empty
// string.
TEST(PairCodeOf, GivesTheFilterCodesOfItsFiveCurrenciesAndKeepsTheRest) {
  const std::pair<const char*, const char*> cases[] = {
      {"EUR", "EU"},  {"USD", "US"},  {"GBP", "UK"},  {"JPY", "JPN"}, {"CHF", "CH"},
      {"CAD", "CAD"}, {"AUD", "AUD"}, {"NZD", "NZD"}, {"CNY", "CNY"}, {"All", "All"},
      {"ALL", "ALL"}, {"usd", "usd"}, {"", ""}};
  for (const auto& [currency, code] : cases) {
    SCOPED_TRACE(currency);
    EXPECT_EQ(PairCodeOf(currency), code);
  }
}

// Dates lose their leading zeros and clock times become 24-hour ones: 11:30pm gives 23:30 and
// 12:05am gives 00:05. A time that is no clock reading, such as "All Day" or an empty one, passes
// through as it is.
TEST(CalendarExportRows, HeadingRowThenOneRowPerEventInDocumentOrder) {
  const std::vector<TListRow> rows = CalendarExportRows({
      Event("05-31-2027", "11:30pm", "JPY", "Unemployment Rate", "Low", "2.5%", "2.5%"),
      Event("06-01-2027", "All Day", "GBP", "Bank Holiday", "Holiday", "", ""),
      Event("06-01-2027", "12:05am", "All", "G7 Meetings", "Medium", "", ""),
      Event("06-01-2027", "", "CAD", "BOC Speaks", "Tentative", "", "1.5%"),
  });
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].caption, "Time");
  EXPECT_THAT(rows[0].subItems, ElementsAre("Date", "Pair", "Description", "Forecast", "Previous"));
  EXPECT_EQ(rows[0].impact, "");
  EXPECT_EQ(rows[1].caption, "23:30");
  EXPECT_THAT(rows[1].subItems,
              ElementsAre("5/31/2027", "JPN", "Unemployment Rate", "2.5%", "2.5%"));
  EXPECT_EQ(rows[1].impact, "Low");
  EXPECT_EQ(rows[1].url, "https://c.test/e");
  EXPECT_EQ(rows[2].caption, "All Day");
  EXPECT_THAT(rows[2].subItems, ElementsAre("6/1/2027", "UK", "Bank Holiday", "", ""));
  EXPECT_EQ(rows[2].impact, "Holiday");
  EXPECT_EQ(rows[3].caption, "00:05");
  EXPECT_EQ(rows[3].subItems[1], "All");
  EXPECT_EQ(rows[4].caption, "");
  EXPECT_THAT(rows[4].subItems, ElementsAre("6/1/2027", "CAD", "BOC Speaks", "", "1.5%"));
  EXPECT_EQ(rows[4].impact, "Tentative") << "a word the source uses stays as written";
}

// Seven events on five days give five choices. The heading row's "Date" must not become one of
// them.
TEST(CalendarExportRows, AWeekAcrossAMonthEndGivesEachDayOneChoice) {
  std::vector<TExportEvent> week;
  for (const char* date : {"05-30-2027", "05-31-2027", "05-31-2027", "06-01-2027", "06-02-2027",
                           "06-02-2027", "06-05-2027"}) {
    week.push_back(Event(date, "8:30am", "USD", "CPI"));
  }
  EXPECT_THAT(DateChoices(CalendarExportRows(week)),
              ElementsAre("5/30/2027", "5/31/2027", "6/1/2027", "6/2/2027", "6/5/2027"));
}

// Row 0 is there even with nothing to list, so a single row means no events.
TEST(CalendarExportRows, AnEmptyWeekGivesTheHeadingRowOnly) {
  const std::vector<TListRow> rows = CalendarExportRows({});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].caption, "Time");
}
