// The column headings of the main list while it holds calendar rows.
#pragma once

#include <string>
#include <vector>

// A calendar row's caption is its Time, then come Date, Pair, Description, Forecast and
// Previous.
inline const std::vector<std::string>& CalendarHeadings() {
  static const std::vector<std::string> headings = {"Time",        "Date",     "Pair",
                                                    "Description", "Forecast", "Previous"};
  return headings;
}
