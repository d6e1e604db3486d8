#include "widgets/ListView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "text/SortKey.h"
#include "text/TextEncoding.h"
#include "widgets/CellCopy.h"
#include "widgets/CutCellTips.h"
#include "widgets/ImpactMark.h"

namespace {

// Only cells whose text does not give their bytes back keep the bytes beside it.
constexpr int kBytesRole = Qt::UserRole;
// What a row knows beyond its cells, kept with its first cell.
constexpr int kImpactRole = Qt::UserRole + 1;
constexpr int kUrlRole = Qt::UserRole + 2;
constexpr int kInstantRole = Qt::UserRole + 3;
// How many cells the row was given: columns after them are the window's own (the panel's "In").
constexpr int kCellsRole = Qt::UserRole + 4;
// The impact mark is a small square before the first cell's text.
constexpr int kMarkSize = 9;
// A fitted column takes at most this share of the view's width.
constexpr int kWidestColumnShare = 3;

// Qt drops a byte order mark at the start of UTF-8; any other valid UTF-8 comes back from
// the text byte for byte.
bool TextKeepsBytes(const std::string& bytes) {
  return IsValidUtf8(bytes) && bytes.rfind("\xEF\xBB\xBF", 0) != 0;
}

class TCustomDrawDelegate : public QStyledItemDelegate {
 public:
  explicit TCustomDrawDelegate(TListView* list) : QStyledItemDelegate(list), list_(list) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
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

void SetCell(QTreeWidgetItem* item, int column, const std::string& bytes) {
  if (TextKeepsBytes(bytes)) {
    item->setText(column, QString::fromStdString(bytes));
    return;
  }
  item->setText(column, QString::fromStdString(ScreenText(bytes)));
  item->setData(column, kBytesRole, QByteArray::fromStdString(bytes));
}

std::string CellBytes(const QTreeWidgetItem* item, int column) {
  const QVariant bytes = item->data(column, kBytesRole);
  return bytes.isValid() ? bytes.toByteArray().toStdString() : item->text(column).toStdString();
}

}  // namespace

TListView::TListView(const std::vector<std::pair<QString, int>>& columns, QWidget* parent)
    : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::Interactive);
  setColumnCount(static_cast<int>(columns.size()));
  QStringList captions;
  for (const auto& column : columns) captions << column.first;
  setHeaderLabels(captions);
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    designedWidths_.push_back(columns[static_cast<std::size_t>(c)].second);
    setColumnWidth(c, designedWidths_.back());
  }
  header()->setSectionsClickable(true);
  header()->setSortIndicatorShown(false);
  connect(header(), &QHeaderView::sectionClicked, this, &TListView::HeaderClicked);
  setIconSize(QSize(kMarkSize, kMarkSize));
  setItemDelegate(new TCustomDrawDelegate(this));
  new TCellCopy(this, [this] { return SelectedText(); });
  new TCutCellTips(this);
}

void TListView::AddRows(const std::vector<TListRow>& rows) {
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  for (const TListRow& row : rows) {
    auto* item = new QTreeWidgetItem;
    SetCell(item, 0, row.caption);
    for (std::size_t i = 0; i < row.subItems.size(); ++i) {
      SetCell(item, static_cast<int>(i) + 1, row.subItems[i]);
    }
    item->setData(0, kCellsRole, static_cast<int>(row.subItems.size()) + 1);
    if (!row.impact.empty()) {
      item->setData(0, kImpactRole, QByteArray::fromStdString(row.impact));
      if (const std::optional<QColor> colour = ImpactColour(row.impact)) {
        item->setData(0, Qt::DecorationRole, *colour);
      }
      // The row's tip names its impact, over whichever cell the pointer rests.
      const QString word = QString::fromStdString(ScreenText(row.impact));
      for (int c = 0; c < item->columnCount(); ++c) item->setToolTip(c, word);
    }
    if (!row.url.empty()) item->setData(0, kUrlRole, QByteArray::fromStdString(row.url));
    if (row.instant) item->setData(0, kInstantRole, QVariant::fromValue<qint64>(*row.instant));
    items.push_back(item);
  }
  addTopLevelItems(items);
}

void TListView::Clear() {
  clear();
  headingRow_ = false;
  SortBy(-1, false);
}

void TListView::HeaderClicked(int column) {
  SortBy(column, column == sortColumn_ && !sortDescending_);
}

void TListView::SortBy(int column, bool descending) {
  sortColumn_ = column;
  sortDescending_ = descending;
  header()->setSortIndicatorShown(column >= 0);
  if (column < 0) return;
  header()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  const int first = keepFirstRow_ && Count() > 0 ? 1 : 0;
  if (Count() - first < 2) return;
  QTreeWidgetItem* current = currentItem();
  const QList<QTreeWidgetItem*> selected = selectedItems();
  QList<QTreeWidgetItem*> items = invisibleRootItem()->takeChildren();
  std::vector<std::string> cells;
  cells.reserve(static_cast<std::size_t>(items.size() - first));
  for (qsizetype i = first; i < items.size(); ++i) {
    const QVariant sortText = items[i]->data(column, kSortRole);
    cells.push_back(
        (sortText.isValid() ? sortText.toString() : items[i]->text(column)).toStdString());
  }
  QList<QTreeWidgetItem*> sorted;
  sorted.reserve(items.size());
  if (first == 1) sorted.push_back(items.front());
  for (const std::size_t i : SortedOrder(cells, descending)) {
    sorted.push_back(items[static_cast<qsizetype>(i) + first]);
  }
  addTopLevelItems(sorted);
  if (current) setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
  for (QTreeWidgetItem* item : selected) item->setSelected(true);
}

TListView::TView TListView::View() const {
  TView view{sortColumn_, sortDescending_, std::nullopt, verticalScrollBar()->value()};
  if (const int selected = Selected(); selected >= 0) view.selected = Row(selected);
  return view;
}

void TListView::RestoreView(const TView& view,
                            const std::function<bool(const TListRow&, const TListRow&)>& same) {
  if (view.sortColumn >= 0) SortBy(view.sortColumn, view.descending);
  if (view.selected) {
    for (int i = 0; i < Count(); ++i) {
      if (same(Row(i), *view.selected)) {
        Select(i);
        break;
      }
    }
  }
  verticalScrollBar()->setValue(view.scrolled);
}

TListRow TListView::Row(int index) const {
  const QTreeWidgetItem* item = topLevelItem(index);
  TListRow row;
  if (!item) return row;
  row.caption = CellBytes(item, 0);
  const int subItems = item->data(0, kCellsRole).toInt() - 1;
  for (int i = 0; i < subItems; ++i) row.subItems.push_back(CellBytes(item, i + 1));
  row.impact = item->data(0, kImpactRole).toByteArray().toStdString();
  row.url = item->data(0, kUrlRole).toByteArray().toStdString();
  if (const QVariant instant = item->data(0, kInstantRole); instant.isValid()) {
    row.instant = instant.toLongLong();
  }
  return row;
}

std::vector<TListRow> TListView::Rows() const {
  std::vector<TListRow> rows;
  rows.reserve(static_cast<std::size_t>(Count()));
  for (int i = 0; i < Count(); ++i) rows.push_back(Row(i));
  return rows;
}

void TListView::SetHeadings(const std::vector<std::string>& captions) {
  QStringList labels;
  for (const std::string& caption : captions) labels << QString::fromStdString(caption);
  setHeaderLabels(labels);
}

QStringList TListView::Headings() const {
  QStringList captions;
  for (int c = 0; c < columnCount(); ++c) captions << headerItem()->text(c);
  return captions;
}

void TListView::SetHeadingRow(bool heading) {
  headingRow_ = heading;
  if (QTreeWidgetItem* first = topLevelItem(0)) {
    first->setFlags(heading ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (heading) first->setSelected(false);
  }
}

void TListView::FitColumnsToContents() {
  const int widest = viewport()->width() / kWidestColumnShare;
  for (int c = 0; c < columnCount(); ++c) {
    const int designed = c < static_cast<int>(designedWidths_.size())
                             ? designedWidths_[static_cast<std::size_t>(c)]
                             : 0;
    const int contents = std::max(sizeHintForColumn(c), header()->sectionSizeHint(c));
    setColumnWidth(c, std::max(designed, std::min(widest, contents)));
  }
}

int TListView::Selected() const {
  const QList<QTreeWidgetItem*> items = selectedItems();
  return items.isEmpty() ? -1 : indexOfTopLevelItem(items.front());
}

void TListView::Select(int index) {
  if (QTreeWidgetItem* item = topLevelItem(index)) {
    setCurrentItem(item);
    item->setSelected(true);
  }
}

QString TListView::SelectedText() const {
  const int selected = Selected();
  if (selected < 0) return {};
  const QTreeWidgetItem* item = topLevelItem(selected);
  QStringList cells;
  for (int c = 0; c < item->columnCount(); ++c) cells << item->text(c);
  return cells.join('\t');
}

void TListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidget::mouseDoubleClickEvent(event);
  if (OnDblClick) OnDblClick();
}

void TListView::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && Selected() >= 0) {
    if (OnDblClick) OnDblClick();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void TListView::changeEvent(QEvent* event) {
  QTreeWidget::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  for (int c = 0; c < columnCount(); ++c) {
    setColumnWidth(c, std::max(columnWidth(c), header()->sectionSizeHint(c)));
  }
}
