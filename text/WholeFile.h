// A file's bytes in one buffer.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct TFileBytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;

  std::string_view View() const { return {data.get(), size}; }
};

// Reads the whole file at `path`. The buffer is sized from the file, so a regular file
// takes a single read plus the one that sees its end; false when it cannot be opened
// or read.
bool ReadWholeFile(const std::string& path, TFileBytes& bytes);
