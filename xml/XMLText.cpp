#include "xml/XMLText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/BlockScan.h"
#include "text/NumericReference.h"
#include "text/Text.h"
#include "xml/CopyBytes.h"
#include "xml/NameValueList.h"

namespace {

constexpr std::string_view kLineBreakTag = "<br/>";

struct NamedEntity {
  std::string_view name;
  char character;
};
constexpr NamedEntity kLessThan{"&lt;", '<'};
constexpr NamedEntity kGreaterThan{"&gt;", '>'};
constexpr NamedEntity kQuote{"&quot;", '"'};
constexpr NamedEntity kAmpersand{"&amp;", '&'};
// The apostrophe is only read.
constexpr NamedEntity kApostrophe{"&apos;", '\''};
constexpr NamedEntity kWrittenEntities[] = {kLessThan, kGreaterThan, kQuote, kAmpersand};

bool IsXMLChar(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// "&#N;" or "&#xH;" at the start of `text`; returns the bytes it takes, 0 when it
// names no valid character. Its UTF-8 form is never longer than the reference.
std::size_t DecodeReference(std::string_view text, char*& out) {
  const std::optional<TNumericReference> reference = NumericReferenceAt(text, THexMark::LowerOnly);
  if (!reference || !IsXMLChar(reference->code)) return 0;
  out = EncodeUtf8(reference->code, out);
  return reference->length;
}

// `entity` at the start of `text`. Inline, so that its name is a constant and the
// comparison a few moves instead of a call.
[[gnu::always_inline]] inline std::size_t TakeEntity(std::string_view text,
                                                     const NamedEntity& entity, char*& out) {
  if (!text.starts_with(entity.name)) return 0;
  *out++ = entity.character;
  return entity.name.size();
}

// The entity or reference at the "&" that starts `text`, written decoded at `out`;
// returns the bytes it takes, 0 when there is none. The byte after the "&" tells
// which one it can be. Inline, as character data asks for it at each "&".
[[gnu::always_inline]] inline std::size_t DecodeEntity(std::string_view text, char*& out) {
  if (text.size() < 2) return 0;
  switch (text[1]) {
    case '#':
      return DecodeReference(text, out);
    case 'a':
      if (const std::size_t taken = TakeEntity(text, kAmpersand, out)) return taken;
      return TakeEntity(text, kApostrophe, out);
    case 'q':
      return TakeEntity(text, kQuote, out);
    case 'l':
      return TakeEntity(text, kLessThan, out);
    case 'g':
      return TakeEntity(text, kGreaterThan, out);
    default:
      return 0;
  }
}

// The markup or entity at the start of `text`, written decoded at `out`; returns
// the bytes it takes, 0 when there is none.
std::size_t DecodeAt(std::string_view text, char*& out) {
  if (text.front() == '&') return DecodeEntity(text, out);
  if (!text.starts_with(kLineBreakTag)) return 0;
  *out++ = '\r';
  *out++ = '\n';
  return kLineBreakTag.size();
}

const char* FindOr(const char* from, const char* end, char c) {
  const void* found = std::memchr(from, c, end - from);
  return found == nullptr ? end : static_cast<const char*>(found);
}

// Every decoded form is shorter than what it replaces, so `write` may be `read`
// itself (decoding in place) or any room of the text's size.
// Text without markup needs no search for "<".
char* DecodeTo(const char* read, const char* const end, char* write, bool markup = true) {
  const char* nextAmpersand = FindOr(read, end, '&');
  const char* nextLess = markup ? FindOr(read, end, '<') : end;
  const char* next = std::min(nextAmpersand, nextLess);
  for (;;) {
    if (write != read) std::memmove(write, read, next - read);
    write += next - read;
    read = next;
    if (read == end) return write;
    if (const std::size_t taken = DecodeAt(std::string_view(read, end - read), write)) {
      read += taken;
    } else {
      *write++ = *read++;
    }
    if (nextAmpersand < read) nextAmpersand = FindOr(read, end, '&');
    if (nextLess < read) nextLess = FindOr(read, end, '<');
    next = std::min(nextAmpersand, nextLess);
  }
}

#if defined(DRAVELT_SSE2_SCAN)
void Store16(char* d, block_scan::Block16 block) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), block);
}
#endif

// Copies the bytes from `read` up to the first "&" or `end` to `write`, and returns
// how many. Reads [read, end) only, and where fewer than 16 bytes are left, the
// block of 16 that ends at `end`, which lies in the text from `begin` on when the
// text has 16 bytes. Writes a whole block at `write` only where 16 bytes are left
// to read, which the room of DecodeApart allows.
std::size_t CopyToAmpersand([[maybe_unused]] const char* const begin, const char* read,
                            const char* const end, char* write) {
  const std::size_t left = end - read;
  std::size_t at = 0;
#if defined(DRAVELT_SSE2_SCAN)
  const std::size_t blocksBefore = left >= 16 ? left - 15 : 0;
  for (; at < blocksBefore; at += 16) {
    const block_scan::Block16 here = block_scan::Load16(read + at);
    Store16(write + at, here);
    if (const unsigned found = block_scan::Matches(here, '&')) return at + __builtin_ctz(found);
  }
  // The rest of the run is the end of the text's last block: one look, and the
  // copy of its few bytes.
  if (const std::size_t rest = left - at; rest != 0 && end - begin >= 16) {
    const unsigned found = block_scan::Matches(block_scan::Load16(end - 16), '&') >> (16 - rest);
    const std::size_t run = found != 0 ? __builtin_ctz(found) : rest;
    CopyBytes(write + at, read + at, run);
    return at + run;
  }
#endif
  std::size_t run = at;
  while (run < left && read[run] != '&') ++run;
  CopyBytes(write + at, read + at, run - at);
  return run;
}

// DecodeTo of character data into room apart from it, of the text's size: one pass
// that copies as it looks for the next "&", without a call for each run between
// references. What it writes is never longer than what it has read, so the room
// left at `write` is never less than the bytes left at `read`.
char* DecodeApart(const char* const begin, const char* const end, char* write) {
  for (const char* read = begin;;) {
    const std::size_t run = CopyToAmpersand(begin, read, end, write);
    read += run;
    write += run;
    if (read == end) return write;
    if (const std::size_t taken = DecodeEntity(std::string_view(read, end - read), write)) {
      read += taken;
    } else {
      *write++ = *read++;
    }
  }
}

// Only the first line of a name is decoded, and only once; one whose value is
// empty then is dropped, and the next line of that name becomes the first. The
// line is written straight into the list's room; a value without "&" or "<" is
// only copied.
void AddAttribute(std::string_view line, const char* equals, bool markup, TNameValueList& list) {
  if (equals == nullptr) {
    list.Add(line);
    return;
  }
  const std::size_t named = equals - line.data() + 1;
  if (list.Count() > 0 && list.IndexOfName(line.substr(0, named - 1)) >= 0) {
    list.Add(line);
    return;
  }
  // Every decoded form holds at least one byte, so only an empty value decodes
  // to nothing.
  std::string_view value = line.substr(named);
  if (value.empty()) return;
  if (value.size() > 2) {
    if (value.front() == '"') value.remove_prefix(1);
    if (value.back() == '"') value.remove_suffix(1);
  }
  char* const room = list.ReserveLine(named + value.size());
  CopyBytes(room, line.data(), named);
  char* const written = room + named;
  char* end;
  if (markup) {
    end = DecodeTo(value.data(), value.data() + value.size(), written);
  } else {
    CopyBytes(written, value.data(), value.size());
    end = written + value.size();
  }
  list.CommitLine(end - room);
}

constexpr std::size_t kBlock = 16;

// Bit i tells whether at[i] is a tag stop (text/BlockScan.h), for the block of 16
// bytes at `at`, which it reads and no more.
unsigned StopsAt(const char* at) {
#if defined(DRAVELT_SSE2_SCAN)
  return block_scan::TagStops(block_scan::Load16(at));
#else
  return static_cast<unsigned>(block_scan::ClassMaskBytewise(at, kBlock, block_scan::kTagStop));
#endif
}

// The stops of a tag's token in order. A short token, as most are, is looked at
// byte by byte, which costs less than a block's steps for its few bytes; a longer
// one a block at a time. No byte is read past the token's end: the last block is
// read ending there.
class TagStops {
 public:
  explicit TagStops(std::string_view token)
      : begin_(token.data()), end_(begin_ + token.size()), next_(begin_) {}

  const char* Begin() const { return begin_; }
  const char* End() const { return end_; }

  // The next stop, or End() when there is none left.
  const char* Next() {
    if (end_ - begin_ < kBlocksFrom) {
      while (next_ < end_ && !block_scan::HasClass(*next_, block_scan::kTagStop)) ++next_;
      return next_ < end_ ? next_++ : end_;
    }
    while (found_ == 0) {
      if (next_ >= end_) return end_;
      const char* const at = std::min(next_, end_ - kBlock);
      found_ = StopsAt(at) >> (next_ - at);
      block_ = next_;
      next_ += kBlock;
    }
    const char* const stop = block_ + __builtin_ctz(found_);
    found_ &= found_ - 1;
    return stop;
  }

 private:
  static constexpr std::ptrdiff_t kBlocksFrom = 48;
  static_assert(kBlocksFrom >= static_cast<std::ptrdiff_t>(kBlock));

  const char* const begin_;
  const char* const end_;
  const char* next_;
  const char* block_ = nullptr;
  unsigned found_ = 0;
};

std::string_view EntityOf(char c) {
  for (const NamedEntity& entity : kWrittenEntities) {
    if (entity.character == c) return entity.name;
  }
  return {};
}

}  // namespace

void AppendEscapedXMLText(std::string& out, std::string_view text) {
  std::size_t copied = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool lineBreak = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    const std::string_view written = lineBreak ? kLineBreakTag : EntityOf(text[i]);
    if (written.empty()) continue;
    out.append(text.substr(copied, i - copied));
    out.append(written);
    if (lineBreak) ++i;
    copied = i + 1;
  }
  out.append(text.substr(copied));
}

std::string EscapeXMLText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEscapedXMLText(out, text);
  return out;
}

std::string UnescapeXMLText(std::string text) {
  char* const begin = text.data();
  text.resize(DecodeTo(begin, begin + text.size(), begin) - begin);
  return text;
}

char* DecodeCharacterDataTo(std::string_view text, char* out) {
  if (out == text.data()) return DecodeTo(text.data(), text.data() + text.size(), out, false);
  return DecodeApart(text.data(), text.data() + text.size(), out);
}

std::string_view TagNameOf(std::string_view token) {
  const std::string_view rest = token.substr(std::min<std::size_t>(1, token.size()));
  // Any blank ends the name, not only a space: in a feed with bare LF line ends a name
  // followed by a line break would otherwise keep the break ("item\n" is no "item").
  std::size_t slash = std::string_view::npos;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (IsBlank(rest[i])) return rest.substr(0, i);
    if (rest[i] == '/' && slash == std::string_view::npos) slash = i;
  }
  if (slash != std::string_view::npos) return rest.substr(0, slash);
  return rest.substr(0, rest.empty() ? 0 : rest.size() - 1);
}

// The attributes start after the first blank of any kind, where the name ends.
void ParseAttributes(std::string_view token, TNameValueList& list) {
  std::size_t nameEnd = 1;
  while (nameEnd < token.size() && !IsBlank(token[nameEnd]) && token[nameEnd] != '>') ++nameEnd;
  if (nameEnd >= token.size() || token[nameEnd] == '>') return list.Clear();
  ParseAttributesAfterName(token.substr(nameEnd + 1), list);
}

// One pass over the attributes finds the blanks and line breaks, the first "=" of
// each line and whether its value may need decoding, and the ">" that closes the
// tag.
void ParseAttributesAfterName(std::string_view attributes, TNameValueList& list) {
  list.Clear();
  TagStops stops(attributes);

  // A line ends at a space or tab outside double quotes, and at any line break; a
  // run of them ends one line, so that a CR LF, or a line break and the tabs that
  // indent the next attribute, make no empty line. The close, or the token's end,
  // ends the last line.
  // Once the list keeps an index of its names, each line is added a few lines
  // after it is found, once the look-up of its name has been asked for; they are
  // added in order all the same.
  struct Found {
    const char* line;
    std::size_t size;
    const char* equals;
    bool markup;
  };
  constexpr std::size_t kAhead = 8;
  Found pending[kAhead];
  std::size_t found = 0;
  const auto addNow = [&](const Found& line) {
    AddAttribute(std::string_view(line.line, line.size), line.equals, line.markup, list);
  };
  const auto add = [&](const Found& next) {
    if (found == 0 && !list.Indexed()) return addNow(next);
    if (next.equals != nullptr) list.Prefetch(std::string_view(next.line, next.equals - next.line));
    Found& slot = pending[found++ % kAhead];
    if (found > kAhead) addNow(slot);
    slot = next;
  };
  const auto addPending = [&] {
    for (std::size_t i = found > kAhead ? found - kAhead : 0; i < found; ++i) {
      addNow(pending[i % kAhead]);
    }
  };
  const char* lineStart = stops.Begin();
  const char* equals = nullptr;
  bool markup = false;
  bool quoted = false;
  for (;;) {
    const char* const stop = stops.Next();
    const char* end = stop;
    const bool last = stop == stops.End() || *stop == '>';
    if (last) {
      // A "/" before the close belongs to the tag.
      if (end > lineStart && end[-1] == '/') --end;
    } else {
      // The stops in the order of how often they come.
      const char c = *stop;
      if (c == '"') {
        quoted = !quoted;
        continue;
      }
      if (c == '=') {
        if (equals == nullptr) equals = stop;
        continue;
      }
      if (c == '&' || c == '<') {
        markup = markup || equals != nullptr;
        continue;
      }
      if ((c == ' ' || c == '\t') && quoted) continue;
    }
    if (lineStart < end) add({lineStart, static_cast<std::size_t>(end - lineStart), equals, markup});
    if (last) return addPending();
    lineStart = stop + 1;
    equals = nullptr;
    markup = false;
  }
}

std::string_view UnquotedValue(std::string_view stored) {
  if (stored.size() >= 2 && (stored.front() == '\'' || stored.front() == '"') &&
      stored.back() == stored.front()) {
    stored = stored.substr(1, stored.size() - 2);
  }
  return stored;
}
