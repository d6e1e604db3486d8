// The downloads of the windows' actions, which leave the windows alive while they wait.
#pragma once

#include <string>

#include "retrieval/DownloadFile.h"

class QStatusBar;

inline constexpr const char* kDownloadCancelled = "Download cancelled.";
// A download shows its progress once it has taken this long, then at this interval.
inline constexpr int kProgressDelayMs = 500;
inline constexpr int kProgressIntervalMs = 250;

// DownloadFile on a worker thread while the window's thread waits in a local loop: the
// windows go on painting and their timers tick, but every click and key given to them is
// dropped, not kept for later, so no second action starts. Escape cancels. A download that
// lasts longer than kProgressDelayMs shows in `statusBar` how much has arrived; the bar gets
// its text back when the download ends. Cancelled by Escape, or because the application quits
// meanwhile, it shows "Download cancelled." in the bar and throws EActionCancelled, leaving
// the target file as it was; a later download that comes through takes that note away.
class TWindowDownload {
 public:
  explicit TWindowDownload(QStatusBar* statusBar) : statusBar_(statusBar) {}

  TDownloadResult operator()(const std::string& url, const std::string& path,
                             const TRequestHeaders& headers) const;

  // Whether a download of a window waits now; the timed refreshes leave the turn to it.
  static bool Running();

 private:
  QStatusBar* statusBar_;
};
