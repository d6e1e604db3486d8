/*
 * Downloads a file, checks that it exists and converts it in place, in that order. Every failure
 * sets the cursor back before the exception leaves; success leaves the hourglass for the caller to
 * clear.
 */
#include "retrieval/FetchSequence.h"

#include <filesystem>

std::string FetchWorkingFile(const std::string& url, const std::string& folder,
                             const std::string& fileName, TMarkup markup, TBusyCursor& cursor,
                             const TDownloader& download) {
  // No separator is added, so `folder` must already end with one.
  const std::string path = folder + fileName;
  cursor.Hourglass();
  std::string contentType;
  bool downloaded = false;
  try {
    downloaded = download ? download(url, path, &contentType)
                          : DownloadFile(url, path, nullptr, &contentType);
  } catch (const EActionCancelled&) {
    cursor.Default();
    throw;
  }
  if (!downloaded) {
    cursor.Default();
    throw EActionError(kConnectionError);
  }
  // With `ec`, a failed check counts as a missing file instead of throwing.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    cursor.Default();
    throw EActionError(kFileNotSavedError);
  }
  try {
    ConvertWorkingFile(path, contentType, markup);
  } catch (...) {
    cursor.Default();
    throw;
  }
  return path;
}
