// A report-style list: one row per entry, one cell per column, headers shown,
// single selection. Rows keep the bytes they were given; the screen shows them
// as ScreenText. Enter on a selected row acts as a double click; Ctrl+C and the context
// menu copy the selected row; a cut cell shows its whole text as a tool tip; the user may
// widen columns, and a double click on a column's divider fits it to its contents. A click
// on a column's header sorts the rows by that column's values (SortKey), a second click the
// other way; the next Clear shows the rows in the order they are added again. The first row may be
// a heading row: drawn bold with the list's own colours, never selected, so never opened or copied,
// and still row 0 of the rows. The rows live in a TListModel, so that showing a long list costs
// what its rows on screen cost.
#pragma once

#include <QStyleOptionViewItem>
#include <QTreeView>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "feeds/ListRow.h"

class TListModel;

class TListView : public QTreeView {
  Q_OBJECT

 public:
  explicit TListView(const std::vector<std::pair<QString, int>>& columns,
                     QWidget* parent = nullptr);

  int Count() const;
  int columnCount() const;
  void AddRow(const TListRow& row) { AddRows({row}); }
  // Appends the rows in one go; their bytes are moved in, not copied, and turned into text
  // only when a cell is drawn or read.
  void AddRows(std::vector<TListRow> rows);
  const TListRow& RowAt(int index) const;
  TListRow Row(int index) const;
  std::vector<TListRow> Rows() const;
  // The cell's text as shown.
  QString Text(int index, int column) const;
  // Removes every row and forgets the sorting and the heading row.
  void Clear();
  // The captions of the columns, in order.
  void SetHeadings(const std::vector<std::string>& captions);
  QStringList Headings() const;
  // Whether row 0 is a heading row (until the rows are cleared).
  void SetHeadingRow(bool heading);
  bool IsHeadingRow(int index) const { return headingRow_ && index == 0; }
  // Each column as wide as its widest text and caption, at most a third of the view and
  // never narrower than its designed width.
  void FitColumnsToContents();
  // The selected row's index, or −1.
  int Selected() const;
  void Select(int index);
  // The selected row's cells as shown, separated by tabs; empty when no row is selected.
  QString SelectedText() const;

  // A cell whose sort text (this role, a QString) is set sorts by it instead of its text.
  static constexpr int kSortRole = Qt::UserRole + 8;
  // A value the window keeps with a cell: the text (Qt::DisplayRole) of a column after the
  // row's own cells, a sort text, or a role of its own for its drawing.
  void SetCellData(int index, int column, int role, const QVariant& value);
  QVariant CellData(int index, int column, int role) const;

  // Sorts the rows by `column`, the first row staying first when KeepFirstRow is set;
  // a column of −1 only forgets the sorting.
  void SortBy(int column, bool descending);
  int SortColumn() const { return sortColumn_; }
  bool SortDescending() const { return sortDescending_; }
  // What the user made of the list: its sorting, the selected row, how far it is scrolled.
  struct TView {
    int sortColumn = -1;
    bool descending = false;
    std::optional<TListRow> selected;
    int scrolled = 0;
  };
  TView View() const;
  // After new rows: sorts as `view` was sorted, selects the row that `same` finds to be the
  // one selected then, and scrolls back.
  void RestoreView(const TView& view,
                   const std::function<bool(const TListRow&, const TListRow&)>& same);

  // The first row is a heading that stays first whatever the sorting.
  void SetKeepFirstRow(bool keep) { keepFirstRow_ = keep; }

  // Called before a row other than the heading row is drawn, with the row's index and its
  // drawing options; the handler may change the colours. Empty means default drawing.
  std::function<void(int index, QStyleOptionViewItem& canvas)> OnCustomDrawItem;
  // Called on a double click anywhere in the list, rows or empty space.
  std::function<void()> OnDblClick;

 signals:
  // The selection changed, by the user or by the program.
  void itemSelectionChanged();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // After a change of the font every caption still shows whole.
  void changeEvent(QEvent* event) override;
  // The widest of the column's cells as the delegate draws them, measured on the
  // kFitCandidates longest cells only, so that fitting costs the same for any number of rows;
  // used by FitColumnsToContents and by a double click on a column's divider.
  int sizeHintForColumn(int column) const override;

 private:
  void HeaderClicked(int column);

  TListModel* model_;
  int sortColumn_ = -1;
  bool sortDescending_ = false;
  bool keepFirstRow_ = false;
  std::vector<int> designedWidths_;
  bool headingRow_ = false;
};
