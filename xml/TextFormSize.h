// The size of an element's text form (AsString), counted line by line: how many
// lines stand at each level below the written element, and the bytes of tags and
// texts, which do not depend on the layout. The indentation, and so the size, is
// known only when the text is written; a load counts as it builds a tree, so that
// writing the tree as the load left it sizes its text without a walk.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

class TTextFormSize {
 public:
  // Indentation stops growing this many levels below the written element, so that
  // the text stays linear in the document.
  static constexpr std::size_t kDeepestIndent = 64;

  // The spaces before a line at `level`, from `indent` at level 0; an indent below
  // zero writes none.
  static std::size_t IndentAt(int indent, bool crLf, std::size_t level) {
    const int step = crLf ? 2 : 0;
    return static_cast<std::size_t>(
        std::max(indent + step * static_cast<int>(std::min(level, kDeepestIndent)), 0));
  }

  // A line at `level` of `bytes` besides its indentation and line end.
  void AddLine(std::size_t level, std::size_t bytes) {
    ++lines_[std::min(level, kDeepestIndent)];
    bytes_ += bytes;
  }

  // The text's size written from `indent`, with a line end after each line or none.
  std::size_t Size(int indent, bool crLf) const {
    const std::size_t lineEnd = crLf ? 2 : 0;
    std::size_t size = bytes_;
    for (std::size_t level = 0; level <= kDeepestIndent; ++level) {
      size += lines_[level] * (IndentAt(indent, crLf, level) + lineEnd);
    }
    return size;
  }

 private:
  std::array<std::size_t, kDeepestIndent + 1> lines_{};
  std::size_t bytes_ = 0;
};
