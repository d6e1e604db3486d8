/*
 * Two signals drive this: a changed message is stored under the current tab's index, and a changed
 * tab puts its stored note back. The vector is sized at construction, so a tab added later keeps
 * no note.
 */
#include "app/TabNotes.h"

TTabNotes::TTabNotes(QTabWidget* pages, QStatusBar* bar)
    : QObject(bar), pages_(pages), bar_(bar), notes_(static_cast<std::size_t>(pages->count())) {
  connect(bar, &QStatusBar::messageChanged, this, &TTabNotes::Keep);
  connect(pages, &QTabWidget::currentChanged, this, &TTabNotes::ShowNoteOf);
}

void TTabNotes::Keep(const QString& note) {
  const int tab = pages_->currentIndex();
  if (tab >= 0 && tab < static_cast<int>(notes_.size()))
    notes_[static_cast<std::size_t>(tab)] = note;
}

void TTabNotes::ShowNoteOf(int tab) {
  if (tab < 0 || tab >= static_cast<int>(notes_.size())) return;
  // A copy, since changing the message calls `Keep`, which writes this same element.
  const QString note = notes_[static_cast<std::size_t>(tab)];
  if (note.isEmpty()) {
    bar_->clearMessage();
  } else {
    bar_->showMessage(note);
  }
}
