#include "app/WebPane.h"

TWebPane::TWebPane(QWidget* parent) : QWidget(parent) {}

void TWebPane::Navigate(const QString&) {}
