/*
 * Joins a QTreeView to a TListModel and adds sorting, column fitting, copying and a heading row.
 * Cells are read back through the model, so copying, and sorting without a sort text, use the text
 * on screen. Sorting really moves the model's rows, so a row index taken before a sort or Clear
 * may name another row afterwards. To refill the list and keep the user's place, take View before
 * Clear and call RestoreView after AddRows. The heading flag is held both here, for drawing, and
 * in the model, for selection, and both copies must change together.
 */
#include "widgets/ListView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "text/SortKey.h"
#include "widgets/CellCopy.h"
#include "widgets/CutCellTips.h"
#include "widgets/ListModel.h"

namespace {

// The impact mark is a small square before the first cell's text.
constexpr int kMarkSize = 9;
// A fitted column takes at most this share of the view's width.
constexpr int kWidestColumnShare = 3;
// How many of a column's longest cells a fit measures: enough that a short text in wide
// letters or behind an impact mark still counts.
constexpr std::size_t kFitCandidates = 64;

// Applies the heading's bold font or the window's own drawing options. QStyledItemDelegate calls
// initStyleOption for size hints as well as for painting, so OnCustomDrawItem also runs while
// columns are measured.
class TCustomDrawDelegate : public QStyledItemDelegate {
 public:
  explicit TCustomDrawDelegate(TListView* list) : QStyledItemDelegate(list), list_(list) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    // Comes first, since it fills the option from the model and would overwrite changes made
    // earlier.
    QStyledItemDelegate::initStyleOption(option, index);
    if (list_->IsHeadingRow(index.row())) {
      option->font.setBold(true);
      return;
    }
    if (list_->OnCustomDrawItem) list_->OnCustomDrawItem(index.row(), *option);
  }

 private:
  TListView* list_;
};

}  // namespace

TListView::TListView(const std::vector<std::pair<QString, int>>& columns, QWidget* parent)
    : QTreeView(parent), model_(new TListModel(static_cast<int>(columns.size()), this)) {
  // Must precede the column widths and the selection connection below: it gives the header its
  // sections and the view its selection model.
  setModel(model_);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Sorting is done by SortBy on a header click, not by Qt calling the model's sort().
  setSortingEnabled(false);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::Interactive);
  QStringList captions;
  for (const auto& column : columns) captions << column.first;
  model_->SetCaptions(captions);
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    designedWidths_.push_back(columns[static_cast<std::size_t>(c)].second);
    setColumnWidth(c, designedWidths_.back());
  }
  header()->setSectionsClickable(true);
  header()->setSortIndicatorShown(false);
  connect(header(), &QHeaderView::sectionClicked, this, &TListView::HeaderClicked);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TListView::itemSelectionChanged);
  // The model gives the impact mark as a plain colour, which the delegate paints as a square of
  // the icon size.
  setIconSize(QSize(kMarkSize, kMarkSize));
  setItemDelegate(new TCustomDrawDelegate(this));
  // Both helpers take the view as their QObject parent, which deletes them with it.
  new TCellCopy(this, [this] { return SelectedText(); });
  new TCutCellTips(this);
}

int TListView::Count() const { return model_->Count(); }

int TListView::columnCount() const { return model_->columnCount(); }

void TListView::AddRows(std::vector<TListRow> rows) { model_->Append(std::move(rows)); }

void TListView::Clear() {
  model_->Clear();
  headingRow_ = false;
  // Hides the sort indicator, so the next header click starts ascending. keepFirstRow_ is left as
  // it was.
  SortBy(-1, false);
}

void TListView::HeaderClicked(int column) {
  // The first click on a column sorts ascending, the second descending, the third ascending again;
  // a click on another column starts ascending.
  SortBy(column, column == sortColumn_ && !sortDescending_);
}

void TListView::SortBy(int column, bool descending) {
  sortColumn_ = column;
  sortDescending_ = descending;
  header()->setSortIndicatorShown(column >= 0);
  if (column < 0) return;
  header()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  // Only keepFirstRow_ holds row 0 in place here; headingRow_ is not consulted.
  const int first = keepFirstRow_ && Count() > 0 ? 1 : 0;
  if (Count() - first < 2) return;
  std::vector<std::string> cells;
  cells.reserve(static_cast<std::size_t>(Count() - first));
  for (int i = first; i < Count(); ++i) {
    const QVariant sortText = CellData(i, column, kSortRole);
    // A valid sort text wins even when it is empty; only a cell without one sorts by its shown
    // text.
    cells.push_back((sortText.isValid() ? sortText.toString() : Text(i, column)).toStdString());
  }
  std::vector<std::size_t> order;
  order.reserve(static_cast<std::size_t>(Count()));
  if (first == 1) order.push_back(0);
  // SortedOrder counts from the first sorted row, so its indexes are shifted back. With 4 rows and
  // the first one kept, a result of {2, 0, 1} gives the order {0, 3, 1, 2}.
  for (const std::size_t i : SortedOrder(cells, descending)) order.push_back(i + first);
  model_->Reorder(order);
}

TListView::TView TListView::View() const {
  TView view{sortColumn_, sortDescending_, std::nullopt, verticalScrollBar()->value()};
  // Keeps a copy of the row, not its index, since the index means nothing once the list is
  // refilled.
  if (const int selected = Selected(); selected >= 0) view.selected = Row(selected);
  return view;
}

// Sorting comes first, so that among several matching rows the topmost one in sorted order is
// selected. With no match the selection is left alone.
void TListView::RestoreView(const TView& view,
                            const std::function<bool(const TListRow&, const TListRow&)>& same) {
  if (view.sortColumn >= 0) SortBy(view.sortColumn, view.descending);
  if (view.selected) {
    for (int i = 0; i < Count(); ++i) {
      if (same(RowAt(i), *view.selected)) {
        Select(i);
        break;
      }
    }
  }
  // Comes last, because making a row current in Select can scroll the view to it.
  verticalScrollBar()->setValue(view.scrolled);
}

const TListRow& TListView::RowAt(int index) const { return model_->Row(index); }

TListRow TListView::Row(int index) const {
  // Unlike RowAt, which needs a valid index, this gives an empty row for −1, so the result of
  // Selected() can be passed straight in.
  return index >= 0 && index < Count() ? model_->Row(index) : TListRow();
}

std::vector<TListRow> TListView::Rows() const {
  std::vector<TListRow> rows;
  rows.reserve(static_cast<std::size_t>(Count()));
  for (int i = 0; i < Count(); ++i) rows.push_back(RowAt(i));
  return rows;
}

QString TListView::Text(int index, int column) const {
  return model_->index(index, column).data().toString();
}

void TListView::SetCellData(int index, int column, int role, const QVariant& value) {
  model_->SetCellData(index, column, role, value);
}

QVariant TListView::CellData(int index, int column, int role) const {
  return model_->index(index, column).data(role);
}

void TListView::SetHeadings(const std::vector<std::string>& captions) {
  QStringList labels;
  for (const std::string& caption : captions) labels << QString::fromStdString(caption);
  model_->SetCaptions(labels);
}

QStringList TListView::Headings() const { return model_->Captions(); }

void TListView::SetHeadingRow(bool heading) {
  headingRow_ = heading;
  model_->SetHeadingRow(heading);
  if (heading && Count() > 0) {
    // Barring row 0 from selection in the model does not clear a selection it already has, so that
    // is done here.
    selectionModel()->select(model_->index(0, 0),
                             QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  }
}

void TListView::FitColumnsToContents() {
  const int widest = viewport()->width() / kWidestColumnShare;
  for (int c = 0; c < columnCount(); ++c) {
    // Columns that SetHeadings added beyond the constructor's have no designed width and count as
    // 0.
    const int designed = c < static_cast<int>(designedWidths_.size())
                             ? designedWidths_[static_cast<std::size_t>(c)]
                             : 0;
    const int contents = std::max(sizeHintForColumn(c), header()->sectionSizeHint(c));
    // In a view 600 wide the limit is 200: contents of 250 get 200, contents of 50 in a column
    // designed at 80 get 80, and a column designed at 220 keeps 220.
    setColumnWidth(c, std::max(designed, std::min(widest, contents)));
  }
}

int TListView::sizeHintForColumn(int column) const {
  // Qt's answer for "no hint"; FitColumnsToContents then goes by the caption alone.
  if (Count() == 0) return -1;
  // Makes sure the style and font are in place before anything is measured, even if the list has
  // not been shown yet.
  ensurePolished();
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  std::vector<int> rows = model_->LongestCells(column, kFitCandidates);
  // The heading row is drawn bold, wider than its length says.
  if (headingRow_) rows.push_back(0);
  int width = 0;
  for (const int row : rows) {
    const QModelIndex index = model_->index(row, column);
    width = std::max(width, itemDelegateForIndex(index)->sizeHint(option, index).width());
  }
  return width;
}

int TListView::Selected() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.front().row();
}

void TListView::Select(int index) {
  // An index out of range leaves the current selection as it is.
  if (index < 0 || index >= Count()) return;
  selectionModel()->setCurrentIndex(model_->index(index, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString TListView::SelectedText() const {
  const int selected = Selected();
  if (selected < 0) return {};
  QStringList cells;
  // Goes by the row's own cell count, not the list's columns: a row with 3 cells in a list of 5
  // columns gives two tabs and no trailing ones.
  for (int c = 0; c < model_->CellCount(selected); ++c) cells << Text(selected, c);
  return cells.join('\t');
}

void TListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeView::mouseDoubleClickEvent(event);
  if (OnDblClick) OnDblClick();
}

void TListView::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter on a selected row is consumed even when no handler is set; without a selection it goes
  // on to the tree view.
  if (enter && Selected() >= 0) {
    if (OnDblClick) OnDblClick();
    return;
  }
  QTreeView::keyPressEvent(event);
}

void TListView::changeEvent(QEvent* event) {
  QTreeView::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  for (int c = 0; c < columnCount(); ++c) {
    // Only widens: a column the user made wider than its caption keeps its width, also when the
    // font gets smaller.
    setColumnWidth(c, std::max(columnWidth(c), header()->sectionSizeHint(c)));
  }
}
