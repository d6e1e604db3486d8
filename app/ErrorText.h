// How the top-level handler words an error message.
#pragma once

#include <string>

// Appends a full stop when the message's last character sorts after ".", so
// messages ending in "!" (or ")" or "?") appear unchanged.
std::string WithFullStop(std::string message);
