// The places in HTML bytes where the text scan has something to decide, found in one pass.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/BlockScan.h"

namespace html_scan {

// The stops (text/BlockScan.h, kHtmlStop): "<" and ">" bound the tags, CR and LF end
// the lines, and NUL ends the text.
constexpr bool IsStop(char c) { return block_scan::HasClass(c, block_scan::kHtmlStop); }

// The stops are looked for in blocks of this many bytes, one bit of a mask for each.
inline constexpr std::size_t kStopBlock = 64;

// The stops of the `count` bytes at `at` (at most a block), bit i for at[i]; reads those
// bytes only.
inline std::uint64_t StopMaskBytewise(const char* at, std::size_t count) {
  return block_scan::ClassMaskBytewise(at, count, block_scan::kHtmlStop);
}

#if defined(DRAVELT_SSE2_SCAN)
// The stops of a whole block, 16 bytes at a time; reads the block's bytes only.
inline std::uint64_t StopMaskSse2(const char* at) {
  std::uint64_t mask = 0;
  for (std::size_t part = 0; part < kStopBlock; part += 16) {
    mask |= std::uint64_t{block_scan::HtmlStops(block_scan::Load16(at + part))} << part;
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
#if defined(DRAVELT_SSE2_SCAN)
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
