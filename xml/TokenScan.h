// The scans the tokenizer is made of, in the idiom of text/BlockScan.h. They run over
// the tokenizer's window, whose data end holds a zero byte and whose 32 bytes past the
// fill end are zeros (its slack): a scan that is given no end stops at that zero byte.
// Where a scan reads past what it is given, it says how far.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "text/BlockScan.h"
#include "text/Text.h"
#include "xml/XMLText.h"

namespace token_scan {

using block_scan::Below;
#if defined(DRAVELT_SSE2_SCAN)
using block_scan::Block16;
using block_scan::BlankBytes;
using block_scan::Blanks;
using block_scan::Equal;
using block_scan::Load16;
using block_scan::Mask;
using block_scan::Matches;

// The bytes of the block `here` where normalising may have something to change,
// `next` being the block one byte further on: a space next to a space, and a CR
// next to an LF. A lone CR or LF stays as it is, so it ends no run. The block is
// compared ORed with its next bytes, which also finds a space next to a zero byte,
// and added to them, which also finds a few pairs of control characters; whatever
// looks at them leaves them as they are. Every byte it finds is a blank.
inline unsigned MayChange(Block16 here, Block16 next) {
  const Block16 spaces = _mm_cmpeq_epi8(_mm_or_si128(here, next), _mm_set1_epi8(' '));
  const Block16 breaks = _mm_cmpeq_epi8(_mm_adds_epu8(here, next), _mm_set1_epi8('\r' + '\n'));
  return Mask(_mm_or_si128(spaces, breaks));
}

// Keeps in `at` the first byte of the block at `block` that `mask` shows, unless an
// earlier one is kept already.
inline void KeepFirst(const char*& at, const char* block, unsigned mask) {
  if (at == nullptr && mask != 0) at = block + __builtin_ctz(mask);
}
#endif

// The twin of MayChange for the one byte at `p`, before `end`; reads [p, end) only,
// and the byte past the end counts as a zero.
inline bool MayChangeAt(const char* p, const char* end) {
  const auto here = static_cast<unsigned char>(p[0]);
  const auto next = p + 1 < end ? static_cast<unsigned char>(p[1]) : 0u;
  return (here | next) == ' ' || std::min(here + next, 255u) == '\r' + '\n';
}

// The end of the run from `p` on that normalising leaves as it is: the first byte
// MayChange finds, or `end`. Reads [p, end) only.
const char* UnchangedRunEnd(const char* p, const char* end);

// From the first blank on, up to the first byte that is no blank or is zero;
// counts the line feeds passed in `lines`. Reads no byte past where it stops.
inline const char* SkipBlanks(const char* p, int& lines) {
  // Most tokens follow the one before with no blank, and most runs are a line feed
  // and the spaces that indent the next line. Byte by byte, the processor foresees
  // where the run ends, so that the next token need not wait for a block's result.
  while (static_cast<unsigned char>(*p - 1) < ' ') {
    lines += *p == '\n';
    ++p;
    while (*p == ' ') ++p;
  }
  return p;
}

// Character data from `begin` on, which is no blank: its end, at "<" or a zero byte
// before trailing blanks, and the first byte to normalise and the first "&" before
// that end, or nullptr. Reads up to 16 bytes past the "<" or zero byte.
struct TTextScan {
  const char* end;
  const char* change = nullptr;
  const char* reference = nullptr;
};

// Inline in the tokenizer's step for each token, as ScanMarkup: a call's steps cost
// as much as a short token's scan.
[[gnu::always_inline]] inline TTextScan ScanText(const char* const begin) {
  TTextScan found;
  const char* p = begin;
#if defined(DRAVELT_SSE2_SCAN)
  for (;; p += 16) {
    const Block16 here = Load16(p);
    const unsigned stop = Mask(_mm_or_si128(Equal(here, '<'), Equal(here, 0)));
    const unsigned changes = MayChange(here, Load16(p + 1));
    const unsigned references = Matches(here, '&');
    // Most blocks hold nothing to look at: one test for all of it.
    if ((stop | changes | references) == 0) continue;
    const unsigned before = stop != 0 ? Below(stop) : ~0u;
    KeepFirst(found.change, p, changes & before);
    KeepFirst(found.reference, p, references & before);
    if (stop != 0) {
      found.end = p + __builtin_ctz(stop);
      break;
    }
  }
#else
  found.end = p + std::strcspn(p, "<");
  found.change = UnchangedRunEnd(p, found.end);
  found.reference = static_cast<const char*>(std::memchr(p, '&', found.end - p));
#endif
  // The text starts with a byte that is no blank, which bounds the trimming.
  while (found.end > begin && IsBlank(found.end[-1])) --found.end;
  if (found.change != nullptr && found.change >= found.end) found.change = nullptr;
  if (found.reference != nullptr && found.reference >= found.end) found.reference = nullptr;
  return found;
}

// What one pass over markup finds: its closing ">", the first byte before it that
// normalising has to look at, and the size of the element name after the "<", as
// TagNameOf reads it.
struct TMarkupScan {
  const char* close = nullptr;
  const char* change = nullptr;
  std::size_t nameSize = 0;
};

// Looks from the "<" at `begin` on, before `end`; `close` stays nullptr without a
// ">". Every byte normalising looks at is a blank, so only a block with a blank is
// searched for one. Reads up to 16 bytes past `end`.
[[gnu::always_inline]] inline TMarkupScan ScanMarkup(const char* begin, const char* end) {
  TMarkupScan found;
#if defined(DRAVELT_SSE2_SCAN)
  // Most tags are a bare name in one block, "<name>" or "</name>": the first blank,
  // "/" or ">" after the "<" (and after the "/" of an end tag) is their ">".
  const Block16 first = Load16(begin);
  unsigned stops =
      Mask(_mm_or_si128(_mm_or_si128(Equal(first, '>'), Equal(first, '/')), BlankBytes(first)));
  if (end - begin < 16) stops &= (1u << (end - begin)) - 1;
  const bool endTag = begin[1] == '/';
  stops &= endTag ? ~3u : ~1u;
  // The lowest stop is the ">" when it is one of the ">"s: no wait for a load of it.
  if ((stops & (0u - stops) & Matches(first, '>')) != 0) {
    found.close = begin + __builtin_ctz(stops);
    found.nameSize = endTag ? 0 : found.close - begin - 1;
    return found;
  }
  const char* blank = nullptr;
  const char* slash = nullptr;
  for (const char* p = begin; p < end; p += 16) {
    const Block16 here = Load16(p);
    unsigned close = Matches(here, '>');
    if (end - p < 16) close &= (1u << (end - p)) - 1;
    const unsigned before = close != 0 ? Below(close) : ~0u;
    if (const unsigned blanks = Blanks(here) & before) {
      KeepFirst(blank, p, blanks);
      if (found.change == nullptr) {
        KeepFirst(found.change, p, MayChange(here, Load16(p + 1)) & before);
      }
    } else if (blank == nullptr) {
      // Only a name without a blank after it ends at a "/".
      KeepFirst(slash, p, Matches(here, '/') & before);
    }
    if (close != 0) {
      found.close = p + __builtin_ctz(close);
      break;
    }
  }
  if (found.close == nullptr) return found;
  const char* nameEnd = blank != nullptr ? blank : slash != nullptr ? slash : found.close;
  found.nameSize = static_cast<std::size_t>(std::max<std::ptrdiff_t>(nameEnd - begin - 1, 0));
#else
  found.close = static_cast<const char*>(std::memchr(begin, '>', end - begin));
  if (found.close == nullptr) return found;
  // Up to the ">", which MayChange compares the byte before with, as the blocks do.
  const char* unchanged = UnchangedRunEnd(begin, found.close + 1);
  if (unchanged <= found.close) found.change = unchanged;
  found.nameSize = TagNameOf(std::string_view(begin, found.close + 1 - begin)).size();
#endif
  return found;
}

}  // namespace token_scan
