#include "market/StringGrid.h"

#include <QHeaderView>

#include "retrieval/TextEncoding.h"

namespace {
QString OnScreen(const std::string& bytes) { return QString::fromStdString(ScreenText(bytes)); }
}  // namespace

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent) {
  setColumnCount(TGrid::kColCount);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setShowGrid(true);
  verticalHeader()->hide();  // no fixed column
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setSectionsMovable(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(10);
  }
  horizontalHeader()->setDefaultSectionSize(65);
  // The fixed row reads like the cells below it, from the left edge.
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setFixedHeight(17);
  verticalHeader()->setDefaultSectionSize(15);
  Show(TGrid());
}

void TStringGrid::Show(const TGrid& grid) {
  setRowCount(grid.RowCount() - 1);
  QStringList header;
  for (int c = 0; c < grid.ColCount(); ++c) header << OnScreen(grid.Cells(c, 0));
  setHorizontalHeaderLabels(header);
  for (int r = 1; r < grid.RowCount(); ++r) {
    for (int c = 0; c < grid.ColCount(); ++c) {
      const std::string& text = grid.Cells(c, r);
      QTableWidgetItem* cell = item(r - 1, c);
      if (text.empty()) {
        if (cell) cell->setText({});
        continue;
      }
      if (!cell) {
        cell = new QTableWidgetItem;
        setItem(r - 1, c, cell);
      }
      cell->setText(OnScreen(text));
    }
  }
}

QString TStringGrid::ShownText(int col, int row) const {
  if (row == 0) {
    const QTableWidgetItem* h = horizontalHeaderItem(col);
    return h ? h->text() : QString();
  }
  const QTableWidgetItem* cell = item(row - 1, col);
  return cell ? cell->text() : QString();
}
