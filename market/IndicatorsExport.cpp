/*
 * Turns calendar events into grid rows under a header row, skipping those with neither forecast
 * nor previous figure.
 */
#include "market/IndicatorsExport.h"

#include <string>

#include "market/IndicatorsGrid.h"

namespace {

// The date and, when there is one, the time or its word after a blank.
std::string DateTimeOf(const TExportEvent& e) {
  std::string text = ExportDate(e.date);
  const std::string time = ExportTime(e.time);
  // The blank goes in only between two non-empty parts, so a time without a date has none in
  // front.
  if (!time.empty()) text += (text.empty() ? "" : " ") + time;
  return text;
}

}  // namespace

void WriteExportIndicators(TGrid& grid, const std::vector<TExportEvent>& events) {
  WriteIndicatorHeaders(grid);
  const int impactColumn = static_cast<int>(IndicatorHeaders.size());
  grid.SetCells(impactColumn, 0, std::string(ImpactHeader));
  int row = 0;
  for (const TExportEvent& e : events) {
    if (e.forecast.empty() && e.previous.empty()) continue;
    ++row;
    // The grid must grow first, as cells outside it cannot be written.
    grid.SetRowCount(row + 1);
    // The order is that of the columns: eight for IndicatorHeaders, then the impact at index 8,
    // which is impactColumn.
    const std::string cells[] = {DateTimeOf(e), e.country, e.title, {},      e.previous,
                                 e.forecast,    {},        {},      e.impact};
    for (int c = 0; c <= impactColumn; ++c) grid.SetCells(c, row, cells[c]);
  }
}
