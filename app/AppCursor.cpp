/*
 * Keeps at most one entry of ours on Qt's stack of override cursors, however often either call
 * repeats.
 */
#include "app/AppCursor.h"

#include <QCursor>
#include <QGuiApplication>

void TAppCursor::Hourglass() {
  if (shown_) return;
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  shown_ = true;
}

void TAppCursor::Default() {
  if (!shown_) return;
  QGuiApplication::restoreOverrideCursor();
  shown_ = false;
}
