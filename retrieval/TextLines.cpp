#include "retrieval/TextLines.h"

#include <fstream>
#include <iterator>

#include "retrieval/FetchSequence.h"
#include "retrieval/Text.h"

std::vector<std::string> ReadTextLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EActionError("Cannot open file \"" + path + "\"");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  if (in.bad()) throw EActionError("Cannot open file \"" + path + "\"");
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

void SaveTextLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  out.close();
  if (!out) throw EActionError("Cannot create file \"" + path + "\"");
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
