// Where the program keeps its working files.
#pragma once

#include <string>

// The executable's folder when it can be written, else the user's cache folder
// ($XDG_CACHE_HOME/dravelt, by default ~/.cache/dravelt), made when needed.
// Always ends with exactly one "/". Computed afresh on every call.
std::string WorkingFolder();
