// The browser engine behind the web panes. It lives in a module of its own
// (dravelt_webengine) that is loaded on first use: merely loading the engine's
// libraries costs a program tens of megabytes and a slower start.
#pragma once

#include <QUrl>
#include <QWidget>
#include <QtPlugin>

class TWebEngine {
 public:
  virtual ~TWebEngine() = default;
  // A new browser view, blank until its first navigation.
  virtual QWidget* CreateView(QWidget* parent) = 0;
  // Starts loading `url` into `view`, a view made by CreateView, and returns at once.
  virtual void Navigate(QWidget* view, const QUrl& url) = 0;
};

#define TWebEngine_iid "cz.dravelt.TWebEngine/1"
Q_DECLARE_INTERFACE(TWebEngine, TWebEngine_iid)

// The engine, its module loaded by the first call; throws with the loader's
// message when the module cannot be loaded.
TWebEngine& WebEngine();
