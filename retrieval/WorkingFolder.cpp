#include "retrieval/WorkingFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string WithDelimiter(const fs::path& folder) {
  std::string s = folder.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s == "/" ? s : s + '/';
}

fs::path CacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg == '/') return fs::path(xdg) / "dravelt";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".cache" / "dravelt";
}

}  // namespace

std::string WorkingFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path folder = exe.parent_path();
    if (access(folder.c_str(), W_OK) == 0) return WithDelimiter(folder);
  }
  const fs::path cache = CacheFolder();
  fs::create_directories(cache, ec);
  return WithDelimiter(cache);
}
