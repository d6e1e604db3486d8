/*
 * Cuts the event table out of a downloaded calendar page: the page is read as lines, the marker
 * lines are located, and the trimmed lines between them go to a second file.
 */
#include "calendar/CalendarPage.h"

#include <filesystem>

#include "text/Text.h"

TMarkerLines FindMarkers(const std::vector<std::string>& lines) {
  return FindMarkerLines(lines, kCalendarStartMarker, kCalendarEndMarker);
}

std::vector<std::string> CutTable(const std::vector<std::string>& lines, TMarkerLines markers) {
  std::vector<std::string> cut;
  // Signed, because an end marker that was not found puts the last line before the first.
  const auto last = static_cast<std::ptrdiff_t>(markers.end.value_or(0)) - 2;
  for (auto i = static_cast<std::ptrdiff_t>(markers.start) + 2; i <= last; ++i) {
    cut.push_back(Trim(lines[static_cast<std::size_t>(i)]));
  }
  return cut;
}

void CutCalendarPage(const std::string& pagePath, const std::string& cutPath) {
  const std::vector<std::string> page = ReadTextLines(pagePath);
  SaveTextLines(cutPath, CutTable(page, FindMarkers(page)));
}

void RemoveCalendarWorkingFiles(const std::string& folder) {
  for (const char* name : {kCalendarPageFile, kCalendarCutFile}) {
    // With an error code `remove` does not throw, so a failure on the first file still lets the
    // second be tried.
    std::error_code ignored;
    std::filesystem::remove(folder + name, ignored);
  }
}
