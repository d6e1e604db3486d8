// Opens a link outside the program, with the desktop's program for it.
#pragma once

#include <string>

// Opens `link` detached and without a shell, the link always one argument and never the
// program. A link of a scheme other than http(s), such as "mailto:", goes to the desktop's
// handler of that scheme; web links, and links whose scheme has no handler, go to the web
// browser: each entry of $BROWSER in turn, then the desktop's default browser. The first
// program that can be executed wins. False when none could be started, and for a link that
// begins with "-".
bool OpenUrlInBrowser(const std::string& link);
