// Numeric character references, "&#8211;" and "&#x2013;", as XML and HTML write them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The letters that start the hexadecimal form: XML's "x" alone, HTML's "x" and "X".
enum class THexMark { LowerOnly, EitherCase };

struct TNumericReference {
  std::uint32_t code;  // at most 0x110000, which stands for every larger number
  std::size_t length;  // the bytes of the reference, "&#" and ";" included
};

constexpr int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hex) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The reference at the start of `text`, which begins with "&#": decimal digits, or
// hexadecimal ones behind the mark, and a ";" right behind them; nothing when there
// are no digits or no ";". Reads up to the first byte that is no digit, and no further.
//
//   NumericReferenceAt("&#x2013; ...", THexMark::LowerOnly);  // {0x2013, 8}
constexpr std::optional<TNumericReference> NumericReferenceAt(std::string_view text,
                                                              THexMark mark) {
  std::size_t i = 2;
  const bool hex =
      i < text.size() && (text[i] == 'x' || (mark == THexMark::EitherCase && text[i] == 'X'));
  if (hex) ++i;
  const std::size_t digits = i;
  std::uint32_t code = 0;
  for (int digit; i < text.size() && (digit = DigitValue(text[i], hex)) >= 0; ++i) {
    code = std::min<std::uint32_t>(code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit),
                                   0x110000);
  }
  if (i == digits || i == text.size() || text[i] != ';') return std::nullopt;
  return TNumericReference{code, i + 1};
}
