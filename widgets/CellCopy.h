// Copying what a list or grid shows: Ctrl+C and a context menu with "Copy".
#pragma once

#include <QAbstractItemView>
#include <QAction>
#include <QObject>
#include <QString>
#include <functional>

class TCellCopy : public QObject {
 public:
  // Both ways put `selectedText()` on the clipboard; nothing when it is empty.
  TCellCopy(QAbstractItemView* view, std::function<QString()> selectedText);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Copy() const;

  QAction* copy_;
  std::function<QString()> selectedText_;
};
