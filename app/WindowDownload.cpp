#include "app/WindowDownload.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTimer>
#include <atomic>
#include <thread>

#include "app/DownloadProgress.h"
#include "text/ActionError.h"

namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// Drops the user's input to every object of the application for as long as it lives; the
// Escape key cancels the transfer instead. Moves and hovering pass: they start nothing.
class TInputBlock : public QObject {
 public:
  explicit TInputBlock(TTransferControl& control) : control_(control) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~TInputBlock() override { QCoreApplication::instance()->removeEventFilter(this); }
  TInputBlock(const TInputBlock&) = delete;
  TInputBlock& operator=(const TInputBlock&) = delete;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      control_.Cancel();
    }
    return IsUserInput(event->type());
  }

 private:
  TTransferControl& control_;
};

// Shows how much has arrived once the download has taken a while, and puts the bar's
// earlier text back when it ends.
class TProgressShown {
 public:
  TProgressShown(QStatusBar* statusBar, const TTransferControl& control)
      : statusBar_(statusBar), control_(control), before_(statusBar->currentMessage()) {
    ticks_.setInterval(kProgressIntervalMs);
    QObject::connect(&ticks_, &QTimer::timeout, [this] { Show(); });
    QTimer::singleShot(kProgressDelayMs, &ticks_, [this] {
      Show();
      ticks_.start();
    });
  }
  ~TProgressShown() {
    if (!shown_) return;
    if (before_.isEmpty()) {
      statusBar_->clearMessage();
    } else {
      statusBar_->showMessage(before_);
    }
  }
  TProgressShown(const TProgressShown&) = delete;
  TProgressShown& operator=(const TProgressShown&) = delete;

 private:
  void Show() {
    statusBar_->showMessage(QString::fromStdString(DownloadProgressText(control_.Received())));
    shown_ = true;
  }

  QStatusBar* statusBar_;
  const TTransferControl& control_;
  const QString before_;
  QTimer ticks_;
  bool shown_ = false;
};

int runningDownloads = 0;

// Counts a download of a window for as long as it waits.
class TRunning {
 public:
  TRunning() { ++runningDownloads; }
  ~TRunning() { --runningDownloads; }
  TRunning(const TRunning&) = delete;
  TRunning& operator=(const TRunning&) = delete;
};

}  // namespace

bool TWindowDownload::Running() { return runningDownloads > 0; }

TDownloadResult TWindowDownload::operator()(const std::string& url, const std::string& path,
                                            const TRequestHeaders& headers) const {
  const TRunning running;
  TTransferControl control;
  TDownloadResult downloaded;
  bool quitting = false;
  {
    QEventLoop loop;
    std::atomic<bool> finished = false;
    const TInputBlock block(control);
    const TProgressShown progress(statusBar_, control);
    std::thread worker([&] {
      downloaded = DownloadFile(url, path, headers, &control);
      finished = true;
      QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    try {
      loop.exec();
    } catch (...) {
      control.Cancel();
      worker.join();
      throw;
    }
    // The loop also ends when the application quits; the transfer may still be running then.
    quitting = !finished;
    if (quitting) control.Cancel();
    worker.join();
  }
  // A download that was complete before Escape took effect counts as done.
  if (quitting || (!downloaded.ok && control.Cancelled())) {
    statusBar_->showMessage(kDownloadCancelled);
    throw EActionCancelled(kDownloadCancelled);
  }
  // The note of an earlier cancel is out of date once a download has come through.
  if ((downloaded.ok || downloaded.notModified) &&
      statusBar_->currentMessage() == kDownloadCancelled) {
    statusBar_->clearMessage();
  }
  return downloaded;
}
