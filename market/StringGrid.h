// The DATA tab's grid on screen: row 0 of the cells is the fixed header row.
#pragma once

#include <QTableWidget>

#include "market/Grid.h"

class TStringGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit TStringGrid(QWidget* parent = nullptr);

  // Shows every cell of `grid`; row 0 goes into the header.
  void Show(const TGrid& grid);
  // The text on screen at (col, row), row 0 being the header row.
  QString ShownText(int col, int row) const;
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
