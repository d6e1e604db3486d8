// The DATA tab's grid on screen: row 0 of the cells is the fixed header row. Every row
// is as high as a line of the grid's font needs, the header row too (15 pixels at the
// designed font), also after a change of the font; each showing fits every column to its
// texts, at most a third of the view and at least the designed 65 pixels. The user may
// resize and move columns by their
// header and resize any row, the header row too, by dragging the line under it. Ctrl+C and the
// context menu copy the selected cells; a cut cell shows its whole text as a tool tip.
// A click on a column's header sorts the table around that column by its values (SortKey),
// a second click the other way; the next Show gives the cells' own order again. Ctrl+S and
// "Save as CSV…" in the context menu save what it shows.
#pragma once

#include <QTableWidget>
#include <string>
#include <vector>

#include "market/Grid.h"

class TStringGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit TStringGrid(QWidget* parent = nullptr);

  // Shows every cell of `grid`, row 0 in the header, and fits the columns to them.
  void Show(const TGrid& grid);
  void FitColumnsToContents();
  // Sorts the rows of the table that holds column `col`: the adjacent columns with a
  // heading, down to the last row with text in any of them. Cells beside it (the rate
  // report's block) stay where they are. Nothing happens under a column without a heading.
  void SortBy(int col, bool descending);
  int SortColumn() const { return sortColumn_; }
  bool SortDescending() const { return sortDescending_; }

  // The text on screen at (col, row), row 0 being the header row.
  QString ShownText(int col, int row) const;
  // The selected rows as shown: tabs between cells, new lines between rows, from the
  // first column to the last one that holds text in any selected row.
  QString SelectedText() const;
  // Every cell as shown, header row first, rows and columns in their order on screen, up to
  // the last row and column that hold text.
  std::vector<std::vector<std::string>> ShownRows() const;
  // Asks for a path and saves ShownRows there as CSV; `fileName` is the name offered.
  void SaveAsCsv();
  void SetExportName(const QString& fileName) { exportName_ = fileName; }

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Rows counted as the cells count them, 0 being the header row.
  // The row whose lower line lies under `y` of the viewport, or −1.
  int RowLineAt(int y) const;
  int RowHeight(int row) const;
  void SetRowHeight(int row, int height);
  // Every row, the header row too, as high as the font needs.
  void FitRowsToFont();

  QString CellText(int row, int col) const;
  // Whether column `col` shows text in its heading or in any cell.
  bool HasText(int col) const;

  int sortColumn_ = -1;
  bool sortDescending_ = false;

  // The row being resized, where the drag began and the row's height then.
  int resizedRow_ = -1;
  int pressY_ = 0;
  int pressHeight_ = 0;
  QString exportName_ = "data.csv";
};

// Shows `cells` in `grid` when the action that made it ends, however it ends.
class TShowAtEnd {
 public:
  TShowAtEnd(TStringGrid& grid, const TGrid& cells) : grid_(grid), cells_(cells) {}
  ~TShowAtEnd() { grid_.Show(cells_); }
  TShowAtEnd(const TShowAtEnd&) = delete;
  TShowAtEnd& operator=(const TShowAtEnd&) = delete;

 private:
  TStringGrid& grid_;
  const TGrid& cells_;
};
