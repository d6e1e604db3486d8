// The first steps of every downloading action.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "retrieval/DownloadFile.h"
#include "text/ActionError.h"
#include "text/DocumentEncoding.h"

// The application-wide mouse cursor, as the fetch sequence needs it.
class TBusyCursor {
 public:
  virtual ~TBusyCursor() = default;
  virtual void Hourglass() = 0;
  virtual void Default() = 0;
};

// Sets the default cursor back when it goes, unless told that the fetch came through: the
// hourglass then stays for the action's own steps. An error from any step sets it back.
class TCursorBackOnError {
 public:
  explicit TCursorBackOnError(TBusyCursor& cursor) : cursor_(cursor) {}
  ~TCursorBackOnError() {
    if (!kept_) cursor_.Default();
  }
  TCursorBackOnError(const TCursorBackOnError&) = delete;
  TCursorBackOnError& operator=(const TCursorBackOnError&) = delete;
  void Keep() { kept_ = true; }

 private:
  TBusyCursor& cursor_;
  bool kept_ = false;
};

inline constexpr const char* kConnectionError = "Chyba připojení!!";
inline constexpr const char* kFileNotSavedError = "Soubor chybně uložen!";

// What an action that reads a feed or another XML document asks for.
inline constexpr const char* kFeedAccept =
    "application/rss+xml, application/atom+xml, application/xml;q=0.9, text/xml;q=0.8, */*;q=0.5";

// A source that does not limit requests of its own accord is asked again only after this.
inline constexpr std::chrono::seconds kDefaultRetryAfter{60};

// Answers as DownloadFile does; may throw EActionCancelled instead.
using TDownloader = std::function<TDownloadResult(const std::string& url, const std::string& path,
                                                  const TRequestHeaders& headers)>;

// One source of a downloading action, as the action describes it.
struct TSource {
  std::string url;
  std::string title;   // what the action shows, as the notes name it: "Calendar"
  std::string accept;  // the Accept header
  // What a web page came instead of: "a feed", "the calendar data"; empty when a web page
  // will do.
  std::string expected;
  // An HTML page that the action reads all the same (a source of its older page format);
  // without it every web page is refused.
  std::function<bool(std::string_view document)> readsPage;

  // readsPage for a page of the older format: one that holds `startMarker` or `endMarker`.
  void ReadsPageWithMarkers(std::string_view startMarker, std::string_view endMarker) {
    readsPage = [=](std::string_view page) {
      return page.find(startMarker) != std::string_view::npos ||
             page.find(endMarker) != std::string_view::npos;
    };
  }
  // No request sooner than this after the source's last answer: the kept copy serves.
  std::chrono::seconds minInterval{0};
  std::string cacheFolder;  // where the source's last good answer is kept; none when empty
};

// The working file of a fetch, and the note for the status bar when a kept copy of an
// earlier answer stands in for a new one (empty otherwise).
struct TFetchedFile {
  std::string path;
  std::string note;
};

// Fetches `source` into `fileName` of `folder` under the hourglass cursor and returns the
// file's full path, the hourglass still showing. The file then holds the document's text in
// UTF-8, read in the encoding that the server or the document (its `markup`) names.
// With a cache folder the request is conditional on the source's kept answer, and the kept
// copy serves, with a note, when the server says it has not changed (no note), within the
// source's minimum interval, while it refuses requests (429 or 503, until its Retry-After),
// and in place of a refusal, a web page or a failed connection. Without a copy each failure
// throws EActionError: "Chyba připojení!!" for a connection that failed, timed out or was
// cut; the status and its reason for another answer; a web page; the time until which the
// source refuses requests; "Soubor chybně uložen!" when the file is missing. The cursor is
// then set back; a cancelled download sets it back too and lets its EActionCancelled
// through. Without `download`, DownloadFile runs on the caller's thread.
TFetchedFile FetchWorkingFile(const TSource& source, const std::string& folder,
                              const std::string& fileName, TMarkup markup, TBusyCursor& cursor,
                              const TDownloader& download = {});

// Whether an answer is a web page: its Content-Type is text/html or XHTML and its body does
// not open with an XML declaration, or its body opens with an HTML doctype or <html>.
bool IsWebPage(std::string_view contentType, std::string_view body);
