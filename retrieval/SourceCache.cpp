#include "retrieval/SourceCache.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "text/WholeFile.h"

namespace {

using namespace std::chrono;

// The first line of every entry; another version of the format is not read.
constexpr std::string_view kMagic = "dravelt-source-cache 1\n";

// 64-bit FNV-1a: a name for each address, and a check that the body is the one written.
std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string EntryPath(const std::string& folder, const std::string& url) {
  return folder + Hex(Fnv1a(url)) + ".entry";
}

// A header value may not hold a line break: one from a server is cut there.
std::string OneLine(std::string_view value) {
  return std::string(value.substr(0, value.find_first_of("\r\n")));
}

// Twelve digits at most: seconds of the next thirty thousand years, and no overflow.
bool ReadNumber(std::string_view text, long long& value) {
  if (text.empty() || text.size() > 12) return false;
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  value = n;
  return true;
}

}  // namespace

std::string SourceCacheFolder(const std::string& workFolder) { return workFolder + "sources/"; }

std::string CacheEntryText(const TCachedAnswer& a) {
  std::string text(kMagic);
  const auto field = [&](std::string_view name, std::string_view value) {
    text.append(name).append(": ").append(OneLine(value)).append("\n");
  };
  field("url", a.url);
  field("arrived", std::to_string(a.arrived.time_since_epoch().count()));
  field("retry-until", std::to_string(a.retryUntil.time_since_epoch().count()));
  field("retry-status", std::to_string(a.retryStatus));
  field("etag", a.etag);
  field("last-modified", a.lastModified);
  field("content-type", a.contentType);
  if (a.hasBody) {
    field("length", std::to_string(a.body.size()));
    field("checksum", Hex(Fnv1a(a.body)));
  }
  text += "\n";
  if (a.hasBody) text += a.body;
  return text;
}

std::optional<TCachedAnswer> ParseCacheEntry(std::string_view text) {
  if (!text.starts_with(kMagic)) return std::nullopt;
  text.remove_prefix(kMagic.size());
  TCachedAnswer a;
  long long length = -1;
  std::string checksum;
  for (;;) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (line.empty()) break;
    // Never written so (OneLine): an entry that holds one was made by something else.
    if (line.find('\r') != std::string_view::npos) return std::nullopt;
    const std::size_t colon = line.find(": ");
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = line.substr(colon + 2);
    long long number = 0;
    if (name == "url") {
      a.url = value;
    } else if (name == "arrived" || name == "retry-until") {
      if (!ReadNumber(value, number)) return std::nullopt;
      (name == "arrived" ? a.arrived : a.retryUntil) = TSysSeconds(seconds(number));
    } else if (name == "retry-status") {
      if (!ReadNumber(value, number) || number > 999) return std::nullopt;
      a.retryStatus = static_cast<long>(number);
    } else if (name == "etag") {
      a.etag = value;
    } else if (name == "last-modified") {
      a.lastModified = value;
    } else if (name == "content-type") {
      a.contentType = value;
    } else if (name == "length") {
      if (!ReadNumber(value, length)) return std::nullopt;
    } else if (name == "checksum") {
      checksum = value;
    } else {
      return std::nullopt;
    }
  }
  a.hasBody = length >= 0;
  if (!a.hasBody) return text.empty() ? std::optional(a) : std::nullopt;
  if (static_cast<std::size_t>(length) != text.size() || Hex(Fnv1a(text)) != checksum) {
    return std::nullopt;
  }
  a.body = text;
  return a;
}

std::optional<TCachedAnswer> LoadCachedAnswer(const std::string& folder, const std::string& url) {
  TFileBytes bytes;
  if (!ReadWholeFile(EntryPath(folder, url), bytes)) return std::nullopt;
  std::optional<TCachedAnswer> answer = ParseCacheEntry(bytes.View());
  if (!answer || answer->url != url) return std::nullopt;
  return answer;
}

bool SaveCachedAnswer(const std::string& folder, const TCachedAnswer& answer) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return ReplaceWholeFile(EntryPath(folder, answer.url), CacheEntryText(answer));
}
