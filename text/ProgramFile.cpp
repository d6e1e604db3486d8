/*
 * Locates the executable through Linux's /proc.
 */
#include "text/ProgramFile.h"

#include <string>

std::filesystem::path ProgramFile() {
  std::error_code ec;
  std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : file;
}

bool InBuildTree(const std::filesystem::path& program) {
  // The slash keeps a sibling folder sharing the prefix from matching.
  return program.lexically_normal().string().starts_with(DRAVELT_BUILD_TREE "/");
}
