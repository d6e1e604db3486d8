#include "widgets/CellCopy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

TCellCopy::TCellCopy(QAbstractItemView* view, std::function<QString()> selectedText)
    : QObject(view), selectedText_(std::move(selectedText)) {
  copy_ = new QAction("Copy", view);
  copy_->setObjectName("CopyAction");
  // Shown in the menu only: the key itself is taken in eventFilter, so it reaches the
  // focused view whether or not its window is the active one.
  copy_->setShortcut(QKeySequence::Copy);
  copy_->setShortcutContext(Qt::WidgetShortcut);
  connect(copy_, &QAction::triggered, this, &TCellCopy::Copy);
  view->addAction(copy_);
  view->setContextMenuPolicy(Qt::ActionsContextMenu);
  view->installEventFilter(this);
}

bool TCellCopy::eventFilter(QObject* watched, QEvent* event) {
  const bool isKey = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
  if (!isKey || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    return QObject::eventFilter(watched, event);
  }
  // The view's own Ctrl+C would copy only the current cell.
  event->accept();
  if (event->type() == QEvent::KeyPress) Copy();
  return true;
}

void TCellCopy::Copy() const {
  const QString text = selectedText_();
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}
