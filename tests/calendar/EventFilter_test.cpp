/*
 * Checks how calendar rows are picked by day, pair and impact, and how the picked rows become
 * panel rows. DateKey and PairCodes turn the user's choices into a key and two codes,
 * CollectedFields flattens the matching rows into one list of strings, and DealPanelRows cuts that
 * list into groups of six. MatchingRows with PanelRows is a second route that also carries impact,
 * link and time. Since groups are cut by position, a row with another number of fields puts later
 * groups out of step with their events, and several tests pin down what happens then.
 */
#include "calendar/EventFilter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "text/TextLines.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// The Forecast and Previous texts are built from the description, so a field that ends up in the
// wrong row can be recognised.
TListRow Event(const std::string& date, const std::string& pair, const std::string& what) {
  return {"08:30", {date, pair, what, "F" + what, "P" + what}};
}

// The main list after a calendar load: the heading row, then events of two days.
class EventFilterTest : public ::testing::Test {
 protected:
  // "us" and "USD" are near misses for the code US, and 2/23 shares its day with 1/23 but not its
  // month.
  std::vector<TListRow> list = {
      {"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}},
      Event("1/23/2006", "EU", "eu"),
      Event("1/23/2006", "US", "us"),
      Event("1/23/2006", "UK", "uk"),
      Event("1/23/2006", "JPN", "jpn"),
      Event("1/23/2006", "CH", "ch"),
      Event("1/23/2006", "us", "small"),
      Event("1/23/2006", "USD", "currency"),
      Event("1/24/2006", "US", "next day"),
      Event("2/23/2006", "EU", "next month"),
  };

  // The Descriptions of the events that the filter picks.
  std::vector<std::string> Picked(const std::string& date, int pairIndex) const {
    // Goes through the flat fields and back to rows, so a fault in either step changes the result.
    // The fixture's events have six fields each, which keeps the groups in step.
    std::vector<std::string> picked;
    for (const TListRow& row :
         DealPanelRows(CollectedFields(list, DateKey(date), PairCodes(pairIndex)))) {
      picked.push_back(row.subItems.at(2));
    }
    return picked;
  }
};

}  // namespace

// With fewer than two slashes the key is empty, the same as for two adjacent slashes. Month and
// year play no part.
TEST(DateKey, IsTheTextBetweenTheFirstTwoSlashes) {
  const struct {
    const char* name;
    const char* date;
    const char* key;
  } cases[] = {
      {"month/day/year", "1/23/2006", "23"},
      {"day written with a zero", "1/03/2006", "03"},
      {"one slash", "1/23", ""},
      {"no slash", "Date", ""},
      {"empty", "", ""},
      {"slashes next to each other", "1//2006", ""},
      {"leading slash", "/23/2006", "23"},
      {"more slashes", "a/b/c/d", "b"},
      {"trailing slash", "1/23/", "23"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DateKey(c.date), c.key);
  }
}

// Index 4, no selection (-1) and an index past the end (5) all give two empty codes, which the
// filter takes as no restriction on the Pair.
TEST(PairCodes, FollowTheItemIndexOfThePairBox) {
  const struct {
    int index;
    const char* a;
    const char* b;
  } cases[] = {{0, "EU", "US"}, {1, "US", "JPN"}, {2, "UK", "US"}, {3, "US", "CH"},
               {4, "", ""},     {-1, "", ""},     {5, "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const TPairCodes codes = PairCodes(c.index);
    EXPECT_EQ(codes.a, c.a);
    EXPECT_EQ(codes.b, c.b);
  }
}

// Codes must match the whole Pair and its case, so "small" and "currency" appear only when the
// Pair is unrestricted. "next month" passes because its key is also 23.
TEST_F(EventFilterTest, PicksTheEventsOfTheDayWhosePairBelongsToTheChoice) {
  const struct {
    const char* name;
    int pairIndex;
    std::vector<std::string> picked;
  } cases[] = {
      {"EUR/USD", 0, {"eu", "us", "next month"}},
      {"USD/JPY", 1, {"us", "jpn"}},
      {"GBP/USD", 2, {"us", "uk"}},
      {"USD/CHF", 3, {"us", "ch"}},
      {"All", 4, {"eu", "us", "uk", "jpn", "ch", "small", "currency", "next month"}},
      {"no selection", -1, {"eu", "us", "uk", "jpn", "ch", "small", "currency", "next month"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(Picked("1/23/2006", c.pairIndex), ElementsAreArray(c.picked));
  }
}

TEST_F(EventFilterTest, ADateWithOneSlashMatchesOnlyDatesWithFewerThanTwo) {
  // The heading's "Date" has an empty key as well, yet the result is empty because row 0 is
  // skipped.
  EXPECT_THAT(Picked("1/23", 4), IsEmpty());
  list.push_back(Event("1/23", "US", "typed"));
  list.push_back(Event("none", "US", "undated"));
  EXPECT_THAT(Picked("1/23", 4), ElementsAre("typed", "undated"));
  // An empty date text gives the same empty key as "1/23".
  EXPECT_THAT(Picked("", 0), ElementsAre("typed", "undated"));
}

TEST_F(EventFilterTest, TheHeadingRowIsNeverRead) {
  // This row would match both day and pair, so only its position keeps it out.
  list[0] = Event("1/23/2006", "US", "heading");
  EXPECT_THAT(Picked("1/23/2006", 0), ElementsAre("eu", "us", "next month"));
}

TEST_F(EventFilterTest, CollectsEachMatchCaptionFirstThenThreeFillers) {
  // One match gives six fields and three fillers of one space each; no match still gives the
  // fillers.
  EXPECT_THAT(
      CollectedFields(list, "24", PairCodes(0)),
      ElementsAre("08:30", "1/24/2006", "US", "next day", "Fnext day", "Pnext day", " ", " ", " "));
  EXPECT_THAT(CollectedFields(list, "31", PairCodes(0)), ElementsAre(" ", " ", " "));
}

// The collected order is time, date, Pair and so on. Dealing makes the second field the caption
// and the first one the first subItem, which puts the date back in front.
TEST_F(EventFilterTest, PanelRowsHoldTheFieldsInThePagesOrder) {
  const std::vector<TListRow> rows = DealPanelRows(CollectedFields(list, "23", PairCodes(1)));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].caption, "1/23/2006");
  EXPECT_THAT(rows[0].subItems, ElementsAre("08:30", "US", "us", "Fus", "Pus"));
  EXPECT_EQ(rows[1].caption, "1/23/2006");
  EXPECT_THAT(rows[1].subItems, ElementsAre("08:30", "JPN", "jpn", "Fjpn", "Pjpn"));
}

// Six fields give no row and seven give one, so the fillers are what lets the last event through.
// Three of them are too few to form a group of their own: two events give 15 fields and two rows.
TEST(EventFilter, APanelRowNeedsAFieldAfterItsGroup) {
  const std::vector<std::string> six = {"a", "b", "c", "d", "e", "f"};
  EXPECT_THAT(DealPanelRows(six), IsEmpty());
  std::vector<std::string> seven = six;
  seven.push_back(" ");
  ASSERT_EQ(DealPanelRows(seven).size(), 1u);
  EXPECT_EQ(DealPanelRows(seven)[0].caption, "b");
  EXPECT_THAT(DealPanelRows({}), IsEmpty());
}

TEST(EventFilter, NewsRowsAreFilteredByTheSameRules) {
  // A first-pass news row: its second column is the date text, its third the Pair.
  const std::vector<TListRow> list = {{"Autor:", {"x", "y", "z"}},
                                      {"Channel", {"a/b/c", "EU"}},
                                      {"Item", {"p/b/q", "US", "d", "prio"}}};
  // Each row adds as many fields as it has: three from Channel, five from Item and three fillers.
  EXPECT_THAT(
      CollectedFields(list, "b", PairCodes(0)),
      ElementsAre("Channel", "a/b/c", "EU", "Item", "p/b/q", "US", "d", "prio", " ", " ", " "));
}

TEST_F(EventFilterTest, SavesTheFieldsOnePerCrLfLine) {
  TempDir dir;
  // The old content must be gone afterwards, since saving replaces the file and does not append.
  dir.Write(kEventFieldsFile, "stale");
  SaveTextLines(dir.Folder() + kEventFieldsFile, CollectedFields(list, "24", PairCodes(0)));
  EXPECT_EQ(dir.Read(kEventFieldsFile),
            "08:30\r\n1/24/2006\r\nUS\r\nnext day\r\nFnext day\r\nPnext day\r\n \r\n \r\n \r\n");
  SaveTextLines(dir.Folder() + kEventFieldsFile, CollectedFields(list, "31", PairCodes(0)));
  EXPECT_EQ(dir.Read(kEventFieldsFile), " \r\n \r\n \r\n");
}

TEST(EventFilterImpact, ShowsTheEventsAtTheLowestImpactAndKeepsTheirFacts) {
  const std::vector<TListRow> list = {
      {"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}, "High"},
      {"08:30", {"1/23/2006", "US", "CPI", "0.2%", "0.1%"}, "High", "http://x/cpi", 1138005000},
      {"10:00", {"1/23/2006", "US", "Sales", "", ""}, "Medium"},
      {"All Day", {"1/23/2006", "US", "Holiday", "", ""}, "Holiday"},
      {"11:00", {"1/23/2006", "US", "Unrated", "", ""}},
  };
  // Any limit above All drops both Holiday and the event without an impact, as neither ranks among
  // Low, Medium and High. Low and Medium therefore give the same result here.
  const struct {
    const char* name;
    TLowestImpact lowest;
    std::vector<std::string> shown;
  } cases[] = {
      {"All", TLowestImpact::All, {"CPI", "Sales", "Holiday", "Unrated"}},
      {"Low", TLowestImpact::Low, {"CPI", "Sales"}},
      {"Medium", TLowestImpact::Medium, {"CPI", "Sales"}},
      {"High", TLowestImpact::High, {"CPI"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> shown;
    for (const TListRow& row : PanelRows(MatchingRows(list, "23", PairCodes(0), c.lowest))) {
      shown.push_back(row.subItems.at(2));
    }
    EXPECT_EQ(shown, c.shown);
  }
  // Leaving out the limit shows all four matches, the same as TLowestImpact::All.
  const std::vector<TListRow> panel = PanelRows(MatchingRows(list, "23", PairCodes(0)));
  ASSERT_EQ(panel.size(), 4u);
  EXPECT_EQ(panel[0].caption, "1/23/2006");
  EXPECT_EQ(panel[0].impact, "High");
  EXPECT_EQ(panel[0].url, "http://x/cpi");
  EXPECT_EQ(panel[0].instant, 1138005000);
  EXPECT_EQ(panel[1].impact, "Medium");
  EXPECT_EQ(panel[1].instant, std::nullopt);
}

// Title has three fields and Title 2 has seven, so the first group takes all of Title and the
// first three fields of Title 2. The second group starts in the middle of Title 2, with "x", and
// so must not get that row's impact, link or time.
TEST(EventFilterImpact, APanelRowOutOfStepKeepsNoFacts) {
  const std::vector<TListRow> news = {
      {"Channel", {"About"}},
      {"Title", {"1/23/2006", "US"}, "High", "http://x/a"},
      {"Title 2", {"1/23/2006", "US", "x", "y", "z", "w"}, "Low", "http://x/b", 1},
  };
  const std::vector<TListRow> rows = PanelRows(MatchingRows(news, "23", PairCodes(4)));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].impact, "High");
  EXPECT_EQ(rows[0].url, "http://x/a");
  EXPECT_EQ(rows[1].impact, "");
  EXPECT_EQ(rows[1].url, "");
  EXPECT_EQ(rows[1].instant, std::nullopt);
}

// "All" and "ALL" count for each of the four pairs, but "all" does not. The three are appended
// last, so a wrongly picked "all" would push "All" out of the last two.
TEST_F(EventFilterTest, AnEventOfAllCurrenciesBelongsToEveryPair) {
  list.push_back(Event("1/23/2006", "All", "all"));
  list.push_back(Event("1/23/2006", "ALL", "all in capitals"));
  list.push_back(Event("1/23/2006", "all", "all in small letters"));
  for (int pairIndex = 0; pairIndex < 4; ++pairIndex) {
    SCOPED_TRACE(pairIndex);
    const std::vector<std::string> picked = Picked("1/23/2006", pairIndex);
    EXPECT_THAT(std::vector(picked.end() - 2, picked.end()), ElementsAre("all", "all in capitals"));
  }
}

TEST(EventFilter, EachPanelRowGetsTheImpactOfItsEvent) {
  const std::vector<TListRow> list = {
      {"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}},
      {"08:00", {"6/1/2027", "EU", "PMI", "47.3", "47.3"}, "Low"},
      {"14:00", {"6/1/2027", "US", "ISM", "49.8", "49.2"}, "High"},
      {"All Day", {"6/1/2027", "All", "Holiday", "", ""}, "Holiday"},
      {"09:00", {"6/1/2027", "US", "No impact", "", ""}},
      {"10:00", {"6/2/2027", "US", "Other day", "", ""}, "High"},
  };
  const std::string key = DateKey("6/1/2027");
  const TPairCodes codes = PairCodes(0);
  std::vector<TListRow> rows = DealPanelRows(CollectedFields(list, key, codes));
  // Takes the same list, key and codes as the collecting call, because the impacts are matched to
  // the rows of that selection.
  AddPanelImpacts(rows, list, key, codes);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_THAT(rows[0].subItems, ElementsAre("08:00", "EU", "PMI", "47.3", "47.3", "Low"));
  EXPECT_THAT(rows[1].subItems, ElementsAre("14:00", "US", "ISM", "49.8", "49.2", "High"));
  EXPECT_THAT(rows[2].subItems, ElementsAre("All Day", "All", "Holiday", "", "", "Holiday"));
  // An event without an impact gets no sixth subItem, not an empty one.
  EXPECT_THAT(rows[3].subItems, ElementsAre("09:00", "US", "No impact", "", ""));
}

TEST(EventFilter, RowsOutOfStepGetNoImpact) {
  // A news row of three fields puts the following groups out of step with the events.
  const std::vector<TListRow> list = {{"Autor:", {"x"}},
                                      {"Channel", {"a/1/c", "EU"}, "High"},
                                      {"08:00", {"6/1/2027", "EU", "PMI", "47.3", "47.3"}, "Low"}};
  std::vector<TListRow> rows = DealPanelRows(CollectedFields(list, "1", PairCodes(4)));
  AddPanelImpacts(rows, list, "1", PairCodes(4));
  // Three fields, six fields and three fillers make 12. The second group of six has no field after
  // it, so just one row is dealt.
  ASSERT_EQ(rows.size(), 1u);
  // The row begins with Channel's fields and gets Channel's impact; the Low of the event that
  // fills its other half is not added.
  EXPECT_EQ(rows[0].subItems.back(), "High");
  EXPECT_EQ(rows[0].subItems.size(), 6u);
}
