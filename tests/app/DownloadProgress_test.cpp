/*
 * Pins the wording and rounding of the download progress text at the byte counts where the unit or
 * the last digit changes.
 */
#include "app/DownloadProgress.h"

#include <gtest/gtest.h>

// Halves round up: 511 / 1024 is just under 0.5 and shows 0, 512 shows 1. In megabytes, 1.95 *
// 1048576 is 2044723.2, so 2044723 still shows 1.9 and 2044724 shows 2.0.
TEST(DownloadProgressText, KilobytesUpTo1000ThenMegabytesWithOneDecimal) {
  struct Case {
    const char* name;
    std::uint64_t bytes;
    const char* text;
  } cases[] = {
      {"nothing yet", 0, "Downloading… 0 KB"},
      {"under half a kilobyte", 511, "Downloading… 0 KB"},
      {"half a kilobyte rounds up", 512, "Downloading… 1 KB"},
      {"a stalled feed", 184 * 1024, "Downloading… 184 KB"},
      {"last kilobyte count", 999 * 1024 + 511, "Downloading… 999 KB"},
      {"1000 KB reads as a megabyte", 1000 * 1024, "Downloading… 1.0 MB"},
      {"1.2 MB", 1258291, "Downloading… 1.2 MB"},
      {"just under 1.95 MB", 2044723, "Downloading… 1.9 MB"},
      {"1.95 MB rounds up", 2044724, "Downloading… 2.0 MB"},
      {"size cap", 64ull << 20, "Downloading… 64.0 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DownloadProgressText(c.bytes), c.text);
  }
}
