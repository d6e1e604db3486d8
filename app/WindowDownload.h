// The downloads of the windows' actions, which leave the windows alive while they wait.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "retrieval/FetchSequence.h"

class QStatusBar;

inline constexpr const char* kDownloadCancelled = "Download cancelled.";
// A download shows its progress once it has taken this long, then at this interval.
inline constexpr int kProgressDelayMs = 500;
inline constexpr int kProgressIntervalMs = 250;

// What a fetch of a window brings: the working file and its note, and what the action's work
// made of the file on the download's worker.
template <class T>
struct TFetched : TFetchedFile {
  // The work's result; the work's error instead, thrown here, at the step of the action
  // where the work used to run, so that it leaves what it always left.
  const T& Read() const {
    if (error) std::rethrow_exception(error);
    return *value;
  }

  std::optional<T> value;
  std::exception_ptr error;
};

// FetchWorkingFile and then the action's work on the file, both on a worker thread, while
// the window's thread waits in a local loop: the windows go on painting and their timers
// tick, but every click and key given to them is dropped, not kept for later, so no second
// action starts. The window sees nothing of the work until it is complete. Escape cancels.
// A fetch that lasts longer than kProgressDelayMs shows in `statusBar` how much has arrived;
// the bar gets its text back when it ends. Cancelled by Escape, or because the application
// quits meanwhile, during the transfer or the work, it shows "Download cancelled." in the
// bar, sets the cursor back and throws EActionCancelled, leaving the working files (the
// fetch's and those the work writes) as they were; a later download that comes through
// takes that note away.
class TWindowDownload {
 public:
  explicit TWindowDownload(QStatusBar* statusBar) : statusBar_(statusBar) {}

  // `work(path)` runs on the worker: plain data only, no widget, no settings. `workFiles`
  // names the working files in `folder` that it writes.
  template <class Work>
  auto Fetch(const TSource& source, const std::string& folder, const std::string& fileName,
             TMarkup markup, TBusyCursor& cursor, Work work,
             const std::vector<std::string>& workFiles = {}) const {
    TFetched<std::invoke_result_t<Work&, const std::string&>> fetched;
    static_cast<TFetchedFile&>(fetched) = FetchThen(
        source, folder, fileName, markup, cursor,
        [&](const std::string& path) {
          try {
            fetched.value.emplace(work(path));
          } catch (...) {
            fetched.error = std::current_exception();
          }
        },
        workFiles);
    return fetched;
  }

  // Whether a download of a window waits now; the timed refreshes leave the turn to it.
  static bool Running();

 private:
  TFetchedFile FetchThen(const TSource& source, const std::string& folder,
                         const std::string& fileName, TMarkup markup, TBusyCursor& cursor,
                         const std::function<void(const std::string& path)>& work,
                         const std::vector<std::string>& workFiles) const;

  QStatusBar* statusBar_;
};
