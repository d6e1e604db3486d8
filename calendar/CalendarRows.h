// The calendar rows: the table's cell texts dealt into rows of six fields.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "feeds/ListRow.h"

// Every complete group of six fields, in order, as one row: the group's second field
// is the caption, the others are the sub-items. Fields left over at the end make no row.
//
//   DealRowsOfSix({"1/23/2006", "08:30", "US", "CPI", "0.2%", "0.1%"})
//   // one row: caption "08:30", sub-items "1/23/2006", "US", "CPI", "0.2%", "0.1%"
std::vector<TListRow> DealRowsOfSix(std::span<const std::string> fields);

// The rows of the cut-out table at `cutPath`, heading row first, from the fields of its
// cells, so that a blank cell stays blank in its own column. Extraction is not checked:
// a cut that cannot be read simply yields no fields.
std::vector<TListRow> ReadCalendarRows(const std::string& cutPath);

// The Date and the Pair of a row of the main list (its first and second sub-items);
// empty when the row has no such sub-item.
const std::string& RowDate(const TListRow& row);
const std::string& RowPair(const TListRow& row);

// The same event in two versions of a list (after a refresh, in another zone): the same
// instant, Pair and Description where both rows have an instant, else the same caption and
// first three sub-items. Rows of the main list and of the event panel alike.
bool SameEvent(const TListRow& a, const TListRow& b);
