// The size of an element's text form (AsString), counted line by line: how many
// lines stand at each level below the written element, and the bytes of tags and
// texts, which do not depend on the layout. Past kDeepestIndent levels every line
// has the same indentation, so the lines below an element at that level add up to
// one figure, which a load keeps for each such element: a walk that sizes the text
// of the tree as the load left it goes no deeper.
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

  // The lines of elements at one level: those of their tags at the level, those of
  // their texts one level below, and their bytes besides indentation and line ends.
  struct Lines {
    std::size_t tags = 0;
    std::size_t texts = 0;
    std::size_t bytes = 0;
    Lines& operator+=(const Lines& more) {
      tags += more.tags;
      texts += more.texts;
      bytes += more.bytes;
      return *this;
    }
  };
  void Add(std::size_t level, const Lines& lines) {
    Level& at = levels_[std::min(level, kDeepestIndent)];
    at.tags += lines.tags;
    at.texts += lines.texts;
    bytes_ += lines.bytes;
  }

  // The text's size written from `indent`, with a line end after each line or none.
  std::size_t Size(int indent, bool crLf) const {
    const std::size_t lineEnd = crLf ? 2 : 0;
    std::size_t size = bytes_;
    for (std::size_t level = 0; level <= kDeepestIndent; ++level) {
      size += levels_[level].tags * (IndentAt(indent, crLf, level) + lineEnd) +
              levels_[level].texts * (IndentAt(indent, crLf, level + 1) + lineEnd);
    }
    return size;
  }

 private:
  // Elements deeper than kDeepestIndent are written as if at it, their texts too.
  struct Level {
    std::size_t tags = 0;
    std::size_t texts = 0;
  };
  std::array<Level, kDeepestIndent + 1> levels_{};
  std::size_t bytes_ = 0;
};

// The lines of all elements below one at kDeepestIndent levels down, whatever
// their depth, as its tree's load counted them.
struct TLinesBelow {
  const void* element;
  TTextFormSize::Lines lines;
};
