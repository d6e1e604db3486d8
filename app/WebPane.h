// A browser pane of the "Chart" and "Inet" tabs: blank until its first
// navigation, which makes the engine's view; later navigations reuse it.
#pragma once

#include <QString>
#include <QWidget>

class TWebPane : public QWidget {
  Q_OBJECT

 public:
  explicit TWebPane(QWidget* parent = nullptr);
  // Starts loading `url` into the pane and returns at once.
  void Navigate(const QString& url);
  // The engine's view (a QWebEngineView), or null before the first navigation.
  QWidget* View() const { return view_; }

 private:
  QWidget* view_ = nullptr;
};
