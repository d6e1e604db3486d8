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

// Replaces the file at `path` with `bytes` in one step: they go to a temporary file beside
// it, which takes its name only once it is whole, so a failure leaves the earlier file as it
// was. False when it cannot be written.
bool ReplaceWholeFile(const std::string& path, std::string_view bytes);
