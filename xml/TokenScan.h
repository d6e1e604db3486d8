// The scans the tokenizer is made of. Where SSE2 is there they look at 16 bytes at
// a time and may read up to 32 bytes past what they are given: the window's slack.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/Text.h"
#include "xml/XMLText.h"

namespace token_scan {

#if defined(__SSE2__)
using Block16 = __m128i;

inline Block16 Load16(const char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline Block16 Equal(Block16 block, char c) { return _mm_cmpeq_epi8(block, _mm_set1_epi8(c)); }

inline unsigned Mask(Block16 bytes) { return static_cast<unsigned>(_mm_movemask_epi8(bytes)); }

inline unsigned Matches(Block16 block, char c) { return Mask(Equal(block, c)); }

// The bytes of the block at `p` that normalising has to look at: CR, LF, and a
// space followed by another.
inline Block16 ChangeBytes(const char* p, Block16 here) {
  const Block16 space = _mm_set1_epi8(' ');
  const Block16 pairs =
      _mm_and_si128(_mm_cmpeq_epi8(here, space), _mm_cmpeq_epi8(Load16(p + 1), space));
  return _mm_or_si128(_mm_or_si128(Equal(here, '\r'), Equal(here, '\n')), pairs);
}

inline unsigned Changes(const char* p, Block16 here) { return Mask(ChangeBytes(p, here)); }

// The bytes of the block that are blanks: a space or below.
inline Block16 BlankBytes(Block16 here) {
  const Block16 space = _mm_set1_epi8(' ');
  return _mm_cmpeq_epi8(_mm_max_epu8(here, space), space);
}

inline unsigned Blanks(Block16 here) { return Mask(BlankBytes(here)); }

// The bits of a mask below its lowest set bit.
inline unsigned Below(unsigned mask) { return (mask & (0u - mask)) - 1; }

// Keeps in `at` the first byte of the block at `block` that `mask` shows, unless an
// earlier one is kept already.
inline void KeepFirst(const char*& at, const char* block, unsigned mask) {
  if (at == nullptr && mask != 0) at = block + __builtin_ctz(mask);
}
#endif

// The end of the run from `p` on that normalising leaves as it is: no CR, no LF
// and no two spaces together.
const char* UnchangedRunEnd(const char* p, const char* end);

// From the first blank on, up to the first byte that is no blank or is zero;
// counts the line feeds passed in `lines`.
inline const char* SkipBlanks(const char* p, int& lines) {
#if defined(__SSE2__)
  while (IsBlank(*p) && *p != 0) {
    const Block16 here = Load16(p);
    const unsigned run = Below((~Blanks(here) | Matches(here, 0)) | 0x10000u);
    // Few line feeds to a block: cheaper counted one by one than by a popcount
    // call, where the instruction is not there.
    for (unsigned lineFeeds = Matches(here, '\n') & run; lineFeeds != 0;
         lineFeeds &= lineFeeds - 1) {
      ++lines;
    }
    p += __builtin_ctz(~run);
  }
#else
  for (; IsBlank(*p) && *p != 0; ++p) {
    if (*p == '\n') ++lines;
  }
#endif
  return p;
}

// Character data from `p` on: its end, at "<" or a zero byte before trailing blanks,
// and the first byte to normalise and the first "&" before that end, or nullptr.
struct TTextScan {
  const char* end;
  const char* change = nullptr;
  const char* reference = nullptr;
};

inline TTextScan ScanText(const char* const begin) {
  TTextScan found;
  const char* p = begin;
#if defined(__SSE2__)
  for (;; p += 16) {
    const Block16 here = Load16(p);
    const Block16 stops = _mm_or_si128(Equal(here, '<'), Equal(here, 0));
    const Block16 changes = ChangeBytes(p, here);
    const Block16 references = Equal(here, '&');
    // Most blocks hold nothing to look at: one test for all of it.
    if (Mask(_mm_or_si128(stops, _mm_or_si128(changes, references))) == 0) continue;
    const unsigned stop = Mask(stops);
    const unsigned before = stop != 0 ? Below(stop) : ~0u;
    KeepFirst(found.change, p, Mask(changes) & before);
    KeepFirst(found.reference, p, Mask(references) & before);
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
// searched for one.
inline TMarkupScan ScanMarkup(const char* begin, const char* end) {
  TMarkupScan found;
#if defined(__SSE2__)
  // Most tags are a bare name in one block, "<name>" or "</name>": the first blank,
  // "/" or ">" after the "<" (and after the "/" of an end tag) is their ">".
  const Block16 first = Load16(begin);
  unsigned stops =
      Mask(_mm_or_si128(_mm_or_si128(Equal(first, '>'), Equal(first, '/')), BlankBytes(first)));
  if (end - begin < 16) stops &= (1u << (end - begin)) - 1;
  const bool endTag = begin[1] == '/';
  stops &= endTag ? ~3u : ~1u;
  if (stops != 0 && begin[__builtin_ctz(stops)] == '>') {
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
      if (found.change == nullptr) KeepFirst(found.change, p, Changes(p, here) & before);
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
  const char* unchanged = UnchangedRunEnd(begin, found.close);
  if (unchanged != found.close) found.change = unchanged;
  found.nameSize = TagNameOf(std::string_view(begin, found.close + 1 - begin)).size();
#endif
  return found;
}

}  // namespace token_scan
