// The desktop's default web browser as the XDG tools and desktop entries name it.
#pragma once

#include <string>
#include <string_view>

// The program of the default web browser: the one that `xdg-settings` (or failing
// that `xdg-mime`) names, taken from that desktop entry in $XDG_DATA_HOME/applications
// or one of $XDG_DATA_DIRS/applications. Empty when none is found.
std::string XdgBrowserProgram();

// The program of the Exec key of the [Desktop Entry] group, its quotes removed; its
// options and field codes are not part of it. Empty when there is no such key.
//
//   DesktopExecProgram("[Desktop Entry]\nExec=\"/opt/web browser/run\" %u\n")
//   // "/opt/web browser/run"
std::string DesktopExecProgram(std::string_view entry);
