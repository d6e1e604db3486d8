// Reading the environment that the desktop hands the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The value of the environment variable `name`; empty when it is not set.
std::string EnvironmentValue(const char* name);

// The home folder of an XDG base-directory variable ("XDG_CONFIG_HOME"): its value when
// it is an absolute path, else `homeDefault` (".config") under $HOME; empty when neither
// is set.
//
//   XdgHomeFolder("XDG_CONFIG_HOME", ".config")  // "/home/ann/.config"
std::string XdgHomeFolder(const char* variable, std::string_view homeDefault);

// The non-empty entries of a colon-separated list such as $PATH or $XDG_DATA_DIRS, in order.
//
//   ColonList("/usr/local/bin::/usr/bin")  // {"/usr/local/bin", "/usr/bin"}
std::vector<std::string> ColonList(std::string_view list);
