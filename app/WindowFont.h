// The font of both windows: 8 points (11 pixels) of a plain sans-serif face.
#pragma once

#include <QFont>

inline QFont WindowFont() {
  // Liberation Sans has the metrics of the fonts the layout was designed with.
  QFont font;
  font.setFamilies({"MS Sans Serif", "Liberation Sans", "Arial"});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}
