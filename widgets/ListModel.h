// The rows of a TListView as a table model: each row keeps the bytes it was given and turns
// them into screen text only when the view asks for a cell, so adding, showing and selecting
// rows cost what the rows on screen cost, not what the whole list holds.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <string>
#include <vector>

#include "feeds/ListRow.h"

class TListModel : public QAbstractTableModel {
 public:
  TListModel(int columns, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int Count() const { return static_cast<int>(rows_.size()); }
  const TListRow& Row(int index) const { return rows_[static_cast<std::size_t>(index)].row; }
  void Append(std::vector<TListRow> rows);
  void Clear();
  void SetCaptions(const QStringList& captions);
  const QStringList& Captions() const { return captions_; }
  // Whether row 0 is a heading row, which cannot be selected.
  void SetHeadingRow(bool heading);
  // A value of the cell besides its row's bytes: the text of a column after the row's own
  // cells, or any other role; an invalid value removes it.
  void SetCellData(int row, int column, int role, const QVariant& value);
  // How many cells the row holds: its own, and up to the last column that has a value of
  // the window's.
  int CellCount(int row) const;
  // The rows whose cells in `column` are the longest, at most `count` of them: a cell's
  // width on screen follows its length closely, so only these need measuring. One pass over
  // the rows' lengths, without turning any into text.
  std::vector<int> LongestCells(int column, std::size_t count) const;
  // The rows in the order of `order` (indexes into the rows as they are); persistent
  // indexes, the selection's among them, follow their rows.
  void Reorder(const std::vector<std::size_t>& order);

 private:
  struct TExtra {
    int column;
    int role;
    QVariant value;
  };
  struct TEntry {
    TListRow row;
    std::vector<TExtra> extras;  // a few at most: a linear search is the quickest
  };
  QVariant Extra(const TEntry& entry, int column, int role) const;

  std::vector<TEntry> rows_;
  QStringList captions_;
  bool headingRow_ = false;
};
