/*
 * Builds calendar lists in memory and checks which date texts come out of them as choices. The
 * first row counts as the heading and is dropped whatever it holds; after it, a date is taken
 * unless it equals the choice taken just before.
 */
#include "calendar/DateChoices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAreArray;

namespace {

TListRow Dated(const std::string& date) { return {"08:30", {date, "US", "CPI", "", ""}}; }

}  // namespace

// The previous choice counts as empty at the start, so of the dates "", "1/23/2006", "" the first
// is dropped and the last is kept.
TEST(DateChoices, MergesOnlyConsecutiveRepeatsAndSkipsTheHeadingRow) {
  const struct {
    const char* name;
    std::vector<TListRow> rows;
    std::vector<std::string> choices;
  } cases[] = {
      {"consecutive repeats merged, later repeat kept",
       {Dated("Date"), Dated("1/23/2006"), Dated("1/23/2006"), Dated("1/24/2006"),
        Dated("1/23/2006")},
       {"1/23/2006", "1/24/2006", "1/23/2006"}},
      {"the heading row is never a choice",
       {Dated("1/23/2006"), Dated("1/24/2006")},
       {"1/24/2006"}},
      {"the heading row alone gives none", {Dated("Date")}, {}},
      {"an empty list gives none", {}, {}},
      {"comparison is exact",
       {Dated("Date"), Dated("1/23/2006"), Dated("01/23/2006")},
       {"1/23/2006", "01/23/2006"}},
      {"an empty date before any choice is none",
       {Dated("Date"), Dated(""), Dated("1/23/2006"), Dated("")},
       {"1/23/2006", ""}},
      {"rows without sub-items read as empty dates",
       {Dated("Date"), {"x", {}}, Dated("1/23/2006")},
       {"1/23/2006"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(DateChoices(c.rows), ElementsAreArray(c.choices));
  }
}
