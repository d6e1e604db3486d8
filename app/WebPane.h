// A browser pane of the "Chart" and "Inet" tabs.
#pragma once

#include <QString>
#include <QWidget>

class TWebPane : public QWidget {
  Q_OBJECT

 public:
  explicit TWebPane(QWidget* parent = nullptr);
  // Starts loading `url` into the pane and returns at once.
  void Navigate(const QString& url);
};
