#include "widgets/DeferredWidget.h"

#include <QVBoxLayout>
#include <utility>

#include "widgets/ActionGuard.h"

TDeferredWidget::TDeferredWidget(std::function<QWidget*()> make, QWidget* parent)
    : QWidget(parent), make_(std::move(make)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

QWidget* TDeferredWidget::Widget() {
  if (widget_) return widget_;
  // Kept until it has made the control, so that a failed build can be tried again.
  widget_ = make_();
  make_ = {};
  // Set as its own, so that no font of its class shows through (widgets/WindowFont.h).
  widget_->setFont(font());
  for (QWidget* control : widget_->findChildren<QWidget*>()) control->setFont(font());
  layout()->addWidget(widget_);
  // A child added to a shown widget stays hidden until it is shown itself.
  if (isVisible()) widget_->show();
  return widget_;
}

void TDeferredWidget::showEvent(QShowEvent* event) {
  // Shown by Qt, not by an action: a control that cannot be built is told here.
  RunAction([this] { Widget(); });
  QWidget::showEvent(event);
}
