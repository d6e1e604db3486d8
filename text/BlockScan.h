// The character classes and the block scans that the XML reader and the HTML scanners
// are made of. A block helper looks at 16 bytes at once and gives a mask, bit i for the
// byte at i; the bytewise twin beside it gives the same mask from the class table, one
// byte at a time, and is what a build without SSE2 (or with DRAVELT_PORTABLE_SCAN, as
// the tests' second build) uses. Each helper says which bytes it reads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) && !defined(DRAVELT_PORTABLE_SCAN)
#define DRAVELT_SSE2_SCAN 1
#include <emmintrin.h>
#endif

namespace block_scan {

// The classes of a byte, one bit each.
enum TCharClass : std::uint8_t {
  // Codes 0 to 32: NUL, the control characters and the space. Trimming removes them,
  // and any of them ends an element name.
  kBlank = 1 << 0,
  // '<' and NUL: the end of character data.
  kTextEnd = 1 << 1,
  // ' ', '\t', '"', '\r', '\n', '&', '<', '=', '>': where a tag's attribute text has
  // something to decide (a line ends, the quoting changes, a value starts, something
  // may need decoding, or the tag closes).
  kTagStop = 1 << 2,
  // '<', '>', '\r', '\n', NUL: where the HTML text scan has something to decide.
  kHtmlStop = 1 << 3,
};

inline constexpr std::array<std::uint8_t, 256> kCharClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 0; c <= 32; ++c) classes[c] |= kBlank;
  for (const unsigned char c : {'<', '\0'}) classes[c] |= kTextEnd;
  for (const unsigned char c : {' ', '\t', '"', '\r', '\n', '&', '<', '=', '>'}) {
    classes[c] |= kTagStop;
  }
  for (const unsigned char c : {'<', '>', '\r', '\n', '\0'}) classes[c] |= kHtmlStop;
  return classes;
}();

constexpr bool HasClass(char c, TCharClass cls) {
  return (kCharClasses[static_cast<unsigned char>(c)] & cls) != 0;
}

// The bytes of `count` (at most 64) at `at` that have the class, bit i for at[i]; reads
// those bytes only.
inline std::uint64_t ClassMaskBytewise(const char* at, std::size_t count, TCharClass cls) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < count; ++i) mask |= std::uint64_t{HasClass(at[i], cls)} << i;
  return mask;
}

// The bits of a mask below its lowest set bit.
constexpr unsigned Below(unsigned mask) { return (mask & (0u - mask)) - 1; }

#if defined(DRAVELT_SSE2_SCAN)
using Block16 = __m128i;

// Reads the 16 bytes at `p`.
inline Block16 Load16(const char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline Block16 Equal(Block16 block, char c) { return _mm_cmpeq_epi8(block, _mm_set1_epi8(c)); }

inline unsigned Mask(Block16 bytes) { return static_cast<unsigned>(_mm_movemask_epi8(bytes)); }

inline unsigned Matches(Block16 block, char c) { return Mask(Equal(block, c)); }

// The bytes of the block that are blanks: a space or below. Twin: ClassMaskBytewise
// with kBlank.
inline Block16 BlankBytes(Block16 here) {
  const Block16 space = _mm_set1_epi8(' ');
  return _mm_cmpeq_epi8(_mm_max_epu8(here, space), space);
}

inline unsigned Blanks(Block16 here) { return Mask(BlankBytes(here)); }

// The tag stops of the block. Twin: ClassMaskBytewise with kTagStop.
inline unsigned TagStops(Block16 bytes) {
  // "<", "=" and ">" are neighbours: one test of the distance from the first.
  const Block16 fromLess = _mm_sub_epi8(bytes, _mm_set1_epi8('<'));
  Block16 found = _mm_cmpeq_epi8(_mm_min_epu8(fromLess, _mm_set1_epi8(2)), fromLess);
  for (const char c : {' ', '\t', '"', '\r', '\n', '&'}) found = _mm_or_si128(found, Equal(bytes, c));
  return Mask(found);
}

// The HTML stops of the block. Twin: ClassMaskBytewise with kHtmlStop.
inline unsigned HtmlStops(Block16 v) {
  // '<' and '>' differ only in the bit of 2: one compare finds both.
  const __m128i angles = _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(2)), _mm_set1_epi8('>'));
  const __m128i ends = _mm_or_si128(Equal(v, '\0'), _mm_or_si128(Equal(v, '\r'), Equal(v, '\n')));
  return Mask(_mm_or_si128(angles, ends));
}
#endif

}  // namespace block_scan
