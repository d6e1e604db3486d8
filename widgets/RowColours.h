// The colouring that every other row of the program's lists shares.
#pragma once

#include <QBrush>
#include <QColor>
#include <QStyleOptionViewItem>

inline constexpr QRgb clCream = qRgb(255, 251, 240);

// How far apart two colours are to the eye, from 1 (the same) to 21 (black on white),
// as the usual accessibility guidelines compute it from their relative luminance.
double ContrastRatio(QRgb a, QRgb b);

// Even rows (the first, the third, ...) get the cream background and a text colour that
// reads on it whatever the desktop's palette: the palette's own where that is dark enough,
// else black. Odd rows keep the list's own colours.
void PaintCreamRow(int index, QStyleOptionViewItem& canvas);
