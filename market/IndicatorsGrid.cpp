/*
 * Fills the header row and single record rows of a grid, cutting a record into fields first.
 */
#include "market/IndicatorsGrid.h"

#include <string>
#include <vector>

#include "market/IndicatorFields.h"

void WriteIndicatorHeaders(TGrid& grid) {
  for (std::size_t c = 0; c < IndicatorHeaders.size(); ++c) {
    grid.SetCells(static_cast<int>(c), 0, std::string(IndicatorHeaders[c]));
  }
}

void WriteIndicatorRow(TGrid& grid, int row, std::string_view record) {
  // SetCells throws outside the grid, so the row must exist first; rows after it are dropped.
  grid.SetRowCount(row + 1);
  std::vector<std::string> fields = SplitIndicatorFields(record);
  for (std::size_t c = 0; c < fields.size() && c < static_cast<std::size_t>(grid.ColCount()); ++c) {
    grid.SetCells(static_cast<int>(c), row, std::move(fields[c]));
  }
}
