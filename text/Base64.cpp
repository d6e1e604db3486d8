#include "text/Base64.h"

#include <cstdint>

#include "text/Text.h"

namespace {

// The six bits that a character of the alphabet stands for, or -1.
constexpr int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;  // the sextets of the group of four being read
  int sextets = 0;
  int padding = 0;
  for (const char c : text) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      if (++padding > 2) return std::nullopt;
      continue;
    }
    const int sextet = SextetOf(c);
    if (sextet < 0 || padding > 0) return std::nullopt;
    group = (group << 6) | static_cast<std::uint32_t>(sextet);
    if (++sextets == 4) {
      bytes += static_cast<char>(group >> 16);
      bytes += static_cast<char>(group >> 8);
      bytes += static_cast<char>(group);
      group = 0;
      sextets = 0;
    }
  }
  // A last group of two or three sextets holds one or two bytes, and its padding makes
  // it four; a lone sextet holds no byte.
  if (sextets == 0) return padding == 0 ? std::optional(std::move(bytes)) : std::nullopt;
  if (sextets == 1 || sextets + padding != 4) return std::nullopt;
  group <<= 6 * padding;
  bytes += static_cast<char>(group >> 16);
  if (sextets == 3) bytes += static_cast<char>(group >> 8);
  return bytes;
}
