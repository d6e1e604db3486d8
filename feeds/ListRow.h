// A row of a report list as the program's rules see it, free of the window toolkit.
#pragma once

#include <string>
#include <vector>

// The caption and the sub-items.
struct TListRow {
  std::string caption;
  std::vector<std::string> subItems;
};
