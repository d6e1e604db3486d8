#include "retrieval/FetchSequence.h"

#include <filesystem>

namespace {

// Sets the default cursor back when the fetch ends by an error, whichever step raised it.
class TCursorBackOnError {
 public:
  explicit TCursorBackOnError(TBusyCursor& cursor) : cursor_(cursor) {}
  ~TCursorBackOnError() {
    if (!kept_) cursor_.Default();
  }
  TCursorBackOnError(const TCursorBackOnError&) = delete;
  TCursorBackOnError& operator=(const TCursorBackOnError&) = delete;
  // The fetch went well: the hourglass stays for the action's own steps.
  void Keep() { kept_ = true; }

 private:
  TBusyCursor& cursor_;
  bool kept_ = false;
};

}  // namespace

std::string FetchWorkingFile(const std::string& url, const std::string& folder,
                             const std::string& fileName, TMarkup markup, TBusyCursor& cursor,
                             const TDownloader& download) {
  const std::string path = folder + fileName;
  cursor.Hourglass();
  TCursorBackOnError back(cursor);
  const TDownloadResult result = download ? download(url, path, {}) : DownloadFile(url, path);
  if (!result.ok) throw EActionError(kConnectionError);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw EActionError(kFileNotSavedError);
  ConvertWorkingFile(path, result.contentType, markup);
  back.Keep();
  return path;
}
