// Cuts XML input from a stream into markup and character data, through a window
// of bounded size.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "xml/TokenScan.h"

enum TXMLTokenKind {
  xtEnd,          // end of input
  xtDeclaration,  // "<?xml...": the declaration and the stylesheet instruction
  xtComment,      // "<!--..."
  xtEmptyTag,     // "...../>"
  xtEndTag,       // "</..."
  xtStartTag,     // any other markup
  xtText,         // character data
  xtCData,        // "<![CDATA[...]]>": character data taken as it stands
  xtDocType,      // "<!DOCTYPE...>", internal subset included
};

// Reads through a 4096-byte window; a line that does not fit fails with
// "Line too long on line N". The constructor reads the first token.
//
//   TXMLTokenizer t(in);
//   for (auto kind = t.TokenKind(); kind != xtEnd; kind = t.ReadToken()) Use(t.TokenText());
class TXMLTokenizer {
 public:
  static constexpr std::size_t kWindowSize = 4096;

  explicit TXMLTokenizer(std::istream& stream);
  // Puts the stream back at the first byte of the current token.
  virtual ~TXMLTokenizer();
  TXMLTokenizer(const TXMLTokenizer&) = delete;
  TXMLTokenizer& operator=(const TXMLTokenizer&) = delete;

  // Moves to the next token and returns its kind; xtEnd is final.
  TXMLTokenKind ReadToken() {
    if (kind_ != xtEnd) kind_ = NextInWindow();
    return kind_;
  }
  TXMLTokenKind TokenKind() const { return kind_; }
  // The token with every line-break pair made one space and runs of spaces folded;
  // for xtCData the section's content as it stands.
  std::string TokenText() const;
  // The same text without a copy where the token needs no change; otherwise it is
  // made in `scratch`. Valid until the next ReadToken or a change of `scratch`.
  std::string_view TokenView(std::string& scratch) const {
    if (kind_ != xtEnd && kind_ != xtCData && unchanged_ == scan_) {
      return std::string_view(tokenStart_, static_cast<std::size_t>(scan_ - tokenStart_));
    }
    return ChangedTokenView(scratch);
  }
  // The size of the token as it stands: TokenText is never longer.
  std::size_t TokenSize() const;
  // Writes what TokenText gives at `out`, with room for TokenSize bytes; returns
  // the end of what it wrote.
  char* WriteTokenText(char* out) const;
  // The size of the element name in a start or empty tag's text, as TagNameOf
  // finds it.
  std::size_t TagNameSize() const { return nameSize_; }
  // Whether a text token holds an "&", the only start of anything to decode in it.
  bool MayHoldReferences() const { return references_; }
  // The blanks between character data (text or CDATA) and this token, normalised
  // as text is; empty after any other token.
  std::string BlanksBefore() const;
  // Whether blanks stood between the token before (or the input's start) and this one.
  bool BlankBefore() const { return blankBefore_; }
  // An end tag cut by the end of the input: "</" and no other markup to the end.
  // Any other markup still open there fails with "Unclosed markup on line N".
  bool IsCut() const { return cut_; }
  // 1 plus the line feeds passed between tokens.
  int LineNumber() const { return lineNumber_; }

 protected:
  // A window as large as the input, for a growing buffer.
  static constexpr std::size_t kWholeStream = static_cast<std::size_t>(-1);
  // Reads the stream into a buffer of `capacity` bytes and gives tokens from a
  // window of `window` bytes in it. A growing buffer reads the whole input,
  // whatever its size.
  TXMLTokenizer(std::istream& stream, std::size_t capacity, std::size_t window, bool growing);

 private:
  struct PageFree {
    void operator()(char* block) const;
  };
  using Block = std::unique_ptr<char, PageFree>;
  static Block AllocateWindow(std::size_t capacity);

  // TokenView of the end, of CDATA and of a token that normalising changes.
  std::string_view ChangedTokenView(std::string& scratch) const;
  // Next, without a call where the token is a tag or text that lies whole in the
  // window: most are.
  TXMLTokenKind NextInWindow();
  TXMLTokenKind Next();
  // Leaves the current token, whose end is where the blanks before the next begin.
  void BeginToken() {
    cut_ = false;
    references_ = false;
    keepBlanks_ = kind_ == xtText || kind_ == xtCData;
    blankStart_ = scan_;
    blanksCut_.clear();
  }
  // Begins the token at `begin`, after `lines` line feeds of blanks.
  void StartInWindow(char* begin, int lines) {
    BeginToken();
    blankBefore_ = begin != scan_;
    lineNumber_ += lines;
    tokenStart_ = scan_ = begin;
  }
  // Nothing is left to read beyond the window's data.
  bool AllRead() const { return streamDone_ && dataEnd_ == fillEnd_; }
  bool SkipWhitespace();
  // The run ends at "<" or at a zero byte (the terminator included) and gives its
  // trailing blanks to the next whitespace skip, which counts their line feeds.
  // One pass finds the end and whether normalising and decoding have anything to do.
  void ReadText() {
    const token_scan::TTextScan text = token_scan::ScanText(scan_);
    scan_ = const_cast<char*>(text.end);
    unchanged_ = text.change != nullptr ? text.change : text.end;
    references_ = text.reference != nullptr;
  }
  // What the scan of the markup at the token start found, but for its end.
  void TakeMarkup(const token_scan::TMarkupScan& scan) {
    unchanged_ = scan.change != nullptr ? scan.change : scan.close + 1;
    nameSize_ = scan.nameSize;
  }
  // Markup from "<" to ">" that is no declaration, comment, CDATA or DOCTYPE.
  static TXMLTokenKind TagKind(const char* begin, const char* end) {
    if (end - begin >= 3 && end[-2] == '/') return xtEmptyTag;
    return begin[1] == '/' ? xtEndTag : xtStartTag;
  }
  static TXMLTokenKind Classify(const char* begin, const char* end);
  TXMLTokenKind ReadMarkup();
  bool IsCutEndTag() const;
  std::size_t MarkupLength();
  void FillBuffer();
  void ReadStream();
  void ZeroSlack();
  void Grow();

  std::istream& stream_;
  Block buffer_;
  char* fillEnd_;
  char* bufferEnd_;
  char* scan_;
  char* dataEnd_;
  // The window runs from here to the data end; full when it took window_ bytes.
  char* windowStart_;
  bool windowFull_ = false;
  char* tokenStart_;
  // The token needs no normalising before this byte.
  const char* unchanged_;
  // The blanks before the token start, from blankStart_ on and, when a refill
  // came between, in blanksCut_ whole; kept only after character data.
  char* blankStart_;
  std::string blanksCut_;
  bool keepBlanks_ = false;
  bool cut_ = false;
  bool references_ = false;
  bool blankBefore_ = false;
  std::size_t nameSize_ = 0;
  int lineNumber_ = 1;
  char savedByte_ = 0;
  TXMLTokenKind kind_ = xtEnd;
  bool streamDone_ = false;
  const std::size_t window_;
  const bool growing_;
};

// Reads the whole input into one window as large as the stream, so that lines of
// any length are accepted.
class TXMLLargeTokenizer : public TXMLTokenizer {
 public:
  explicit TXMLLargeTokenizer(std::istream& stream);
};

// The 4096-byte window of TXMLTokenizer over a file read ahead in large blocks,
// straight into its buffer when the stream is unbuffered. It gives the same tokens
// and errors; for a stream of its own, since it reads ahead of the tokens it gives.
class TXMLFileTokenizer : public TXMLTokenizer {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;
  explicit TXMLFileTokenizer(std::istream& stream);
};

inline TXMLTokenKind TXMLTokenizer::NextInWindow() {
  int lines = 0;
  char* const begin = const_cast<char*>(token_scan::SkipBlanks(scan_, lines));
  if (*begin == 0 || (*begin == '<' && (begin[1] == '!' || begin[1] == '?'))) return Next();
  if (*begin != '<') {
    StartInWindow(begin, lines);
    ReadText();
    return xtText;
  }
  const token_scan::TMarkupScan markup = token_scan::ScanMarkup(begin, dataEnd_);
  if (markup.close == nullptr) return Next();
  StartInWindow(begin, lines);
  TakeMarkup(markup);
  scan_ = const_cast<char*>(markup.close + 1);
  return TagKind(begin, scan_);
}
