// Tool tips as a user brings them up: the pointer pausing over a cell of a list or grid, or
// over a point of any widget.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

// The tip that a pause over `point` of `widget` shows; empty for none.
inline QString ToolTipAt(QWidget& widget, QPoint point) {
  // A tip fades out only after a while; the next pause must not find the last one.
  const auto dismiss = [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->inherits("QTipLabel")) delete w;
    }
  };
  dismiss();
  QHelpEvent pause(QEvent::ToolTip, point, widget.mapToGlobal(point));
  QApplication::sendEvent(&widget, &pause);
  const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
  dismiss();
  return tip;
}

// The tip that a pause over the cell at (`row`, `column`) of `view` shows; empty for none.
inline QString ToolTipOver(QAbstractItemView& view, int row, int column) {
  const QRect cell = view.visualRect(view.model()->index(row, column));
  return ToolTipAt(*view.viewport(), cell.center());
}
