// The last good answer of each source, kept between runs so that the next request can be
// conditional, a source's limits can be kept, and the program can show something offline.
#pragma once

#include <optional>
#include <string>

#include "retrieval/HttpDate.h"

// One source's entry. A source that refused requests before it ever answered well has an
// entry without a body, which only says until when it refuses.
struct TCachedAnswer {
  std::string url;
  bool hasBody = false;
  std::string body;         // the answer's bytes as they came, before any conversion
  std::string contentType;  // of that answer
  std::string etag;
  std::string lastModified;
  TSysSeconds arrived{};     // the last answer that served this body: a 200, or a 304 since
  TSysSeconds retryUntil{};  // no request before this; the epoch when the source set none
  long retryStatus = 0;      // the refusal that set it: 429 or 503
};

// The folder of the entries: "sources/" in the working folder `workFolder`.
std::string SourceCacheFolder(const std::string& workFolder);

// The entry of `url` in `folder`, or nothing when there is none or it cannot be read, is cut
// short or belongs to another address: a damaged entry is never shown, and the next good
// answer replaces it.
std::optional<TCachedAnswer> LoadCachedAnswer(const std::string& folder, const std::string& url);

// Writes `answer` as its URL's entry in `folder` (made when missing) in one step, through a
// temporary file, so a crash never leaves half an entry. False when it cannot be written;
// the program then goes on without it.
bool SaveCachedAnswer(const std::string& folder, const TCachedAnswer& answer);

// The bytes of an entry and their reading, for the fuzz target and the tests.
std::string CacheEntryText(const TCachedAnswer& answer);
std::optional<TCachedAnswer> ParseCacheEntry(std::string_view text);
