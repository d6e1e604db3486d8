#include "widgets/RowColours.h"

#include <algorithm>
#include <cmath>

namespace {

// Text that reaches this ratio against its background reads comfortably at small sizes.
constexpr double kReadableContrast = 4.5;

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb colour) {
  return 0.2126 * Linear(qRed(colour)) + 0.7152 * Linear(qGreen(colour)) +
         0.0722 * Linear(qBlue(colour));
}

}  // namespace

double ContrastRatio(QRgb a, QRgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void PaintCreamRow(int index, QStyleOptionViewItem& canvas) {
  if (index % 2 != 0) return;
  canvas.backgroundBrush = QBrush(QColor(clCream));
  // Disabled text keeps its faded colour: it is meant to read as switched off.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    const QColor text = canvas.palette.color(group, QPalette::Text);
    if (ContrastRatio(text.rgb(), clCream) < kReadableContrast) {
      canvas.palette.setColor(group, QPalette::Text, Qt::black);
    }
  }
}
