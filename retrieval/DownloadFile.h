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

// Downloads `url` (http or https only, also after redirects) into `path`.
// The body goes to a temporary file beside the target, which replaces the
// target only after a complete transfer with a status below 400, so a failed
// download never touches an earlier file. Never throws; false on any failure.
// With `control`, a cancel ends the transfer within about kCancelCheckMs and
// the result is false, the temporary file removed and the target untouched.
// After a success `contentType`, when given, holds the Content-Type header of the
// final response (empty when it had none), which may name the body's charset.
bool DownloadFile(const std::string& url, const std::string& path,
                  TTransferControl* control = nullptr, std::string* contentType = nullptr);
