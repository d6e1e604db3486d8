// The first steps of every downloading action.
#pragma once

#include <functional>
#include <string>

#include "text/ActionError.h"
#include "text/DocumentEncoding.h"
#include "retrieval/DownloadFile.h"

// The application-wide mouse cursor, as the fetch sequence needs it.
class TBusyCursor {
 public:
  virtual ~TBusyCursor() = default;
  virtual void Hourglass() = 0;
  virtual void Default() = 0;
};

inline constexpr const char* kConnectionError = "Chyba připojení!!";
inline constexpr const char* kFileNotSavedError = "Soubor chybně uložen!";

// Answers as DownloadFile does; may throw EActionCancelled instead.
using TDownloader = std::function<TDownloadResult(const std::string& url, const std::string& path,
                                                  const TRequestHeaders& headers)>;

// Downloads `url` into `fileName` of `folder` under the hourglass cursor and
// returns the file's full path, the hourglass still showing. The file then holds
// the document's text in UTF-8, read in the encoding that the server or the
// document (its `markup`) names. On failure sets the cursor back and throws
// EActionError with one of the two messages above; a cancelled download sets it
// back too and lets its EActionCancelled through. Without `download`,
// DownloadFile runs on the caller's thread.
std::string FetchWorkingFile(const std::string& url, const std::string& folder,
                             const std::string& fileName, TMarkup markup, TBusyCursor& cursor,
                             const TDownloader& download = {});
