// The font of both windows: 8 points (11 pixels) of a plain sans-serif face, on every
// control whatever fonts a desktop theme gives to single classes of controls.
#pragma once

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QWidget>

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
  // Every property counts as set, so that no weight or style of a theme's class font
  // shows through in the controls that inherit it.
  font.setResolveMask(QFont::AllPropertiesResolved);
  return font;
}

// The font of the application and of the classes a platform theme may give fonts of
// their own; the windows of their own among them (menus, tool tips, message boxes) do
// not inherit a font from the window they belong to.
inline void UseWindowFontEverywhere() {
  const QFont font = WindowFont();
  QApplication::setFont(font);
  for (const char* className :
       {"QMenu", "QMenuItem", "QMessageBox", "QLabel", "QTipLabel", "QStatusBar", "QPushButton",
        "QAbstractItemView", "QListView", "QHeaderView", "QComboMenuItem", "QComboLineEdit"}) {
    QApplication::setFont(font, className);
  }
}

// Gives `window` and every control in it the window font, whatever class fonts were set
// after start-up. Each control gets it as its own: a font a control inherits loses to the
// font of its class wherever one of its parents merely inherits the window font too.
inline void UseWindowFont(QWidget& window) {
  const QFont font = WindowFont();
  window.setFont(font);
  for (QWidget* control : window.findChildren<QWidget*>()) control->setFont(font);
}
