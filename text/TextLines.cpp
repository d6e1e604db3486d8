/*
 * Turns a file into a list of lines and back, and finds the marker lines in such a list. Line ends
 * are dropped on reading and written anew on saving, so a file with lone LFs that is read and
 * saved comes back with CR LF.
 */
#include "text/TextLines.h"

#include <fstream>

#include "text/ActionError.h"
#include "text/Text.h"
#include "text/WholeFile.h"

std::vector<std::string> ReadTextLines(const std::string& path) {
  TFileBytes bytes;
  if (!ReadWholeFile(path, bytes)) throw CannotOpenFile(path);
  std::string_view text = bytes.View();
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = FindEither(text, '\r', '\n');
    // Without a further line end `end` is npos and substr takes all the rest, so an unterminated
    // last line is kept.
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    // CR LF goes as one end: "a\r\n\r\nb" gives "a", "" and "b".
    text.remove_prefix(end + (text.substr(end).starts_with("\r\n") ? 2 : 1));
  }
  return lines;
}

void SaveTextLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  // Closing flushes the buffer, so a write that fails only now still shows in the test below.
  out.close();
  if (!out) throw CannotCreateFile(path);
}

TMarkerLines FindMarkerLines(const std::vector<std::string>& lines, std::string_view startMarker,
                             std::string_view endMarker) {
  TMarkerLines markers;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = TrimView(lines[i]);
    if (line == startMarker) markers.start = i;
    if (line == endMarker) {
      markers.end = i;
      break;
    }
  }
  return markers;
}
