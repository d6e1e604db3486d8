/*
 * Words a byte count in whole KB or tenths of a MB, rounding half up in integers.
 */
#include "app/DownloadProgress.h"

namespace {
constexpr std::uint64_t kKB = 1024;
constexpr std::uint64_t kMB = kKB * kKB;
}  // namespace

std::string DownloadProgressText(std::uint64_t bytes) {
  std::string text = "Downloading… ";
  const std::uint64_t kilobytes = (bytes + kKB / 2) / kKB;
  if (kilobytes < 1000) return text + std::to_string(kilobytes) + " KB";
  // 1,500,000 bytes give 15,524,288 / 1,048,576 = 14 tenths, shown as "1.4 MB".
  const std::uint64_t tenths = (bytes * 10 + kMB / 2) / kMB;
  return text + std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10) + " MB";
}
