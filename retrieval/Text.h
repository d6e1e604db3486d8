// Character classes and trimming shared by every reader of outside text.
#pragma once

#include <string>
#include <string_view>

// Trimming removes the space and the control characters, codes 0 to 32;
// codes 128 to 255 are never blank, whatever the locale says.
constexpr bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

constexpr std::string_view TrimView(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

inline std::string Trim(std::string_view s) { return std::string(TrimView(s)); }
