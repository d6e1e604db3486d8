// Copies a web resource into a file.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr long kMaxRedirects = 10;
inline constexpr long kConnectTimeoutSeconds = 15;
inline constexpr long kTransferTimeoutSeconds = 60;
inline constexpr std::size_t kMaxBodyBytes = 64u << 20;
// The longest a transfer waits on a quiet connection before it looks for a cancel again.
inline constexpr int kCancelCheckMs = 50;

// Shared between a running download and another thread, which may cancel it and reads how
// many bytes have arrived so far.
class TTransferControl {
 public:
  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }
  std::uint64_t Received() const { return received_; }
  void SetReceived(std::uint64_t bytes) { received_ = bytes; }

 private:
  std::atomic<bool> cancelled_ = false;
  std::atomic<std::uint64_t> received_ = 0;
};

// What a request asks for beyond the resource: each header is left out when empty.
struct TRequestHeaders {
  std::string accept;
  std::string ifNoneMatch;      // the ETag of a copy kept from an earlier answer
  std::string ifModifiedSince;  // its Last-Modified
};

// How one download ended. The headers are those of the final response (after redirects),
// empty when it had none or no response came.
struct TDownloadResult {
  bool ok = false;           // a complete 2xx body replaced the target
  bool notModified = false;  // 304: the copy named by the request is still good
  long status = 0;           // the final response's HTTP status; 0 when none came
  std::string contentType;   // may name the body's charset
  std::string etag;
  std::string lastModified;
  std::string retryAfter;  // as the server wrote it
};

// The name every request gives of the program: "Dravelt/1.0.0 (+mailto:info@dravelt.cz)",
// the build's version and maker.
std::string UserAgent();

// Downloads `url` (http or https only, also after redirects) into `path`.
// The body goes to a temporary file beside the target, which replaces the
// target only after a complete transfer with a 2xx status, so a failed
// download never touches an earlier file. The request names the program (UserAgent) and
// asks for the compressions libcurl can undo; the body is stored undone. Never throws.
// With `control`, a cancel ends the transfer within about kCancelCheckMs; the result is
// then not ok, the temporary file removed and the target untouched.
TDownloadResult DownloadFile(const std::string& url, const std::string& path,
                             const TRequestHeaders& headers = {},
                             TTransferControl* control = nullptr);
