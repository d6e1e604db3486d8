/*
 * Stores the grid as one vector of cells per row, which stays empty until a cell of that row is
 * first written.
 */
#include "market/Grid.h"

#include <stdexcept>

void TGrid::SetRowCount(int count) {
  if (count < 1) throw std::out_of_range("Grid row count " + std::to_string(count));
  rows_.resize(static_cast<std::size_t>(count));
}

const std::string& TGrid::Cells(int col, int row) const {
  static const std::string empty;
  // Short rows and places outside the grid share one static empty string, so the returned
  // reference is valid either way.
  if (col < 0 || col >= kColCount || row < 0 || row >= RowCount()) return empty;
  const Row& r = rows_[static_cast<std::size_t>(row)];
  return static_cast<std::size_t>(col) < r.size() ? r[static_cast<std::size_t>(col)] : empty;
}

void TGrid::SetCells(int col, int row, std::string text) {
  if (col < 0 || col >= kColCount || row < 0 || row >= RowCount()) {
    throw std::out_of_range("Grid index out of range (" + std::to_string(col) + ", " +
                            std::to_string(row) + ")");
  }
  Row& r = rows_[static_cast<std::size_t>(row)];
  // The first write widens a row to all 20 columns, so a row holds either no cells or 20.
  if (r.size() <= static_cast<std::size_t>(col)) r.resize(kColCount);
  r[static_cast<std::size_t>(col)] = std::move(text);
}

void TGrid::ClearAll() {
  for (Row& r : rows_) r.clear();
}
