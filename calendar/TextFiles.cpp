/*
 * Turns bytes into lines and back. Reading and writing are both binary, so the line ends are
 * handled by this code alone on every platform.
 */
#include "calendar/TextFiles.h"

#include <fstream>
#include <iterator>

#include "retrieval/FetchSequence.h"

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t feed = bytes.find('\n');
    std::string_view line = bytes.substr(0, feed);
    // A carriage return goes only together with its line feed: "a\r\nb\r" gives "a" and "b\r".
    if (feed != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    bytes.remove_prefix(feed == std::string_view::npos ? bytes.size() : feed + 1);
  }
  return lines;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EActionError("Cannot open file \"" + path + "\"");
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw EActionError("Cannot open file \"" + path + "\"");
  return SplitLines(bytes);
}

void SaveLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  // Closing flushes the buffered bytes, so the test below also catches a write that fails only
  // then.
  out.close();
  if (!out) throw EActionError("Cannot create file \"" + path + "\"");
}
