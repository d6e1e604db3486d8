// A status bar that belongs to the view: each tab keeps the last note the bar showed while
// the tab was in front, and the bar shows it again when the tab comes back to the front.
#pragma once

#include <QObject>
#include <QStatusBar>
#include <QTabWidget>
#include <vector>

class TTabNotes : public QObject {
 public:
  TTabNotes(QTabWidget* pages, QStatusBar* bar);

 private:
  void Keep(const QString& note);
  void ShowNoteOf(int tab);

  QTabWidget* pages_;
  QStatusBar* bar_;
  std::vector<QString> notes_;
};
