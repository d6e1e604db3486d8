/*
 * Reduces an HTML file to the texts between its tags and holds them in one list for the whole
 * process. ExtractHtmlText empties that list, loads the file and lets ScanHtmlText fill it;
 * HtmlTextList then hands out a reference to it. Each extraction replaces the pieces, so
 * references to them last only until the next one, and threads must take turns.
 */
#include "retrieval/HtmlText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>

#include "retrieval/HtmlScan.h"
#include "retrieval/Text.h"

namespace {

std::vector<std::string>& List() {
  static std::vector<std::string> list;
  return list;
}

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

struct FileBytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
};

// The whole file in one buffer, sized from the file so that a regular file takes a
// single read plus the one that sees its end; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, FileBytes& bytes) {
  const FileHandle file(path);
  if (file.fd() < 0) return false;
  struct stat info {};
  std::size_t capacity = 64 * 1024;
  if (::fstat(file.fd(), &info) == 0 && S_ISREG(info.st_mode)) {
    // The extra byte leaves room for the read that returns 0: a file of 100 bytes gets 101, and
    // its end is seen without growing the buffer.
    capacity = static_cast<std::size_t>(info.st_size) + 1;
  }
  bytes.data = std::make_unique_for_overwrite<char[]>(capacity);
  bytes.size = 0;
  for (;;) {
    // A full buffer must grow before reading, because a read of zero bytes returns 0 and would
    // pass for the end of the file.
    if (bytes.size == capacity) {
      capacity *= 2;
      auto larger = std::make_unique_for_overwrite<char[]>(capacity);
      std::memcpy(larger.get(), bytes.data.get(), bytes.size);
      bytes.data = std::move(larger);
    }
    const ssize_t got = ::read(file.fd(), bytes.data.get() + bytes.size, capacity - bytes.size);
    if (got == 0) return true;
    if (got < 0) {
      // A signal interrupted the read before any byte came, so it is simply repeated.
      if (errno == EINTR) continue;
      return false;
    }
    bytes.size += static_cast<std::size_t>(got);
  }
}

}  // namespace

const std::vector<std::string>& HtmlTextList() { return List(); }

bool ExtractHtmlText(const std::string& path, std::string& pending) {
  pending.clear();
  // Emptied before the file is opened, so a file that cannot be read leaves no texts of the
  // previous one.
  List() = {};
  try {
    FileBytes bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    ScanHtmlText(std::string_view(bytes.data.get(), bytes.size), List(), pending);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Positions count from 1: in "abcd", 3 gives "cd" and 5 gives nothing.
std::string TailFrom(const std::string& text, int position) {
  if (position <= 1) return text;
  if (static_cast<std::size_t>(position) > text.size()) return {};
  return text.substr(static_cast<std::size_t>(position) - 1);
}

// Drops the empty pieces that the scan adds for table cells, so indexes no longer match the
// input's.
std::vector<std::string> KeptPieces(const std::vector<std::string>& pieces) {
  std::vector<std::string> kept;
  for (const std::string& piece : pieces) {
    const std::string_view text = TrimView(piece);
    if (!text.empty()) kept.emplace_back(text);
  }
  return kept;
}

std::string HeadTo(const std::string& text, int count) {
  // Tested before the cast, which would turn -1 into a huge count and return the whole text.
  if (count <= 0) return {};
  return text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(count), text.size()));
}
