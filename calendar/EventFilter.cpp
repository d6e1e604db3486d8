#include "calendar/EventFilter.h"

#include <algorithm>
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
constexpr std::size_t kFieldsPerRow = 6;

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
  return codes.a.empty() || pair == codes.a || pair == codes.b;
}

std::vector<TListRow> MatchingRows(const std::vector<TListRow>& listRows, const std::string& key,
                                   const TPairCodes& codes, TLowestImpact lowest) {
  std::vector<TListRow> matching;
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

std::vector<TListRow> PanelRows(const std::vector<TListRow>& matching) {
  std::vector<TListRow> rows = DealPanelRows(FieldsOf(matching));
  // Rows of other sizes deal across each other's borders: no row is one event then.
  const bool oneEach = std::ranges::all_of(
      matching, [](const TListRow& row) { return row.subItems.size() == kFieldsPerRow - 1; });
  if (!oneEach) return rows;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    rows[k].impact = matching[k].impact;
    rows[k].url = matching[k].url;
    rows[k].instant = matching[k].instant;
  }
  return rows;
}
