// A row of a report list as the program's rules see it, free of the window toolkit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The caption and the sub-items, and what a calendar row knows beyond its cells.
struct TListRow {
  std::string caption;
  std::vector<std::string> subItems;
  // Calendar rows: "Low", "Medium", "High" or "Holiday" where the source rates the event.
  std::string impact = {};
  // Calendar rows: the event's own page, where the source gives one.
  std::string url = {};
  // Calendar rows shown in a zone: the event's instant, seconds since 1970 UTC, where its
  // Time is a clock time.
  std::optional<std::int64_t> instant = {};
};
