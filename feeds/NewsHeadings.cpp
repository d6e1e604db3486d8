/*
 * Builds the news list's six headings, scanning the rows for a non-empty fourth sub-item to name
 * the fifth column; shorter rows count as empty.
 */
#include "feeds/NewsHeadings.h"

#include <algorithm>

namespace {
constexpr std::size_t kPrioritySubItem = 3;  // the "Data1" column
}  // namespace

std::vector<std::string> NewsHeadings(const std::vector<TListRow>& rows) {
  const bool priority = std::ranges::any_of(rows, [](const TListRow& row) {
    return row.subItems.size() > kPrioritySubItem && !row.subItems[kPrioritySubItem].empty();
  });
  return {"Titulek", "Popis", "URL", "Datum", priority ? "Priority" : "Data1", "Data2"};
}
