/*
 * Checks the six column headings chosen for a set of list rows: the fifth reads Priority once a
 * row carries a non-empty fourth sub-item and Data1 otherwise, while the other five stay the same
 * in the four cases.
 */
#include "feeds/NewsHeadings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

TEST(NewsHeadings, DataOneIsPriorityOnlyWhereARowFillsIt) {
  const struct {
    const char* name;
    std::vector<TListRow> rows;
    const char* fifth;
  } cases[] = {
      {"no rows", {}, "Data1"},
      {"the About row", {{"Autor:", {"Dravelt team", "mailto:a@b", "2006.10.10"}}}, "Data1"},
      {"an item without a priority", {{"One", {"First", "http://n/1", "Mon", ""}}}, "Data1"},
      {"one item with a priority",
       {{"Channel", {"D", "L"}}, {"One", {"First", "http://n/1", "Mon", "1"}}},
       "Priority"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(NewsHeadings(c.rows),
                ElementsAre("Titulek", "Popis", "URL", "Datum", c.fifth, "Data2"));
  }
}
