#include "calendar/CalendarPage.h"

#include <filesystem>

#include "calendar/TextFiles.h"
#include "retrieval/Text.h"

TMarkerLines FindMarkers(const std::vector<std::string>& lines) {
  TMarkerLines markers;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = TrimView(lines[i]);
    if (line == kStartMarker) markers.start = i;
    if (line == kEndMarker) {
      markers.end = i;
      break;
    }
  }
  return markers;
}

std::vector<std::string> CutTable(const std::vector<std::string>& lines, TMarkerLines markers) {
  std::vector<std::string> cut;
  // Signed, because an end marker that was not found puts the last line before the first.
  const auto last = static_cast<std::ptrdiff_t>(markers.end) - 2;
  for (auto i = static_cast<std::ptrdiff_t>(markers.start) + 2; i <= last; ++i) {
    cut.push_back(Trim(lines[static_cast<std::size_t>(i)]));
  }
  return cut;
}

void CutCalendarPage(const std::string& pagePath, const std::string& cutPath) {
  const std::vector<std::string> page = ReadLines(pagePath);
  SaveLines(cutPath, CutTable(page, FindMarkers(page)));
}

void RemoveCalendarWorkingFiles(const std::string& folder) {
  for (const char* name : {kCalendarPageFile, kCalendarCutFile}) {
    std::error_code ignored;
    std::filesystem::remove(folder + name, ignored);
  }
}
