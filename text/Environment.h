// Reading the environment that the desktop hands the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The value of the environment variable `name`; empty when it is not set.
std::string EnvironmentValue(const char* name);

// The non-empty entries of a colon-separated list such as $PATH or $XDG_DATA_DIRS, in order.
//
//   ColonList("/usr/local/bin::/usr/bin")  // {"/usr/local/bin", "/usr/bin"}
std::vector<std::string> ColonList(std::string_view list);
