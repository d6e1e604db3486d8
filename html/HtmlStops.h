// The places in HTML bytes where the text scan has something to decide, found in one pass.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace html_scan {

// "<" and ">" bound the tags, CR and LF end the lines, and NUL ends the text.
constexpr bool IsStop(char c) {
  return c == '<' || c == '>' || c == '\r' || c == '\n' || c == '\0';
}

// The stops are looked for in blocks of this many bytes, one bit of a mask for each.
inline constexpr std::size_t kStopBlock = 64;

// The stops of the `count` bytes at `at` (at most a block), bit i for at[i].
inline std::uint64_t StopMaskBytewise(const char* at, std::size_t count) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < count; ++i) mask |= std::uint64_t{IsStop(at[i])} << i;
  return mask;
}

#if defined(__SSE2__)
// The stops of a whole block, 16 bytes at a time.
inline std::uint64_t StopMaskSse2(const char* at) {
  // '<' and '>' differ only in the bit of 2: one compare finds both.
  const __m128i two = _mm_set1_epi8(2), angle = _mm_set1_epi8('>');
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), nul = _mm_setzero_si128();
  std::uint64_t mask = 0;
  for (std::size_t part = 0; part < kStopBlock; part += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + part));
    const __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(v, two), angle), _mm_cmpeq_epi8(v, nul)),
        _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    mask |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(hits))} << part;
  }
  return mask;
}
#endif

// Gives the stops of the bytes one after the other, in order. Each block is looked at
// once, into a mask of its stops; a stop costs then only the taking of the mask's
// lowest bit, however close the stops stand.
class TStops {
 public:
  explicit TStops(std::string_view bytes) : data_(bytes.data()), size_(bytes.size()) {
    mask_ = Mask();
  }

  // The next stop, or the end of the bytes when none is left.
  [[gnu::always_inline]] const char* Next() {
    while (mask_ == 0) {
      block_ += kStopBlock;
      if (block_ >= size_) return data_ + size_;
      mask_ = Mask();
    }
    const auto bit = static_cast<std::size_t>(std::countr_zero(mask_));
    mask_ &= mask_ - 1;
    return data_ + block_ + bit;
  }

 private:
  std::uint64_t Mask() const {
    const char* const at = data_ + block_;
    const std::size_t left = size_ - block_;
    if (left < kStopBlock) return StopMaskBytewise(at, left);
#if defined(__SSE2__)
    return StopMaskSse2(at);
#else
    return StopMaskBytewise(at, kStopBlock);
#endif
  }

  const char* data_;
  std::size_t size_;
  std::size_t block_ = 0;
  std::uint64_t mask_;
};

}  // namespace html_scan
