/*
 * Deals the flat cell texts of the cut table into list rows and compares such rows, reading
 * sub-items through one bounds-checked helper.
 */
#include "calendar/CalendarRows.h"

#include "html/HtmlText.h"

namespace {

constexpr std::size_t kFieldsPerRow = 6;

const std::string& SubItem(const TListRow& row, std::size_t index) {
  // Static, because a reference to it is returned and has to outlive the call.
  static const std::string none;
  return index < row.subItems.size() ? row.subItems[index] : none;
}

}  // namespace

std::vector<TListRow> DealRowsOfSix(std::span<const std::string> fields) {
  std::vector<TListRow> rows;
  // Fourteen fields give two rows; the last two are dropped.
  for (; fields.size() >= kFieldsPerRow; fields = fields.subspan(kFieldsPerRow)) {
    rows.push_back({fields[1], {fields[0], fields[2], fields[3], fields[4], fields[5]}});
  }
  return rows;
}

std::vector<TListRow> ReadCalendarRows(const std::string& cutPath) {
  std::string pending;
  std::vector<std::string> fields;
  ExtractTableFields(cutPath, pending, fields);
  return DealRowsOfSix(fields);
}

const std::string& RowDate(const TListRow& row) { return SubItem(row, 0); }
const std::string& RowPair(const TListRow& row) { return SubItem(row, 1); }

bool SameEvent(const TListRow& a, const TListRow& b) {
  const auto sameSubItem = [&](std::size_t i) { return SubItem(a, i) == SubItem(b, i); };
  // The caption and first sub-item stay out of this comparison, since another zone can change both
  // while the instant stays put.
  if (a.instant && b.instant) return *a.instant == *b.instant && sameSubItem(1) && sameSubItem(2);
  return a.caption == b.caption && sameSubItem(0) && sameSubItem(1) && sameSubItem(2);
}
