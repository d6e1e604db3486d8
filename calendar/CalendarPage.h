// The calendar page: finding its event table between two marker lines and cutting it out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextLines.h"

inline constexpr std::string_view kCalendarStartMarker = "<!--- START MAIN CONTENT --->";
inline constexpr std::string_view kCalendarEndMarker = "<!--- START NEXT-UP NAVIGATION --->";

// The calendar's working files: the page as downloaded and the cut-out table.
inline constexpr const char* kCalendarPageFile = "calendar.html";
inline constexpr const char* kCalendarCutFile = "local2.html";

// The marker lines of the calendar page.
TMarkerLines FindMarkers(const std::vector<std::string>& lines);

// The lines from start + 2 to end − 2, each trimmed: neither marker, nor the line after
// the start marker, nor the one before the end marker. Empty when that range is, and when
// the end marker is missing, which counts as line 0.
std::vector<std::string> CutTable(const std::vector<std::string>& lines, TMarkerLines markers);

// Reads the page at `pagePath` and saves its cut as `cutPath`, lines ending in CR LF.
// Throws EActionError when either file cannot be read or written.
void CutCalendarPage(const std::string& pagePath, const std::string& cutPath);

// Deletes both working files from `folder`; a missing one is no error.
void RemoveCalendarWorkingFiles(const std::string& folder);
