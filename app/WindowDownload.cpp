#include "app/WindowDownload.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>
#include <utility>

#include "app/DownloadProgress.h"
#include "text/ActionError.h"
#include "text/WholeFile.h"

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

// The worker shows no cursor: the window's thread sets it, before and after.
class TNoCursor : public TBusyCursor {
 public:
  void Hourglass() override {}
  void Default() override {}
};

// The working files of a fetch as they were before it, to be put back when it is cancelled
// after its transfer has replaced them.
class TEarlierFiles {
 public:
  void Read(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      TFileBytes bytes;
      const std::string path = folder + name;
      if (ReadWholeFile(path, bytes)) {
        files_.push_back({path, std::string(bytes.View())});
      } else {
        files_.push_back({path, std::nullopt});
      }
    }
  }
  void PutBack() const {
    for (const auto& [path, bytes] : files_) {
      std::error_code ignored;
      if (!bytes) {
        std::filesystem::remove(path, ignored);
      } else if (TFileBytes now; !ReadWholeFile(path, now) || now.View() != *bytes) {
        ReplaceWholeFile(path, *bytes);
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> files_;
};

}  // namespace

bool TWindowDownload::Running() { return runningDownloads > 0; }

TFetchedFile TWindowDownload::FetchThen(const TSource& source, const std::string& folder,
                                        const std::string& fileName, TMarkup markup,
                                        TBusyCursor& cursor,
                                        const std::function<void(const std::string& path)>& work,
                                        const std::vector<std::string>& workFiles) const {
  const TRunning running;
  cursor.Hourglass();
  TCursorBackOnError back(cursor);
  TTransferControl control;
  TEarlierFiles earlier;
  TFetchedFile fetched;
  std::exception_ptr fetchError;
  bool cameThrough = false;  // a download answered with a body or "not modified"
  bool quitting = false;
  {
    QEventLoop loop;
    std::atomic<bool> finished = false;
    const TInputBlock block(control);
    const TProgressShown progress(statusBar_, control);
    std::thread worker([&] {
      std::vector<std::string> names{fileName};
      names.insert(names.end(), workFiles.begin(), workFiles.end());
      earlier.Read(folder, names);
      try {
        TNoCursor noCursor;
        fetched = FetchWorkingFile(
            source, folder, fileName, markup, noCursor,
            [&](const std::string& url, const std::string& path, const TRequestHeaders& headers) {
              TDownloadResult downloaded = DownloadFile(url, path, headers, &control);
              // A transfer that the cancel cut short is no answer of the server's.
              if (!downloaded.ok && control.Cancelled()) throw EActionCancelled(kDownloadCancelled);
              cameThrough = downloaded.ok || downloaded.notModified;
              return downloaded;
            });
        if (!control.Cancelled()) work(fetched.path);
      } catch (...) {
        fetchError = std::current_exception();
      }
      finished = true;
      QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    try {
      loop.exec();
    } catch (...) {
      control.Cancel();
      worker.join();
      earlier.PutBack();
      throw;
    }
    // The loop also ends when the application quits; the worker may still be running then.
    quitting = !finished;
    if (quitting) control.Cancel();
    worker.join();
  }
  // The window has seen nothing of a fetch cancelled before it was handed over.
  if (quitting || control.Cancelled()) {
    earlier.PutBack();
    statusBar_->showMessage(kDownloadCancelled);
    throw EActionCancelled(kDownloadCancelled);
  }
  // The note of an earlier cancel is out of date once a download has come through.
  if (cameThrough && statusBar_->currentMessage() == kDownloadCancelled) {
    statusBar_->clearMessage();
  }
  if (fetchError) std::rethrow_exception(fetchError);
  back.Keep();
  return fetched;
}
