// Calendar pages for the window tests: the marker lines around a table of events.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tests/app/FormerSources.h"

using TEvent = std::array<std::string, 6>;  // Date, Time, Pair, Description, Forecast, Previous

// Where the former sources serve the calendar page.
inline constexpr const char* kCalendarPath = kFormerCalendar;

inline std::string TableRow(const TEvent& cells) {
  std::string row = "<tr>";
  for (const std::string& cell : cells) row += "<td class=\"c\">" + cell + "</td>";
  return row + "</tr>\r\n";
}

inline std::string CalendarPage(const std::vector<TEvent>& events, bool endMarker = true) {
  std::string page =
      "<html>\r\n<head><title>Economic Calendar</title></head>\r\n<body>\r\n"
      "  <!--- START MAIN CONTENT --->\r\n<table width=\"100%\">\r\n";
  page += TableRow({"Date", "Time", "Pair", "Description", "Forecast", "Previous"});
  for (const TEvent& event : events) page += TableRow(event);
  page += "</table>\r\n";
  if (endMarker) page += "<!--- START NEXT-UP NAVIGATION --->\r\n";
  return page + "<p>Next up</p>\r\n</body>\r\n</html>\r\n";
}
