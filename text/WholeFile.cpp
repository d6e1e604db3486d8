/*
 * Reads a file into one growing buffer and replaces a file by way of a temporary one, directly on
 * POSIX calls. Both loops allow for short transfers and for calls interrupted by a signal, and
 * report failure by returning false.
 */
#include "text/WholeFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// Owns the descriptor, so each return of the reading loop closes it; copying is barred because two
// owners would close it twice.
class FileHandle {
 public:
  explicit FileHandle(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool ReadWholeFile(const std::string& path, TFileBytes& bytes) {
  const FileHandle file(path);
  if (file.fd() < 0) return false;
  struct stat info {};
  std::size_t capacity = 64 * 1024;
  if (::fstat(file.fd(), &info) == 0 && S_ISREG(info.st_mode)) {
    // The spare byte leaves room for the read that finds the end: 100 bytes get a buffer of 101,
    // and the second read returns 0 without growing it.
    capacity = static_cast<std::size_t>(info.st_size) + 1;
  }
  bytes.data = std::make_unique_for_overwrite<char[]>(capacity);
  bytes.size = 0;
  for (;;) {
    // A full buffer must grow first: a read of zero bytes returns 0, which would pass for the end
    // of the file.
    if (bytes.size == capacity) {
      capacity *= 2;
      auto larger = std::make_unique_for_overwrite<char[]>(capacity);
      std::memcpy(larger.get(), bytes.data.get(), bytes.size);
      bytes.data = std::move(larger);
    }
    const ssize_t got = ::read(file.fd(), bytes.data.get() + bytes.size, capacity - bytes.size);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.size += static_cast<std::size_t>(got);
  }
}

bool ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  // mkstemp puts a unique name in place of the X's. Being in the same directory keeps the rename
  // within one file system.
  std::string temp = path + ".part-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool written = true;
  while (written && !bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    written = done > 0;
    if (written) bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  // close stands first in the condition so that it runs even after a failed write.
  written = ::close(fd) == 0 && written;
  std::error_code ec;
  if (written) std::filesystem::rename(temp, path, ec);
  if (written && !ec) return true;
  std::filesystem::remove(temp, ec);
  return false;
}
