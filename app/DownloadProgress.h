// The status-bar text of a download that takes a while.
#pragma once

#include <cstdint>
#include <string>

// "Downloading… 184 KB" below 1000 KB, then "Downloading… 1.2 MB" (1 KB = 1024 bytes,
// rounded to the shown digit); UTF-8.
std::string DownloadProgressText(std::uint64_t bytes);
