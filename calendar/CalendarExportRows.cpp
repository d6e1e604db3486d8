/*
 * Turns export events into rows for the main list, a heading first and then one row for each
 * event, with the currency swapped for its pair code on the way.
 */
#include "calendar/CalendarExportRows.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kPairCodes = {{
    {"EUR", "EU"},
    {"USD", "US"},
    {"GBP", "UK"},
    {"JPY", "JPN"},
    {"CHF", "CH"},
}};

}  // namespace

std::string PairCodeOf(std::string_view currency) {
  for (const auto& [code, pair] : kPairCodes) {
    if (currency == code) return std::string(pair);
  }
  return std::string(currency);
}

std::vector<TListRow> CalendarExportRows(const std::vector<TExportEvent>& events) {
  std::vector<TListRow> rows;
  rows.reserve(events.size() + 1);
  rows.push_back({"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}});
  for (const TExportEvent& e : events) {
    // The five sub-items follow the order of the heading row above, so a column added or moved
    // there has to change here too.
    rows.push_back({ExportTime(e.time),
                    {ExportDate(e.date), PairCodeOf(e.country), e.title, e.forecast, e.previous},
                    e.impact,
                    e.url});
  }
  return rows;
}
