// Working files as lists of lines, and the marker lines that frame a part of a page.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lines of the file at `path`, split at CR LF, a lone CR and a lone LF; a
// line end at the very end of the file adds no empty line. Throws EActionError
// "Cannot open file <path>", as the XML reader words it, when the file cannot be read.
std::vector<std::string> ReadTextLines(const std::string& path);

// Writes `lines` to `path`, each followed by CR LF, replacing an earlier file.
// Throws EActionError "Cannot create file <path>" when it cannot be written.
void SaveTextLines(const std::string& path, const std::vector<std::string>& lines);

// Line indexes of two marker lines; the start is 0 when no start marker came first.
struct TMarkerLines {
  std::size_t start = 0;
  std::optional<std::size_t> end;
};

// Compares trimmed lines exactly: the last start marker before the first end marker
// counts, and the scan stops at that end marker.
TMarkerLines FindMarkerLines(const std::vector<std::string>& lines, std::string_view startMarker,
                             std::string_view endMarker);
