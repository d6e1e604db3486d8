// The module that holds the browser engine: Qt WebEngine behind TWebEngine.
#include <QWebEngineView>

#include "app/WebEngine.h"

class TWebEngineModule : public QObject, public TWebEngine {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TWebEngine_iid)
  Q_INTERFACES(TWebEngine)

 public:
  QWidget* CreateView(QWidget* parent) override { return new QWebEngineView(parent); }
  void Navigate(QWidget* view, const QUrl& url) override {
    static_cast<QWebEngineView*>(view)->load(url);
  }
};

#include "WebEngineModule.moc"
