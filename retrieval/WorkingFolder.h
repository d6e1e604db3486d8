// Where the program keeps its working files.
#pragma once

#include <filesystem>
#include <string>

// The working folder of the running program: see WorkingFolderFor.
std::string WorkingFolder();

// The working folder of a program whose executable is `program`. A program of the build
// tree keeps its files in its own folder, as long as that folder can be written; any other
// (an installed one) uses $XDG_CACHE_HOME/dravelt, by default ~/.cache/dravelt, made when
// needed. With neither XDG_CACHE_HOME nor HOME set, a private folder made for this run and
// removed at its end. Always ends with exactly one "/"; computed afresh on every call.
std::string WorkingFolderFor(const std::filesystem::path& program);
