// The desktop's default program for a kind of link, as the XDG rules name it.
#pragma once

#include <string>
#include <vector>

// The commands that open `link` with the programs the desktop associates with `mimeType`
// ("x-scheme-handler/mailto"), the default first: the one that `xdg-settings` (web links)
// or `xdg-mime` names when they are installed, then those of the mimeapps.list files
// ([Default Applications], then [Added Associations]) and, only when these name none, the
// desktop entries whose MimeType lists it. Each command is the entry's whole Exec line for
// the link (see ExecCommand); entries that are hidden, have no usable Exec or whose TryExec
// program is missing are left out.
std::vector<std::vector<std::string>> XdgHandlerCommands(const std::string& mimeType,
                                                         const std::string& link);
