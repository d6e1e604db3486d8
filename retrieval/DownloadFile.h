// Copies a web resource into a file.
#pragma once

#include <cstddef>
#include <string>

inline constexpr long kMaxRedirects = 10;
inline constexpr long kConnectTimeoutSeconds = 15;
inline constexpr long kTransferTimeoutSeconds = 60;
inline constexpr std::size_t kMaxBodyBytes = 64u << 20;

// Downloads `url` (http or https only, also after redirects) into `path`.
// The body goes to a temporary file beside the target, which replaces the
// target only after a complete transfer with a status below 400, so a failed
// download never touches an earlier file. Never throws; false on any failure.
bool DownloadFile(const std::string& url, const std::string& path);
