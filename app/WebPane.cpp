/*
 * Delays creating the view until the first navigation; a failed engine load leaves view_ null, so
 * the next call retries.
 */
#include "app/WebPane.h"

#include <QVBoxLayout>

#include "app/WebEngine.h"

TWebPane::TWebPane(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void TWebPane::Navigate(const QString& url) {
  if (!view_) {
    view_ = WebEngine().CreateView(this);
    layout()->addWidget(view_);
  }
  WebEngine().Navigate(view_, QUrl(url));
}
