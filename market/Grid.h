// The cells of the DATA tab's grid, kept as bytes; the window shows them.
#pragma once

#include <string>
#include <vector>

// A string grid with a fixed number of columns and a row count that the
// actions set. Cells outside the grid read as empty and cannot be written.
class TGrid {
 public:
  static constexpr int kColCount = 20;
  static constexpr int kStartRowCount = 50;

  TGrid() : rows_(kStartRowCount) {}

  int ColCount() const { return kColCount; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  void SetRowCount(int count);

  const std::string& Cells(int col, int row) const;
  void SetCells(int col, int row, std::string text);
  // Clears every cell of rows 0 to RowCount − 1; the row count stays.
  void ClearAll();

 private:
  using Row = std::vector<std::string>;
  std::vector<Row> rows_;
};
