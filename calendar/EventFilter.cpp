/*
 * Picks the main list rows that fit a day, a currency pair and a lowest impact, and deals them out
 * again as rows of the event panel. Matching rows are flattened into one run of fields and
 * regrouped by six, so a row without exactly six fields shifts those after it. Impact, page and
 * instant are not part of that run; they are added afterwards by working out which matching row a
 * panel row starts with.
 */
#include "calendar/EventFilter.h"

#include <array>
#include <span>
#include <utility>

#include "calendar/CalendarRows.h"
#include "html/HtmlText.h"

namespace {

// 1-based position of the first "/", 0 when there is none.
int SlashPosition(const std::string& text) {
  const std::size_t at = text.find('/');
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

constexpr std::array<std::pair<const char*, const char*>, 4> kPairCodes = {{
    {"EU", "US"},   // EUR/USD
    {"US", "JPN"},  // USD/JPY
    {"UK", "US"},   // GBP/USD
    {"US", "CH"},   // USD/CHF
}};

// DealPanelRows drops one filler and so leaves two: too few to make a row of their own, but enough
// to complete a last event of four or five fields.
constexpr int kFillerFields = 3;
constexpr std::size_t kFieldsPerPanelRow = 6;

// The calendar export writes events that concern every currency with this country.
bool ConcernsEveryPair(const std::string& pair) { return pair == "All" || pair == "ALL"; }

// For each of `panelRows` rows that DealPanelRows made of FieldsOf(matching): the matching
// row whose fields its own begin with, or none.
std::vector<const TListRow*> PanelRowEvents(std::size_t panelRows,
                                            const std::vector<TListRow>& matching) {
  std::vector<const TListRow*> events(panelRows, nullptr);
  std::size_t field = 0;
  for (const TListRow& row : matching) {
    // Events of 6, 5 and 7 fields start at 0, 6 and 11: panel rows 0 and 1 get the first two,
    // while row 2 starts at field 12, inside the third event, and stays null. The bound matters
    // when a short last event made no row.
    if (field % kFieldsPerPanelRow == 0 && field / kFieldsPerPanelRow < panelRows) {
      events[field / kFieldsPerPanelRow] = &row;
    }
    field += 1 + row.subItems.size();
  }
  return events;
}

void AddImpactCells(std::vector<TListRow>& panelRows, const std::vector<TListRow>& matching) {
  const std::vector<const TListRow*> events = PanelRowEvents(panelRows.size(), matching);
  for (std::size_t k = 0; k < panelRows.size(); ++k) {
    // The impact becomes an extra sub-item after the five dealt ones; an empty one adds no cell.
    if (events[k] && !events[k]->impact.empty()) panelRows[k].subItems.push_back(events[k]->impact);
  }
}

}  // namespace

std::string DateKey(const std::string& date) {
  // "1/23/2006" gives "23", the text between the slashes, so month and year take no part in the
  // match.
  const std::string rest = TailFrom(date, SlashPosition(date) + 1);
  return HeadTo(rest, SlashPosition(rest) - 1);
}

TPairCodes PairCodes(int itemIndex) {
  // An index outside the table gives empty codes, which PairMatches takes as no restriction.
  if (itemIndex < 0 || itemIndex >= static_cast<int>(kPairCodes.size())) return {};
  const auto& [a, b] = kPairCodes[static_cast<std::size_t>(itemIndex)];
  return {a, b};
}

bool PairMatches(const std::string& pair, const TPairCodes& codes) {
  return codes.a.empty() || pair == codes.a || pair == codes.b || ConcernsEveryPair(pair);
}

bool RowMatches(const TListRow& row, const std::string& key, const TPairCodes& codes) {
  return DateKey(RowDate(row)) == key && PairMatches(RowPair(row), codes);
}

std::vector<TListRow> MatchingRows(const std::vector<TListRow>& listRows, const std::string& key,
                                   const TPairCodes& codes, TLowestImpact lowest) {
  std::vector<TListRow> matching;
  // Row 0 is the heading.
  for (std::size_t i = 1; i < listRows.size(); ++i) {
    const TListRow& row = listRows[i];
    if (RowMatches(row, key, codes) && ShownAtImpact(row.impact, lowest)) matching.push_back(row);
  }
  return matching;
}

std::vector<std::string> FieldsOf(const std::vector<TListRow>& matching) {
  std::vector<std::string> fields;
  for (const TListRow& row : matching) {
    fields.push_back(row.caption);
    fields.insert(fields.end(), row.subItems.begin(), row.subItems.end());
  }
  fields.insert(fields.end(), kFillerFields, " ");
  return fields;
}

std::vector<std::string> CollectedFields(const std::vector<TListRow>& listRows,
                                         const std::string& key, const TPairCodes& codes) {
  return FieldsOf(MatchingRows(listRows, key, codes));
}

std::vector<TListRow> DealPanelRows(const std::vector<std::string>& fields) {
  if (fields.empty()) return {};
  return DealRowsOfSix(std::span(fields).first(fields.size() - 1));
}

// The list, key and codes have to be those the panel rows were collected with, since impacts are
// assigned by field position and not by comparing contents.
void AddPanelImpacts(std::vector<TListRow>& panelRows, const std::vector<TListRow>& listRows,
                     const std::string& key, const TPairCodes& codes) {
  AddImpactCells(panelRows, MatchingRows(listRows, key, codes));
}

std::vector<TListRow> PanelRows(const std::vector<TListRow>& matching) {
  std::vector<TListRow> rows = DealPanelRows(FieldsOf(matching));
  AddImpactCells(rows, matching);
  const std::vector<const TListRow*> events = PanelRowEvents(rows.size(), matching);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // A panel row that starts partway through an event keeps its default impact, page and instant.
    if (!events[k]) continue;
    rows[k].impact = events[k]->impact;
    rows[k].url = events[k]->url;
    rows[k].instant = events[k]->instant;
  }
  return rows;
}
