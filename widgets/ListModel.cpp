/*
 * Serves rows of raw bytes to a Qt view, with a sparse list of extra values beside each row.
 * data() takes a row's own cells first and turns to the extras for later columns and for most
 * other roles. Extras live inside their row's entry, so they move with it in Reorder and go with
 * it in Clear. Each change is announced through the signals Qt's model contract asks for, which
 * keeps attached views and selections in step.
 */
#include "widgets/ListModel.h"

#include <algorithm>
#include <optional>

#include "text/TextEncoding.h"
#include "widgets/ImpactMark.h"

namespace {

// Qt drops a byte order mark at the start of UTF-8; any other valid UTF-8 comes back from
// the text byte for byte.
QString CellText(const std::string& bytes) {
  // Bytes that are not valid UTF-8, or that start with the mark, go through ScreenText instead of
  // straight to Qt.
  const bool keeps = IsValidUtf8(bytes) && bytes.rfind("\xEF\xBB\xBF", 0) != 0;
  return QString::fromStdString(keeps ? bytes : ScreenText(bytes));
}

}  // namespace

TListModel::TListModel(int columns, QObject* parent) : QAbstractTableModel(parent) {
  // The number of captions is the column count, so blank captions give the model its columns
  // before any text is set.
  captions_.resize(columns);
}

int TListModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent is a cell, and cells have no children.
  return parent.isValid() ? 0 : Count();
}

int TListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(captions_.size());
}

// The first match is enough, because SetCellData keeps at most one entry per column and role.
QVariant TListModel::Extra(const TEntry& entry, int column, int role) const {
  for (const TExtra& extra : entry.extras) {
    if (extra.column == column && extra.role == role) return extra.value;
  }
  return {};
}

QVariant TListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  const TEntry& entry = rows_[static_cast<std::size_t>(index.row())];
  const TListRow& row = entry.row;
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole: {
      if (column == 0) return CellText(row.caption);
      // Column 0 has already returned, so this cannot wrap below zero: column 3 reads subItems[2].
      const auto sub = static_cast<std::size_t>(column - 1);
      if (sub < row.subItems.size()) return CellText(row.subItems[sub]);
      return Extra(entry, column, role);
    }
    // Decoration and tool tip come from the row's impact alone; extras stored under these two
    // roles are not read.
    case Qt::DecorationRole:
      if (column == 0) {
        if (const std::optional<QColor> colour = ImpactColour(row.impact)) return *colour;
      }
      return {};
    case Qt::ToolTipRole:
      // The row's tip names its impact, over whichever cell the pointer rests.
      return row.impact.empty() ? QVariant()
                                : QVariant(QString::fromStdString(ScreenText(row.impact)));
    default:
      return Extra(entry, column, role);
  }
}

QVariant TListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= captions_.size()) return {};
  return captions_[section];
}

Qt::ItemFlags TListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (headingRow_ && index.row() == 0) return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TListModel::Append(std::vector<TListRow> rows) {
  if (rows.empty()) return;
  // Qt wants the last new row inclusive: 3 rows added to 5 are announced as 5 to 7. An empty batch
  // has returned above, as its last row would come before its first.
  beginInsertRows({}, Count(), Count() + static_cast<int>(rows.size()) - 1);
  rows_.reserve(rows_.size() + rows.size());
  for (TListRow& row : rows) rows_.push_back({std::move(row), {}});
  endInsertRows();
}

// The captions stay, so the emptied list keeps its columns.
void TListModel::Clear() {
  beginResetModel();
  rows_.clear();
  headingRow_ = false;
  endResetModel();
}

void TListModel::SetCaptions(const QStringList& captions) {
  QStringList shown = captions;
  // A list keeps its columns: fewer captions leave the others blank.
  while (shown.size() < captions_.size()) shown << QString();
  // Going from 3 captions to 5 announces columns 3 and 4 as new. Columns are never removed, since
  // a shorter list was padded above.
  if (shown.size() > captions_.size()) {
    beginInsertColumns({}, static_cast<int>(captions_.size()), static_cast<int>(shown.size()) - 1);
    captions_ = shown;
    endInsertColumns();
    return;
  }
  captions_ = shown;
  emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(captions_.size()) - 1);
}

void TListModel::SetHeadingRow(bool heading) {
  headingRow_ = heading;
  if (Count() > 0) emit dataChanged(index(0, 0), index(0, columnCount() - 1));
}

// Adds, replaces or erases the single extra for this column and role. Setting an equal value sends
// no signal.
void TListModel::SetCellData(int row, int column, int role, const QVariant& value) {
  if (row < 0 || row >= Count()) return;
  std::vector<TExtra>& extras = rows_[static_cast<std::size_t>(row)].extras;
  bool changed = false;
  auto it = extras.begin();
  for (; it != extras.end(); ++it) {
    if (it->column == column && it->role == role) break;
  }
  if (it != extras.end()) {
    // Compared before the entry is overwritten or erased. Stored values are valid, so a removal
    // counts as a change.
    changed = it->value != value;
    if (!value.isValid()) {
      extras.erase(it);
    } else {
      it->value = value;
    }
  } else if (value.isValid()) {
    extras.push_back({column, role, value});
    changed = true;
  }
  if (changed) emit dataChanged(index(row, column), index(row, column), {role});
}

int TListModel::CellCount(int row) const {
  const TEntry& entry = rows_[static_cast<std::size_t>(row)];
  // The caption is the one added. Two sub-items give 3 cells; an extra of any role in column 5
  // raises that to 6. The row must exist, as it is not checked.
  int count = static_cast<int>(entry.row.subItems.size()) + 1;
  for (const TExtra& extra : entry.extras) count = std::max(count, extra.column + 1);
  return count;
}

std::vector<int> TListModel::LongestCells(int column, std::size_t count) const {
  std::vector<std::pair<std::size_t, int>> lengths;
  lengths.reserve(rows_.size());
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const TListRow& row = rows_[r].row;
    const auto sub = static_cast<std::size_t>(column - 1);
    std::size_t length = 0;
    if (column == 0) {
      length = row.caption.size();
    } else if (sub < row.subItems.size()) {
      length = row.subItems[sub].size();
    } else {
      // Own cells are measured in bytes, extras in UTF-16 units; the length only picks candidates,
      // so it need not be exact.
      length = static_cast<std::size_t>(Extra(rows_[r], column, Qt::DisplayRole).toString().size());
    }
    lengths.emplace_back(length, static_cast<int>(r));
  }
  const std::size_t kept = std::min(count, lengths.size());
  // Only puts the `kept` longest in front, in no particular order, which is cheaper than a full
  // sort. With 10 rows and a count of 64 all 10 are kept and the call has nothing to do.
  std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(kept),
                   lengths.end(), std::greater<>());
  std::vector<int> rows;
  rows.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) rows.push_back(lengths[i].second);
  return rows;
}

// `order` must name each row exactly once: rows are moved out of the old vector, and any index
// left out would lose its row.
void TListModel::Reorder(const std::vector<std::size_t>& order) {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<int> newRow(rows_.size());
  std::vector<TEntry> sorted;
  sorted.reserve(rows_.size());
  for (const std::size_t i : order) {
    // The inverse of `order`: {2, 0, 1} puts old row 2 first, so newRow becomes {1, 2, 0}.
    newRow[i] = static_cast<int>(sorted.size());
    sorted.push_back(std::move(rows_[i]));
  }
  rows_ = std::move(sorted);
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& old : before) {
    after << index(newRow[static_cast<std::size_t>(old.row())], old.column());
  }
  // Must come between the two layout signals, after the rows have moved, or the selection would
  // stay on the old row numbers.
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
