/*
 * Cuts the rate table's lines out of the page and, as a separate step, deals already extracted
 * cell texts into the grid.
 */
#include "market/RateTable.h"

#include "text/ActionError.h"
#include "text/Text.h"
#include "text/TextLines.h"

std::vector<std::string> CutRateTable(const std::vector<std::string>& pageLines) {
  const TMarkerLines markers = FindMarkerLines(pageLines, RateTableStartMarker, RateTableEndMarker);
  // Must come before the loop, which dereferences the end marker's index.
  if (!markers.end) throw EActionError("The rate history page has no end of the rate table");
  std::vector<std::string> table;
  for (std::size_t i = markers.start; i <= *markers.end; ++i) table.push_back(Trim(pageLines[i]));
  return table;
}

int DealRateTable(TGrid& grid, const std::vector<std::string>& fields) {
  const int rows = static_cast<int>(fields.size() / RateTableColumns);
  // Fewer than five fields leave the grid and its row count untouched.
  if (rows == 0) return 0;
  grid.SetRowCount(rows + 1);
  // Field 7 goes to column 2 of row 1; of 12 fields the last two are dropped.
  for (std::size_t j = 0; j < static_cast<std::size_t>(rows) * RateTableColumns; ++j) {
    grid.SetCells(static_cast<int>(j % RateTableColumns), static_cast<int>(j / RateTableColumns),
                  fields[j]);
  }
  return rows;
}
