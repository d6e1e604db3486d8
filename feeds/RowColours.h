// The colouring that every other row of the program's lists shares.
#pragma once

#include <QBrush>
#include <QColor>
#include <QStyleOptionViewItem>

inline constexpr QRgb clCream = qRgb(255, 251, 240);

// Even rows (the first, the third, ...) get the cream background; odd rows keep the
// list's own colours, and the text of every row keeps the list's normal text colour.
inline void PaintCreamRow(int index, QStyleOptionViewItem& canvas) {
  if (index % 2 == 0) canvas.backgroundBrush = QBrush(QColor(clCream));
}
