#include "widgets/CutCellTips.h"

#include <QHelpEvent>
#include <QStyleOptionViewItem>
#include <QToolTip>

TCutCellTips::TCutCellTips(QAbstractItemView* view) : QObject(view), view_(view) {
  view->viewport()->installEventFilter(this);
}

QString TCutCellTips::TipFor(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  const QString own = index.data(Qt::ToolTipRole).toString();
  const QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty()) return own;
  QStyleOptionViewItem option;
  option.initFrom(view_);
  option.rect = view_->visualRect(index);
  // The delegate's wish is the text with the margins the style draws around it, the same
  // measure by which a double click on the column's divider fits the column.
  const int wanted = view_->itemDelegateForIndex(index)->sizeHint(option, index).width();
  if (wanted <= option.rect.width()) return own;
  return own.isEmpty() ? text : text + '\n' + own;
}

bool TCutCellTips::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QObject::eventFilter(watched, event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = view_->indexAt(help->pos());
  const QString tip = TipFor(index);
  if (tip.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(help->globalPos(), tip, view_->viewport(), view_->visualRect(index));
  }
  return true;
}
