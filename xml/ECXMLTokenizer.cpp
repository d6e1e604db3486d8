#include "xml/ECXMLTokenizer.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>
#include <string_view>

#include "text/Text.h"
#include "xml/CopyBytes.h"
#include "xml/TokenScan.h"
#include "xml/XMLErrors.h"
#include "xml/XMLText.h"

// Blocks are read where 17 bytes are left; the last block ends at `end`, with a zero
// in place of the byte past it, and fewer than 16 bytes are looked at one by one.
const char* token_scan::UnchangedRunEnd(const char* p, const char* end) {
#if defined(DRAVELT_SSE2_SCAN)
  const char* const start = p;
  for (; end - p > 16; p += 16) {
    if (const unsigned found = MayChange(Load16(p), Load16(p + 1))) return p + __builtin_ctz(found);
  }
  if (end - start >= 16) {
    const Block16 last = Load16(end - 16);
    const unsigned found = MayChange(last, _mm_srli_si128(last, 1)) >> (p - (end - 16));
    return found != 0 ? p + __builtin_ctz(found) : end;
  }
#endif
  for (; p < end; ++p) {
    if (MayChangeAt(p, end)) return p;
  }
  return end;
}

using namespace token_scan;

namespace {

constexpr std::align_val_t kPage{4096};
// Past the terminator, for the normalising scan's 16-byte blocks.
constexpr std::size_t kSlack = 32;
constexpr std::string_view kCDataOpen = "<![CDATA[";
constexpr std::string_view kCDataClose = "]]>";
constexpr std::string_view kDocTypeOpen = "<!DOCTYPE";

// The end of an internal subset, just past its "]" and, after blanks, ">". Comments,
// processing instructions and the quoted literals of declarations may hold "]>".
const char* SubsetEnd(const char* p, const char* end) {
  const auto skipPast = [&](std::string_view close) {
    const std::string_view rest(p, end - p);
    const std::size_t at = rest.find(close);
    p = at == std::string_view::npos ? end : p + at + close.size();
    return at != std::string_view::npos;
  };
  while (p < end) {
    const std::string_view rest(p, end - p);
    if (rest.starts_with("<!--")) {
      p += 4;
      if (!skipPast("-->")) return nullptr;
    } else if (rest.starts_with("<?")) {
      p += 2;
      if (!skipPast("?>")) return nullptr;
    } else if (*p == '<') {
      // A declaration: its literals are quoted with either quote.
      for (++p; p < end && *p != '>'; ++p) {
        if (*p == '"' || *p == '\'') {
          const char quote[] = {*p++, 0};
          if (!skipPast(quote)) return nullptr;
          --p;
        }
      }
      if (p == end) return nullptr;
      ++p;
    } else if (*p == ']') {
      const char* q = p + 1;
      while (q < end && IsBlank(*q)) ++q;
      if (q < end && *q == '>') return q + 1;
      p = q;
    } else {
      ++p;
    }
  }
  return nullptr;
}

#if defined(DRAVELT_SSE2_SCAN)
void Store16(char* d, Block16 block) { _mm_storeu_si128(reinterpret_cast<__m128i*>(d), block); }
#endif

// Normalising's output is never longer than what it has read, so at any point
// the room at `d` ends at least as far past `d` as `end` lies past `p`: a block of
// 16 bytes is written whole wherever the room's end allows, and the bytes it puts
// past the run are written over next or lie beyond the text. Every read lies in
// [p, end): a block is read only where 16 bytes (17 with the byte after it) are
// left, and the bytes after the last block are taken one at a time.
struct TNormalizeCursor {
  const char* p;
  const char* end;
  char* d;
  char* const first;
  char* const room;

  // Copies the bytes up to `to`, which need no change.
  void CopyTo(const char* to) {
#if defined(DRAVELT_SSE2_SCAN)
    const std::size_t size = to - p;
    if (size < 16) return CopyFew(size);
    for (std::size_t at = 0; at + 16 < size; at += 16) Store16(d + at, Load16(p + at));
    // The last block ends at `to`, over bytes the one before copied already.
    Store16(d + size - 16, Load16(to - 16));
    Skip(size);
#else
    std::memcpy(d, p, to - p);
    Skip(to - p);
#endif
  }

  // Copies the run up to the next byte where normalising may change something, or
  // the end.
  void CopyUnchangedRun() {
#if defined(DRAVELT_SSE2_SCAN)
    const std::size_t size = end - p;
    if (size < 16) {
      std::size_t run = 0;
      while (run < size && !MayChangeAt(p + run, end)) ++run;
      return CopyFew(run);
    }
    const auto block = [&](std::size_t at, Block16 next) {
      const Block16 here = Load16(p + at);
      Store16(d + at, here);
      return MayChange(here, next);
    };
    // Each block's next bytes end before `end`.
    for (std::size_t at = 0; at + 16 < size; at += 16) {
      if (const unsigned stops = block(at, Load16(p + at + 1))) {
        return Skip(at + __builtin_ctz(stops));
      }
    }
    // The last block ends at `end`, and its next bytes end with a zero in place of
    // the byte past it; as in CopyTo, the bytes it looks at again were found
    // unchanged before.
    const Block16 last = Load16(end - 16);
    const unsigned stops = block(size - 16, _mm_srli_si128(last, 1));
    Skip(stops != 0 ? size - 16 + __builtin_ctz(stops) : size);
#else
    CopyTo(UnchangedRunEnd(p, end));
#endif
  }

  // Takes the byte at `p`, where a run stopped, with what follows it that needs a
  // change: a run of spaces, or a line-break pair and the spaces after it, as one
  // space unless one was written last; a lone CR or LF as it is, and the spaces
  // that most often follow it, indenting the next line, as one space; any other
  // byte as it is.
  void TakeStop() {
    const char c = *p;
    if (c == ' ') {
      // The byte written last is no space: a run stops at the first of two.
      *d++ = ' ';
      return SkipSpaces();
    }
    if (c != '\r' && c != '\n') {
      *d++ = c;
      ++p;
      return;
    }
    if (AtLineBreakPair()) {
      p += 2;
      *d = ' ';
      d += d == first || d[-1] != ' ';
      return SkipSpaces();
    }
    *d++ = c;
    if (++p != end && *p == ' ') {
      *d++ = ' ';
      SkipSpaces();
    }
  }

  // Moves on past `n` bytes copied.
  void Skip(std::size_t n) {
    p += n;
    d += n;
  }

#if defined(DRAVELT_SSE2_SCAN)
  // Copies `n` bytes, fewer than 16: as a block where the room and the bytes left
  // allow.
  void CopyFew(std::size_t n) {
    if (room - d >= 16 && end - p >= 16) {
      Store16(d, Load16(p));
    } else {
      CopyBytes(d, p, n);
    }
    Skip(n);
  }
#endif

  // Past the spaces from `p` on, up to `end` at most.
  void SkipSpaces() {
#if defined(DRAVELT_SSE2_SCAN)
    while (end - p >= 16) {
      const unsigned spaces = Matches(Load16(p), ' ');
      p += static_cast<unsigned>(__builtin_ctz(~spaces));
      if (spaces != 0xffff) return;
    }
#endif
    while (p < end && *p == ' ') ++p;
  }

  // Whether a line break of two bytes starts at the CR or LF at `p`: CR LF, or
  // LF CR unless its CR starts a CR LF.
  bool AtLineBreakPair() const {
    // The next byte has to be the other of CR and LF, and has to be there.
    if (end - p < 2 || p[1] != (*p ^ ('\r' ^ '\n'))) return false;
    return *p == '\r' || !(end - p > 2 && p[2] == '\n');
  }
};

// A line break of two bytes becomes one space, so that the words of two lines stay
// apart; then every run of spaces becomes one space. A CR LF pair takes precedence
// over an LF CR pair that shares its CR. Writes at `d`, which has room for the
// input's size; the bytes before `unchanged` are known to need no change. Returns
// the end of what it wrote.
char* NormalizeTo(const char* p, const char* unchanged, const char* end, char* d) {
  TNormalizeCursor at{p, end, d, d, d + (end - p)};
  at.CopyTo(unchanged);
  // Spaces after unchanged bytes that end with one fold into it.
  if (at.p != p && at.p[-1] == ' ') at.SkipSpaces();
  while (at.p < end) {
    at.TakeStop();
    if (at.p >= end) break;
    at.CopyUnchangedRun();
  }
  return at.d;
}

std::string NormalizeToken(const char* p, const char* unchanged, const char* end) {
  if (unchanged == end) return std::string(p, end);
  std::string out(static_cast<std::size_t>(end - p), '\0');
  out.resize(static_cast<std::size_t>(NormalizeTo(p, unchanged, end, out.data()) - out.data()));
  return out;
}

std::string NormalizeToken(const char* p, const char* end) {
  return NormalizeToken(p, UnchangedRunEnd(p, end), end);
}

std::size_t RemainingSize(std::istream& stream) {
  const std::istream::pos_type here = stream.tellg();
  if (here == std::istream::pos_type(-1)) return 0;
  stream.seekg(0, std::ios::end);
  const std::istream::pos_type end = stream.tellg();
  stream.seekg(here);
  return end > here ? static_cast<std::size_t>(end - here) : 0;
}

}  // namespace

void TXMLTokenizer::PageFree::operator()(char* block) const { ::operator delete(block, kPage); }

// Page-aligned, since reads into a block that starts inside a page run several
// times slower; one byte beyond the capacity holds the terminator when the data
// ends with the window.
TXMLTokenizer::Block TXMLTokenizer::AllocateWindow(std::size_t capacity) {
  return Block(static_cast<char*>(::operator new(capacity + 1 + kSlack, kPage)));
}

// The scans read up to kSlack bytes past the data end, which is never past the fill
// end: those past the fill end are zeros, so that no scan reads a byte never written.
void TXMLTokenizer::ZeroSlack() { std::memset(fillEnd_, 0, 1 + kSlack); }

TXMLTokenizer::TXMLTokenizer(std::istream& stream)
    : TXMLTokenizer(stream, kWindowSize, kWindowSize, false) {}

TXMLTokenizer::TXMLTokenizer(std::istream& stream, std::size_t capacity, std::size_t window,
                             bool growing)
    : stream_(stream), buffer_(AllocateWindow(capacity)), window_(window), growing_(growing) {
  char* start = buffer_.get();
  fillEnd_ = scan_ = dataEnd_ = tokenStart_ = blankStart_ = windowStart_ = start;
  ZeroSlack();
  unchanged_ = start;
  bufferEnd_ = start + capacity;
  kind_ = Next();
}

TXMLTokenizer::~TXMLTokenizer() {
  try {
    if (stream_.bad()) return;
    stream_.clear();
    stream_.seekg(-static_cast<std::streamoff>(fillEnd_ - tokenStart_), std::ios::cur);
  } catch (...) {
    // A stream that throws on seeking stays where it is.
  }
}

std::string TXMLTokenizer::TokenText() const {
  switch (kind_) {
    case xtEnd:
      return {};
    case xtCData:
      return std::string(tokenStart_ + kCDataOpen.size(), scan_ - kCDataClose.size());
    default:
      return NormalizeToken(tokenStart_, unchanged_, scan_);
  }
}

std::size_t TXMLTokenizer::TokenSize() const {
  if (kind_ == xtEnd) return 0;
  if (kind_ == xtCData) return scan_ - tokenStart_ - kCDataOpen.size() - kCDataClose.size();
  return scan_ - tokenStart_;
}

char* TXMLTokenizer::WriteTokenText(char* out) const {
  switch (kind_) {
    case xtEnd:
      return out;
    case xtCData: {
      const std::size_t size = TokenSize();
      if (size != 0) std::memcpy(out, tokenStart_ + kCDataOpen.size(), size);
      return out + size;
    }
    default:
      if (unchanged_ == scan_) {
        CopyBytes(out, tokenStart_, scan_ - tokenStart_);
        return out + (scan_ - tokenStart_);
      }
      return NormalizeTo(tokenStart_, unchanged_, scan_, out);
  }
}

std::string TXMLTokenizer::BlanksBefore() const {
  if (!keepBlanks_) return {};
  if (blanksCut_.empty()) return NormalizeToken(blankStart_, tokenStart_);
  std::string blanks = blanksCut_;
  blanks.append(blankStart_, tokenStart_);
  const std::size_t size = blanks.size();
  blanks.append(kSlack, '\0');
  return NormalizeToken(blanks.data(), blanks.data() + size);
}

std::string_view TXMLTokenizer::ChangedTokenView(std::string& scratch) const {
  switch (kind_) {
    case xtEnd:
      return {};
    case xtCData:
      return std::string_view(tokenStart_ + kCDataOpen.size(),
                              scan_ - kCDataClose.size() - tokenStart_ - kCDataOpen.size());
    default:
      scratch.resize(scan_ - tokenStart_);
      return std::string_view(
          scratch.data(),
          NormalizeTo(tokenStart_, unchanged_, scan_, scratch.data()) - scratch.data());
  }
}

TXMLTokenKind TXMLTokenizer::Classify(const char* begin, const char* end) {
  if (begin[1] == '?' || begin[1] == '!') {
    if (StartsWithNoCase(std::string_view(begin, end - begin), "<?XML")) return xtDeclaration;
    if (StartsWithNoCase(std::string_view(begin, end - begin), "<!--")) return xtComment;
    if (StartsWithNoCase(std::string_view(begin, end - begin), kCDataOpen)) return xtCData;
    if (StartsWithNoCase(std::string_view(begin, end - begin), kDocTypeOpen)) return xtDocType;
  }
  return TagKind(begin, end);
}

TXMLTokenKind TXMLTokenizer::Next() {
  tokenStart_ = scan_;
  BeginToken();
  blankBefore_ = false;
  const bool more = SkipWhitespace();
  tokenStart_ = scan_;
  if (!more) return xtEnd;
  if (*scan_ != '<') {
    ReadText();
    return xtText;
  }
  return ReadMarkup();
}

// Returns false at the end of the input: the true end, or a zero byte in it.
bool TXMLTokenizer::SkipWhitespace() {
  for (;;) {
    char* const from = scan_;
    scan_ = const_cast<char*>(SkipBlanks(scan_, lineNumber_));
    blankBefore_ = blankBefore_ || scan_ != from;
    if (*scan_ != 0) return true;
    if (scan_ < dataEnd_ || AllRead()) return false;
    tokenStart_ = scan_;
    FillBuffer();
  }
}

// Markup still open at the data end is completed after a refill; it has to fit
// in the window.
TXMLTokenKind TXMLTokenizer::ReadMarkup() {
  for (;;) {
    if (const std::size_t length = MarkupLength()) {
      scan_ = tokenStart_ + length;
      return Classify(tokenStart_, scan_);
    }
    if (AllRead()) {
      if (!IsCutEndTag()) throw EParserError("Unclosed markup", lineNumber_);
      scan_ = dataEnd_;
      unchanged_ = UnchangedRunEnd(tokenStart_, scan_);
      cut_ = true;
      return xtEndTag;
    }
    if (!growing_ && tokenStart_ == windowStart_ && windowFull_) {
      throw EParserError("Line too long", lineNumber_);
    }
    FillBuffer();
  }
}

// A document cut inside its last end tag: "</" and no other markup up to the true
// end of the input.
bool TXMLTokenizer::IsCutEndTag() const {
  const std::string_view rest(tokenStart_, dataEnd_ - tokenStart_);
  return rest.starts_with("</") && rest.find('<', 2) == std::string_view::npos;
}

// The length of the markup at the token start, or 0 while it is open at the data end.
// Records the end of the token's unchanged start.
std::size_t TXMLTokenizer::MarkupLength() {
  const char* begin = tokenStart_;
  const char* end = dataEnd_;
  const TMarkupScan scan = ScanMarkup(begin, end);
  const char* close = scan.close;
  if (close == nullptr) return 0;
  // Neither opening holds a ">", so a first ">" beyond their length shows them whole.
  if (begin[1] == '!' && static_cast<std::size_t>(close - begin) >= kCDataOpen.size()) {
    if (StartsWithNoCase(std::string_view(begin, close - begin), kCDataOpen)) {
      const std::string_view rest(begin + kCDataOpen.size(), end - begin - kCDataOpen.size());
      const std::size_t at = rest.find(kCDataClose);
      return at == std::string_view::npos ? 0 : kCDataOpen.size() + at + kCDataClose.size();
    }
    if (StartsWithNoCase(std::string_view(begin, close - begin), kDocTypeOpen)) {
      if (const auto* subset = static_cast<const char*>(std::memchr(begin, '[', close - begin))) {
        const char* subsetEnd = SubsetEnd(subset + 1, end);
        if (subsetEnd == nullptr) return 0;
        unchanged_ = UnchangedRunEnd(begin, subsetEnd);
        return subsetEnd - begin;
      }
    }
  }
  TakeMarkup(scan);
  return close + 1 - begin;
}

// Starts the window at the token start, reading more first where the buffer holds
// less than a window after it: the bytes from the token start move to the buffer
// start, and more are read after them. While more input follows, a full window is
// cut after its last line feed, because the line after it may go on in the input.
void TXMLTokenizer::FillBuffer() {
  // Every caller stops at the true end, so a grown window, which reads the input
  // whole, is filled once.
  assert(!AllRead());
  if (keepBlanks_) blanksCut_.append(blankStart_, tokenStart_);
  *dataEnd_ = savedByte_;
  if (static_cast<std::size_t>(fillEnd_ - tokenStart_) < window_ && !streamDone_) {
    char* const start = buffer_.get();
    const std::size_t kept = fillEnd_ - tokenStart_;
    const std::size_t scanned = scan_ - tokenStart_;
    std::memmove(start, tokenStart_, kept);
    tokenStart_ = start;
    scan_ = start + scanned;
    fillEnd_ = start + kept;
    ReadStream();
    ZeroSlack();
  }
  blankStart_ = windowStart_ = tokenStart_;
  dataEnd_ = windowStart_ + std::min<std::size_t>(window_, fillEnd_ - windowStart_);
  windowFull_ = static_cast<std::size_t>(dataEnd_ - windowStart_) == window_;
  if (windowFull_ && (dataEnd_ != fillEnd_ || !streamDone_)) {
    const std::string_view inner(windowStart_ + 1, window_ - 2);
    const std::size_t lineFeed = inner.rfind('\n');
    if (lineFeed == std::string_view::npos) throw EParserError("Line too long", lineNumber_);
    dataEnd_ = windowStart_ + 1 + lineFeed + 1;
  }
  savedByte_ = *dataEnd_;
  *dataEnd_ = 0;
}

// Fills the window; a growing one grows until the input is read whole.
void TXMLTokenizer::ReadStream() {
  for (;;) {
    if (!streamDone_) {
      stream_.read(fillEnd_, bufferEnd_ - fillEnd_);
      fillEnd_ += stream_.gcount();
      if (stream_.bad()) throw EStreamError("Stream read error");
      streamDone_ = fillEnd_ < bufferEnd_ || std::istream::traits_type::eq_int_type(
                                                 stream_.peek(), std::istream::traits_type::eof());
      if (stream_.bad()) throw EStreamError("Stream read error");
    }
    if (streamDone_ || !growing_) return;
    Grow();
  }
}

// Every pointer into the window moves with it.
void TXMLTokenizer::Grow() {
  assert(growing_);
  char* const old = buffer_.get();
  const std::size_t capacity = std::max<std::size_t>(2 * (bufferEnd_ - old), kWindowSize);
  Block bigger = AllocateWindow(capacity);
  std::memcpy(bigger.get(), old, fillEnd_ - old);
  const auto rebase = [&](char* p) { return bigger.get() + (p - old); };
  tokenStart_ = rebase(tokenStart_);
  scan_ = rebase(scan_);
  fillEnd_ = rebase(fillEnd_);
  dataEnd_ = rebase(dataEnd_);
  windowStart_ = rebase(windowStart_);
  blankStart_ = rebase(blankStart_);
  unchanged_ = rebase(const_cast<char*>(unchanged_));
  bufferEnd_ = bigger.get() + capacity;
  buffer_ = std::move(bigger);
}

TXMLLargeTokenizer::TXMLLargeTokenizer(std::istream& stream)
    : TXMLTokenizer(stream, RemainingSize(stream), kWholeStream, true) {}

TXMLFileTokenizer::TXMLFileTokenizer(std::istream& stream)
    : TXMLTokenizer(stream, kBlockSize, kWindowSize, false) {}
