// The event filter: the calendar rows of one day whose country belongs to one pair.
#pragma once

#include <string>
#include <vector>

#include "calendar/Impact.h"
#include "feeds/ListRow.h"

// Where the filter leaves the fields it collected.
inline constexpr const char* kEventFieldsFile = "data.txt";

// The text between the first and the second "/" of a month/day/year date, the day as
// written ("3" and "03" differ); empty when the text holds fewer than two "/".
std::string DateKey(const std::string& date);

// The country codes of a pair; both empty when the pair restricts nothing.
struct TPairCodes {
  std::string a;
  std::string b;
};

// The codes of the pair box's item `itemIndex` ("EUR/USD", "USD/JPY", "GBP/USD",
// "USD/CHF", "All"); "All" and any index without an item (−1) restrict nothing.
TPairCodes PairCodes(int itemIndex);

// The pair of a row is one of the codes, or "All" (or "ALL"), or the codes are empty.
bool PairMatches(const std::string& pair, const TPairCodes& codes);

// The row's date key equals `key` and, unless the codes are empty, its Pair is one of
// them or "All" (or "ALL"), which the calendar export gives events of every currency.
// Every comparison is exact.
bool RowMatches(const TListRow& row, const std::string& key, const TPairCodes& codes);

// The rows of the main list after its heading row that match and whose impact is shown
// at `lowest`, in the list's order.
std::vector<TListRow> MatchingRows(const std::vector<TListRow>& listRows, const std::string& key,
                                   const TPairCodes& codes,
                                   TLowestImpact lowest = TLowestImpact::All);

// For each of `matching`: its caption, then all of its sub-items; after the last, three
// filler fields of one space each.
std::vector<std::string> FieldsOf(const std::vector<TListRow>& matching);

// The fields of the rows that match, as FieldsOf gives them.
std::vector<std::string> CollectedFields(const std::vector<TListRow>& listRows,
                                         const std::string& key, const TPairCodes& codes);

// The panel rows: each group of six collected fields that a further field follows, with
// the fields back in the page's order (Date, Time, Pair, ...). The filler fields make
// sure that the last event's group is followed, and never make a row of their own.
std::vector<TListRow> DealPanelRows(const std::vector<std::string>& fields);

// Gives each of the `panelRows` that DealPanelRows made of CollectedFields(listRows, key,
// codes) one more cell, the panel's Impact: that of the matching row whose fields its own
// begin with, when that row has one (rows of other lengths than six fields put the panel
// out of step, and those rows have none).
void AddPanelImpacts(std::vector<TListRow>& panelRows, const std::vector<TListRow>& listRows,
                     const std::string& key, const TPairCodes& codes);

// The panel rows of `matching` as DealPanelRows makes them from FieldsOf, each with the
// Impact cell of AddPanelImpacts and, from the same row, its impact, page and instant.
std::vector<TListRow> PanelRows(const std::vector<TListRow>& matching);
