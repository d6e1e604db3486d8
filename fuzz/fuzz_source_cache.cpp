// Fuzz target of what the program reads back from its source cache and from a refusing
// server: a cache entry (any bytes on disk) and a Retry-After value. An entry that reads is
// written again to the same bytes' meaning (a second reading gives the same answer); a
// Retry-After never asks to wait past a day.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "retrieval/HttpDate.h"
#include "retrieval/SourceCache.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  if (const std::optional<TCachedAnswer> entry = ParseCacheEntry(bytes)) {
    const std::optional<TCachedAnswer> again = ParseCacheEntry(CacheEntryText(*entry));
    Check(again.has_value());
    Check(again->url == entry->url && again->body == entry->body &&
          again->hasBody == entry->hasBody && again->etag == entry->etag &&
          again->lastModified == entry->lastModified && again->contentType == entry->contentType &&
          again->arrived == entry->arrived && again->retryUntil == entry->retryUntil &&
          again->retryStatus == entry->retryStatus);
  }

  const TSysSeconds now{std::chrono::seconds(1773240720)};
  if (const std::optional<TSysSeconds> until = RetryAfterUntil(bytes, now)) {
    Check(*until <= now + std::chrono::hours(24));
  }
  ParseHttpDate(bytes);
  return 0;
}
