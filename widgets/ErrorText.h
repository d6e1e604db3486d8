// How the top-level handler words an error message.
#pragma once

#include <string>

// Appends a full stop when the message's last character sorts after ".": messages
// ending in "!" or ")" appear unchanged, one ending in "?" gets a full stop after it.
std::string WithFullStop(std::string message);
