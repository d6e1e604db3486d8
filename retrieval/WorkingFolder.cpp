#include "retrieval/WorkingFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>

#include "text/Environment.h"
#include "text/ProgramFile.h"

namespace fs = std::filesystem;

namespace {

std::string WithDelimiter(const fs::path& folder) {
  std::string s = folder.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s == "/" ? s : s + '/';
}

// A folder of the shared temporary folder that only this user can enter, made on first use
// so that nobody can lay a trap under a name known in advance; gone when the program ends.
class TRunFolder {
 public:
  TRunFolder() {
    const std::string tmp = EnvironmentValue("TMPDIR");
    std::string pattern = (tmp.starts_with('/') ? tmp : std::string("/tmp")) + "/dravelt-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a working folder");
    path_ = pattern;
  }
  ~TRunFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TRunFolder(const TRunFolder&) = delete;
  TRunFolder& operator=(const TRunFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

fs::path CacheFolder() {
  // Relative values are to be ignored, as the base-directory rules say.
  const std::string xdg = EnvironmentValue("XDG_CACHE_HOME");
  if (xdg.starts_with('/')) return fs::path(xdg) / "dravelt";
  const std::string home = EnvironmentValue("HOME");
  if (!home.empty()) return fs::path(home) / ".cache" / "dravelt";
  static const TRunFolder run;
  return run.Path();
}

}  // namespace

std::string WorkingFolder() { return WorkingFolderFor(ProgramFile()); }

std::string WorkingFolderFor(const fs::path& program) {
  if (!program.empty() && InBuildTree(program)) {
    const fs::path folder = program.parent_path();
    if (::access(folder.c_str(), W_OK) == 0) return WithDelimiter(folder);
  }
  const fs::path cache = CacheFolder();
  std::error_code ec;
  fs::create_directories(cache, ec);
  return WithDelimiter(cache);
}
