// A cell too narrow for its text shows the whole text as a tool tip, above the cell's own
// tip when it has one; a cell with room shows only its own.
#pragma once

#include <QAbstractItemView>
#include <QObject>
#include <QString>

class TCutCellTips : public QObject {
 public:
  explicit TCutCellTips(QAbstractItemView* view);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The whole text of the cell at `index` when its column cuts it, and its own tip.
  QString TipFor(const QModelIndex& index) const;

  QAbstractItemView* view_;
};
