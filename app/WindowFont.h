// The font of both windows: 8 points (11 pixels) of a plain sans-serif face.
#pragma once

#include <QFont>
#include <QFontDatabase>

inline QFont WindowFont() {
  // The designed face where it is installed, else Liberation Sans, which has the same
  // metrics as the faces the layout was drawn with. One family only: some controls draw
  // with the first family alone and would get the system's substitute otherwise.
  QFont font;
  for (const char* family : {"MS Sans Serif", "Liberation Sans", "Arial"}) {
    if (QFontDatabase::hasFamily(family)) {
      font.setFamily(family);
      break;
    }
  }
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}
