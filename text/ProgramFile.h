// Where the running program lies, and whether that is its build tree or an installation.
#pragma once

#include <filesystem>

// The running program's executable file; empty when the system does not tell.
std::filesystem::path ProgramFile();

// Whether `program` lies inside the build tree that this code was built in: the programs
// that the build itself runs (tests, benchmarks, `make demo`) rather than an installed copy.
bool InBuildTree(const std::filesystem::path& program);
