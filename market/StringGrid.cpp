/*
 * Shows a TGrid in a Qt table, with grid row 0 as the horizontal header and grid row r as table
 * row r - 1. Show fills the items and drops the sort mark; SortBy then moves texts between cells
 * of the widget only, so the grid's own order comes back with the next Show. Copying and CSV
 * export read the texts back from the widget. Dragging a row's line runs across the three mouse
 * handlers, which share resizedRow_, pressY_ and pressHeight_.
 */
#include "market/StringGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "text/Csv.h"
#include "text/SortKey.h"
#include "text/TextEncoding.h"
#include "widgets/ActionGuard.h"
#include "widgets/CellCopy.h"
#include "widgets/CutCellTips.h"
#include "widgets/SaveAs.h"
#include "widgets/WindowFont.h"

namespace {

// The designed row height at the designed font; other fonts add their growth.
constexpr int kRowHeight = 15;
constexpr int kColWidth = 65;
// A fitted column takes at most this share of the view's width.
constexpr int kWidestColumnShare = 3;
// Also the least height a row can be dragged to in mouseMoveEvent.
constexpr int kMinSection = 10;
// How near the line under a row the pointer must be to take hold of it.
constexpr int kLineGrip = 2;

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
    header->setMinimumSectionSize(kMinSection);
  }
  horizontalHeader()->setDefaultSectionSize(kColWidth);
  // The fixed row reads like the cells below it, from the left edge.
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // This sets the header's height and the default height that rows added by Show will take.
  FitRowsToFont();
  // The pointer turns into a divider grip over the line under a row.
  viewport()->setMouseTracking(true);
  new TCellCopy(this, [this] { return SelectedText(); });
  new TCutCellTips(this);
  // A click on a header sorts instead of selecting the column.
  disconnect(horizontalHeader(), &QHeaderView::sectionPressed, this, nullptr);
  disconnect(horizontalHeader(), &QHeaderView::sectionEntered, this, nullptr);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  // The first click on a column sorts ascending because sortColumn_ differs, the second finds the
  // same column ascending and turns it round, and a third goes back to ascending.
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int col) { SortBy(col, col == sortColumn_ && !sortDescending_); });
  auto* save = new QAction("Save as CSV…", this);
  save->setObjectName("SaveCsvAction");
  // Shown in the menu only: the key itself is taken in event(), as Copy's is.
  save->setShortcut(QKeySequence::Save);
  save->setShortcutContext(Qt::WidgetShortcut);
  connect(save, &QAction::triggered, this, Guarded([this] { SaveAsCsv(); }));
  addAction(save);
  Show(TGrid());
}

void TStringGrid::Show(const TGrid& grid) {
  // No column matches -1, so the next header click sorts ascending whatever sortDescending_ still
  // holds.
  sortColumn_ = -1;
  horizontalHeader()->setSortIndicatorShown(false);
  // A grid of 11 rows needs 10 table rows. Rows that remain keep their items, so the loop below
  // must also clear old texts.
  setRowCount(grid.RowCount() - 1);
  QStringList header;
  for (int c = 0; c < grid.ColCount(); ++c) header << OnScreen(grid.Cells(c, 0));
  setHorizontalHeaderLabels(header);
  for (int r = 1; r < grid.RowCount(); ++r) {
    for (int c = 0; c < grid.ColCount(); ++c) {
      const std::string& text = grid.Cells(c, r);
      QTableWidgetItem* cell = item(r - 1, c);
      if (text.empty()) {
        // A missing item already reads as empty, so only an existing one needs clearing.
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
  FitColumnsToContents();
}

void TStringGrid::FitColumnsToContents() {
  const int widest = viewport()->width() / kWidestColumnShare;
  for (int c = 0; c < columnCount(); ++c) {
    // A column without text, heading included, needs only its margins, far less than the
    // least width: measuring it would lay out every row for nothing.
    if (!HasText(c)) {
      setColumnWidth(c, kColWidth);
      continue;
    }
    const int contents = std::max(sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c));
    // In a view 900 pixels wide the cap is 300: contents of 400 get 300, contents of 120 get 120
    // and contents of 40 get 65. The least width is applied last, so it wins in a view so narrow
    // that the cap falls below it.
    setColumnWidth(c, std::max(kColWidth, std::min(widest, contents)));
  }
}

void TStringGrid::FitRowsToFont() {
  const int height = kRowHeight + HeightGrowth(font());
  // The header's own font decides the size of its sections; it follows the grid's.
  horizontalHeader()->setFont(font());
  horizontalHeader()->setFixedHeight(height);
  // The default serves rows added later and the loop those already there, so a font change also
  // replaces heights the user dragged.
  verticalHeader()->setDefaultSectionSize(height);
  for (int r = 0; r < rowCount(); ++r) setRowHeight(r, height);
  // Makes room above the viewport for the header's new height.
  updateGeometries();
}

void TStringGrid::changeEvent(QEvent* event) {
  QTableWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitRowsToFont();
}

// A missing item reads the same as an empty one, which lets Show leave blank cells without items.
QString TStringGrid::ShownText(int col, int row) const {
  if (row == 0) {
    const QTableWidgetItem* h = horizontalHeaderItem(col);
    return h ? h->text() : QString();
  }
  const QTableWidgetItem* cell = item(row - 1, col);
  return cell ? cell->text() : QString();
}

bool TStringGrid::HasText(int col) const {
  // The bound includes rowCount(), because ShownText counts the header as row 0 and the last table
  // row as rowCount().
  for (int row = 0; row <= rowCount(); ++row) {
    if (!ShownText(col, row).isEmpty()) return true;
  }
  return false;
}

QString TStringGrid::CellText(int row, int col) const {
  const QTableWidgetItem* cell = item(row, col);
  return cell ? cell->text() : QString();
}

// Finds the run of headed columns around `col`, copies its texts row by row and writes them back
// in sorted order. With headings in columns 0 to 2 and none in column 3, a click on column 1 sorts
// columns 0 to 2 together and leaves everything from column 3 on in place.
void TStringGrid::SortBy(int col, bool descending) {
  const auto headed = [this](int c) {
    const QTableWidgetItem* h = horizontalHeaderItem(c);
    // The range check also stops the two loops below at the table's edges.
    return c >= 0 && c < columnCount() && h && !h->text().isEmpty();
  };
  if (!headed(col)) return;
  sortColumn_ = col;
  sortDescending_ = descending;
  horizontalHeader()->setSortIndicatorShown(true);
  horizontalHeader()->setSortIndicator(col, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  int first = col;
  int last = col;
  while (headed(first - 1)) --first;
  while (headed(last + 1)) ++last;
  int rows = 0;
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = first; c <= last; ++c) {
      // Blank rows between filled ones take part in the sort; those below the last filled row do
      // not.
      if (!CellText(r, c).isEmpty()) rows = r + 1;
    }
  }
  std::vector<std::string> keys;
  std::vector<QStringList> texts;
  for (int r = 0; r < rows; ++r) {
    keys.push_back(CellText(r, col).toStdString());
    QStringList line;
    for (int c = first; c <= last; ++c) line << CellText(r, c);
    texts.push_back(line);
  }
  // The texts were copied first because writing in place would overwrite rows still to be read.
  // Each entry names the old row to take: with {2, 0, 1} the top row gets the texts of old row 2.
  const std::vector<std::size_t> order = SortedOrder(keys, descending);
  for (int r = 0; r < rows; ++r) {
    const QStringList& line = texts[order[static_cast<std::size_t>(r)]];
    for (int c = first; c <= last; ++c) {
      const QString& text = line[c - first];
      QTableWidgetItem* cell = item(r, c);
      if (!cell && text.isEmpty()) continue;
      if (!cell) {
        cell = new QTableWidgetItem;
        setItem(r, c, cell);
      }
      cell->setText(text);
    }
  }
}

QString TStringGrid::SelectedText() const {
  // Selection takes whole rows; the empty columns at their ends are left out.
  std::set<int> rows;
  // The selection gives an index for each cell; the set reduces them to one entry a row, in
  // ascending order.
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.insert(index.row());
  int lastCol = -1;
  for (int r : rows) {
    // Each row is searched only down to the best column so far, so lastCol can only grow. It stays
    // -1 when no selected row holds text.
    for (int c = columnCount() - 1; c > lastCol; --c) {
      const QTableWidgetItem* cell = item(r, c);
      if (cell && !cell->text().isEmpty()) lastCol = c;
    }
  }
  QStringList lines;
  for (int r : rows) {
    QStringList cells;
    for (int c = 0; c <= lastCol; ++c) {
      const QTableWidgetItem* cell = item(r, c);
      cells << (cell ? cell->text() : QString());
    }
    lines << cells.join('\t');
  }
  return lastCol < 0 ? QString() : lines.join('\n');
}

std::vector<std::vector<std::string>> TStringGrid::ShownRows() const {
  const QHeaderView* cols = horizontalHeader();
  const QHeaderView* rows = verticalHeader();
  std::vector<std::vector<std::string>> shown;
  std::size_t width = 0;
  std::size_t height = 0;
  // Row -1 stands for the header, which is not a section of the vertical header and so is not
  // mapped through it.
  for (int r = -1; r < rowCount(); ++r) {
    std::vector<std::string>& line = shown.emplace_back();
    for (int c = 0; c < columnCount(); ++c) {
      const int col = cols->logicalIndex(c);
      const QString text = r < 0 ? ShownText(col, 0) : ShownText(col, rows->logicalIndex(r) + 1);
      line.push_back(text.toStdString());
      if (!text.isEmpty()) {
        // The sizes already include the current cell and row, so they serve directly as lengths
        // for the trimming below.
        width = std::max(width, line.size());
        height = shown.size();
      }
    }
  }
  // Drops the empty rows at the end and gives every line the same width; a table without text
  // yields an empty list.
  shown.resize(height);
  for (std::vector<std::string>& line : shown) line.resize(width);
  return shown;
}

void TStringGrid::SaveAsCsv() {
  const QString path = AskSavePath(this, "Save as CSV…", exportName_, "CSV files (*.csv)");
  if (path.isEmpty()) return;
  SaveFileBytes(path, QByteArray::fromStdString(CsvText(ShownRows())));
}

// Qt offers a key as ShortcutOverride first, and accepting that makes it arrive as an ordinary
// KeyPress. Saving only on the KeyPress keeps one stroke from asking for a path twice.
bool TStringGrid::event(QEvent* event) {
  const bool isKey = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
  if (isKey && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Save)) {
    event->accept();
    if (event->type() == QEvent::KeyPress) RunAction([this] { SaveAsCsv(); });
    return true;
  }
  return QTableWidget::event(event);
}

int TStringGrid::RowLineAt(int y) const {
  // The header row's line is the viewport's top edge, wherever the rows below are scrolled.
  if (y >= 0 && y <= kLineGrip) return 0;
  // The pointer may be just above or just below a line, so both neighbours are tried. If table row
  // 3 spans 60 to 75, y = 76 probes 74 and finds that row; its line at 75 is one pixel away, and
  // the result is 4 because the header counts as 0.
  for (int row : {rowAt(y - kLineGrip), rowAt(y + kLineGrip)}) {
    if (row < 0) continue;
    const int line = rowViewportPosition(row) + rowHeight(row);
    if (std::abs(y - line) <= kLineGrip) return row + 1;
  }
  return -1;
}

int TStringGrid::RowHeight(int row) const {
  return row == 0 ? horizontalHeader()->height() : rowHeight(row - 1);
}

void TStringGrid::SetRowHeight(int row, int height) {
  if (row > 0) {
    setRowHeight(row - 1, height);
    return;
  }
  horizontalHeader()->setFixedHeight(height);
  updateGeometries();
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
  const int row = RowLineAt(event->position().toPoint().y());
  if (event->button() == Qt::LeftButton && row >= 0) {
    resizedRow_ = row;
    // Taken in screen coordinates, because resizing the header row moves the viewport under the
    // pointer.
    pressY_ = event->globalPosition().toPoint().y();
    // Returning without the base class keeps the press from changing the selection.
    pressHeight_ = RowHeight(row);
    return;
  }
  QTableWidget::mousePressEvent(event);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event) {
  if (resizedRow_ >= 0) {
    const int moved = event->globalPosition().toPoint().y() - pressY_;
    // Measured from the press, not from the last move, so the limit adds no drift: a row of 15
    // shrinks to 10 with the pointer 20 up and is 12 again with it 3 up.
    SetRowHeight(resizedRow_, std::max(kMinSection, pressHeight_ + moved));
    return;
  }
  // While a button is held the cursor shape stays as it was.
  if (event->buttons() == Qt::NoButton) {
    if (RowLineAt(event->position().toPoint().y()) >= 0) {
      viewport()->setCursor(Qt::SplitVCursor);
    } else {
      viewport()->unsetCursor();
    }
  }
  QTableWidget::mouseMoveEvent(event);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (resizedRow_ >= 0) {
    // The base class did not see the press of this drag, so it is not given the release either.
    resizedRow_ = -1;
    return;
  }
  QTableWidget::mouseReleaseEvent(event);
}
