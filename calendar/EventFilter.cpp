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

constexpr int kFillerFields = 3;
constexpr std::size_t kFieldsPerPanelRow = 6;

// The calendar export writes events that concern every currency with this country.
bool ConcernsEveryPair(const std::string& pair) { return pair == "All" || pair == "ALL"; }

}  // namespace

std::string DateKey(const std::string& date) {
  const std::string rest = TailFrom(date, SlashPosition(date) + 1);
  return HeadTo(rest, SlashPosition(rest) - 1);
}

TPairCodes PairCodes(int itemIndex) {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(kPairCodes.size())) return {};
  const auto& [a, b] = kPairCodes[static_cast<std::size_t>(itemIndex)];
  return {a, b};
}

bool RowMatches(const TListRow& row, const std::string& key, const TPairCodes& codes) {
  if (DateKey(RowDate(row)) != key) return false;
  const std::string& pair = RowPair(row);
  return codes.a.empty() || pair == codes.a || pair == codes.b || ConcernsEveryPair(pair);
}

std::vector<std::string> CollectedFields(const std::vector<TListRow>& listRows,
                                         const std::string& key, const TPairCodes& codes) {
  std::vector<std::string> fields;
  for (std::size_t i = 1; i < listRows.size(); ++i) {
    const TListRow& row = listRows[i];
    if (!RowMatches(row, key, codes)) continue;
    fields.push_back(row.caption);
    fields.insert(fields.end(), row.subItems.begin(), row.subItems.end());
  }
  fields.insert(fields.end(), kFillerFields, " ");
  return fields;
}

std::vector<TListRow> DealPanelRows(const std::vector<std::string>& fields) {
  if (fields.empty()) return {};
  return DealRowsOfSix(std::span(fields).first(fields.size() - 1));
}

void AddPanelImpacts(std::vector<TListRow>& panelRows, const std::vector<TListRow>& listRows,
                     const std::string& key, const TPairCodes& codes) {
  // The field at which each matching row's fields start, and its impact.
  std::vector<std::pair<std::size_t, const std::string*>> starts;
  std::size_t field = 0;
  for (std::size_t i = 1; i < listRows.size(); ++i) {
    const TListRow& row = listRows[i];
    if (!RowMatches(row, key, codes)) continue;
    starts.emplace_back(field, &row.impact);
    field += 1 + row.subItems.size();
  }
  auto start = starts.begin();
  for (std::size_t k = 0; k < panelRows.size(); ++k) {
    const std::size_t first = k * kFieldsPerPanelRow;
    while (start != starts.end() && start->first < first) ++start;
    if (start != starts.end() && start->first == first && !start->second->empty()) {
      panelRows[k].subItems.push_back(*start->second);
    }
  }
}
