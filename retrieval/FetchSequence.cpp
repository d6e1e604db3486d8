/*
 * Decides whether an action's document comes from the network or from an earlier kept answer, and
 * leaves it as a converted working file. FetchWorkingFile shows the hourglass and runs one TFetch,
 * which loads the kept answer when constructed. Run first looks for reasons to send no request,
 * then downloads to the working path and sorts the result into unchanged, arrived or refused. When
 * no new document comes, copy_ decides the outcome: Serve writes the kept body, or an EActionError
 * carries the reason. One clock reading, now_, stands behind the comparisons and notes.
 */
#include "retrieval/FetchSequence.h"

#include <filesystem>
#include <optional>

#include "retrieval/FetchTexts.h"
#include "retrieval/SourceCache.h"
#include "text/Text.h"
#include "text/WholeFile.h"

namespace {

using namespace std::chrono;

// The start of a body without a byte order mark and the blanks before its first markup.
std::string_view Opening(std::string_view body) {
  // The cut comes before the blanks are skipped, so a body that starts with 1024 blanks has an
  // empty opening and matches no prefix.
  body = body.substr(0, 1024);
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  while (!body.empty() && IsBlank(body.front())) body.remove_prefix(1);
  return body;
}

bool OpensWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// One fetch: the source, its kept answer and the time it began.
class TFetch {
 public:
  TFetch(const TSource& source, std::string path, TMarkup markup)
      : source_(source),
        path_(std::move(path)),
        markup_(markup),
        now_(floor<seconds>(system_clock::now())) {
    if (!source_.cacheFolder.empty()) kept_ = LoadCachedAnswer(source_.cacheFolder, source_.url);
    // An entry may hold only a refusal and no body; it then still counts for retryUntil but cannot
    // be served. copy_ points into kept_, so kept_ must not be reassigned from here on.
    if (kept_ && kept_->hasBody) copy_ = &*kept_;
  }

  TFetchedFile Run(const TDownloader& download) {
    // A refusal remembered from an earlier fetch still holds, so no request goes out. With
    // retryUntil at 14:41:00, a fetch at 14:40:59 stops here and one at 14:41:00 goes on.
    if (kept_ && kept_->retryUntil > now_) {
      const std::string refusal =
          RefusesUntilText(source_.url, kept_->retryUntil, RefusalReason(kept_->retryStatus), now_);
      if (!copy_) throw EActionError(refusal);
      return Serve(AsFetched() + "; the source refuses requests until " +
                   ClockText(kept_->retryUntil, now_) + " (" + RefusalReason(kept_->retryStatus) +
                   ").");
    }
    // With an interval of 300 seconds, a copy that arrived 299 seconds ago serves and one of 300
    // seconds is asked for again.
    if (copy_ && source_.minInterval > seconds(0) && now_ - copy_->arrived < source_.minInterval) {
      return Serve(AsFetched() + "; the source asks for at most one request per " +
                   IntervalText(source_.minInterval) + ".");
    }
    TRequestHeaders headers;
    headers.accept = source_.accept;
    // Only a request with a body behind it may be conditional, since a 304 brings none.
    if (copy_) {
      headers.ifNoneMatch = copy_->etag;
      headers.ifModifiedSince = copy_->lastModified;
    }
    const TDownloadResult result = download ? download(source_.url, path_, headers)
                                            : DownloadFile(source_.url, path_, headers);
    // Moving `arrived` forward restarts the minimum interval. A copy exists only when a cache
    // folder was given, so the save needs no check of its own.
    if (result.notModified && copy_) {
      copy_->arrived = now_;
      SaveCachedAnswer(source_.cacheFolder, *copy_);
      return Serve({});
    }
    if (result.ok) return Arrived(result);
    return Refused(result);
  }

 private:
  // A complete answer: the new document, unless it is a web page where a document is due.
  TFetchedFile Arrived(const TDownloadResult& result) {
    std::error_code ec;
    // Checked apart from reading, so that a missing file gets its own message; an error of the
    // check itself counts as missing.
    if (!std::filesystem::exists(path_, ec)) throw EActionError(kFileNotSavedError);
    TFileBytes bytes;
    if (!ReadWholeFile(path_, bytes)) throw CannotOpenFile(path_);
    const std::string_view body = bytes.View();
    // This must come before the save, or the web page would replace the good copy that InPlaceOf
    // is about to serve.
    if (!source_.expected.empty() && IsWebPage(result.contentType, body) &&
        !(source_.readsPage && source_.readsPage(body))) {
      return InPlaceOf(WebPageText(source_.url, source_.expected));
    }
    // The body is kept as received, with its Content-Type, before the conversion rewrites the
    // file; Serve then repeats the same conversion on it.
    if (!source_.cacheFolder.empty()) {
      TCachedAnswer answer;
      answer.url = source_.url;
      answer.hasBody = true;
      answer.body = body;
      answer.contentType = result.contentType;
      answer.etag = result.etag;
      answer.lastModified = result.lastModified;
      answer.arrived = now_;
      SaveCachedAnswer(source_.cacheFolder, answer);
    }
    ConvertWorkingFile(path_, result.contentType, markup_);
    return {path_, {}};
  }

  // No document came: the kept copy with the reason, or the reason as the action's error.
  TFetchedFile Refused(const TDownloadResult& result) {
    if (result.status == 429 || result.status == 503) {
      const TSysSeconds until =
          RetryAfterUntil(result.retryAfter, now_).value_or(now_ + kDefaultRetryAfter);
      // Starting from the kept entry preserves its body, validators and arrival time. The entry is
      // saved before the throw below, so the next fetch knows of the refusal even without a copy.
      TCachedAnswer entry = kept_.value_or(TCachedAnswer{});
      entry.url = source_.url;
      entry.retryUntil = until;
      entry.retryStatus = result.status;
      if (!source_.cacheFolder.empty()) SaveCachedAnswer(source_.cacheFolder, entry);
      if (!copy_)
        throw EActionError(
            RefusesUntilText(source_.url, until, RefusalReason(result.status), now_));
      return Serve(AsFetched() + "; the source refuses requests until " + ClockText(until, now_) +
                   " (" + RefusalReason(result.status) + ").");
    }
    // Other results below 400, including 0 for no response, are treated as a failed connection.
    if (result.status >= 400) return InPlaceOf(HttpRefusalText(result.status, source_.url));
    if (!copy_) throw EActionError(kConnectionError);
    return Serve("offline: as fetched at " + ClockText(copy_->arrived, now_));
  }

  // `refusal` must come without a closing full stop, as the note carries on after it.
  TFetchedFile InPlaceOf(const std::string& refusal) {
    if (!copy_) throw EActionError(refusal);
    return Serve(refusal + "; " + AsFetched() + ".");
  }

  // Like Serve, this needs copy_ to be set; callers test it first.
  std::string AsFetched() const {
    return source_.title + " as fetched at " + ClockText(copy_->arrived, now_);
  }

  // The kept copy as the working file, as if it had just arrived.
  TFetchedFile Serve(std::string note) {
    if (!ReplaceWholeFile(path_, copy_->body)) throw CannotCreateFile(path_);
    ConvertWorkingFile(path_, copy_->contentType, markup_);
    return {path_, std::move(note)};
  }

  const TSource& source_;
  const std::string path_;
  const TMarkup markup_;
  const TSysSeconds now_;
  std::optional<TCachedAnswer> kept_;
  TCachedAnswer* copy_ = nullptr;  // the kept answer when it holds a body
};

}  // namespace

// An HTML opening settles the matter whatever the Content-Type says. Otherwise "text/html;
// charset=utf-8" with a body opening "<rss" is no web page, while the same type before plain text
// is one.
bool IsWebPage(std::string_view contentType, std::string_view body) {
  const std::string_view opening = Opening(body);
  if (OpensWith(opening, "<!doctype html") || OpensWith(opening, "<html")) return true;
  const std::string_view type = TrimView(contentType.substr(0, contentType.find(';')));
  const bool html = SameText(type, "text/html") || SameText(type, "application/xhtml+xml");
  // Servers that send feeds as text/html are many: a body that opens as an XML document
  // (a declaration or a first element) is taken for one.
  const bool xml =
      opening.starts_with("<?xml") ||
      (opening.size() > 1 && opening[0] == '<' &&
       ((opening[1] >= 'A' && opening[1] <= 'Z') || (opening[1] >= 'a' && opening[1] <= 'z')));
  return html && !xml;
}

TFetchedFile FetchWorkingFile(const TSource& source, const std::string& folder,
                              const std::string& fileName, TMarkup markup, TBusyCursor& cursor,
                              const TDownloader& download) {
  cursor.Hourglass();
  TCursorBackOnError back(cursor);
  // The two parts are joined as they are, so `folder` must end with its separator. An exception
  // from Run skips Keep, and `back` resets the cursor.
  TFetchedFile fetched = TFetch(source, folder + fileName, markup).Run(download);
  back.Keep();
  return fetched;
}
