// Arbitrary bytes through both tokenizers into a tree, which is edited and loaded
// again, then the tree's text form through a second load; wherever the load's count
// of the text form's size holds, it must be the walk's. The tokens of the whole
// input (the large tokenizer's, and the 4096-byte window's where the input fits it)
// must be those of a plain model that walks the bytes one by one: their kinds,
// texts and line numbers, and the error that ends them. What the tokenizers find in
// their one pass over each token (its name, whether it holds references, its text
// written or viewed) must agree with the token's text, a tag's attributes must be
// the same read byte by byte and in blocks, character data must decode the same into
// room apart and in place, and each block helper must find what its bytewise twin
// finds, at every alignment.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "text/BlockScan.h"
#include "text/Text.h"
#include "xml/ECXMLParser.h"
#include "xml/ECXMLTokenizer.h"
#include "xml/NameValueList.h"
#include "xml/TokenScan.h"
#include "xml/XMLErrors.h"
#include "xml/XMLText.h"

namespace {

struct Token {
  TXMLTokenKind kind;
  std::string text;
  int line;
  bool operator==(const Token&) const = default;
};

struct Tokens {
  std::vector<Token> tokens;
  std::string error;
  bool operator==(const Tokens&) const = default;
};

// A line-break pair (CR LF, or LF CR whose CR starts no CR LF) is one space, and a
// space is dropped after a space written; any other byte stays.
std::string NormalizedByModel(std::string_view t) {
  std::string out;
  for (std::size_t i = 0; i < t.size();) {
    const bool crLf = t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n';
    const bool lfCr = t[i] == '\n' && i + 1 < t.size() && t[i + 1] == '\r' &&
                      !(i + 2 < t.size() && t[i + 2] == '\n');
    if (crLf || lfCr || t[i] == ' ') {
      if (out.empty() || out.back() != ' ') out += ' ';
      i += crLf || lfCr ? 2 : 1;
    } else {
      out += t[i++];
    }
  }
  return out;
}

std::size_t FindFrom(std::string_view in, std::string_view what, std::size_t from) {
  return from > in.size() ? std::string_view::npos : in.find(what, from);
}

// The end of an internal subset from `i` on, past its "]" and, after blanks, ">":
// comments, processing instructions and the quoted literals of declarations are
// passed whole. npos when it does not end.
std::size_t SubsetEndByModel(std::string_view in, std::size_t i) {
  while (i < in.size()) {
    if (in.substr(i).starts_with("<!--")) {
      const std::size_t close = FindFrom(in, "-->", i + 4);
      if (close == std::string_view::npos) return close;
      i = close + 3;
    } else if (in.substr(i).starts_with("<?")) {
      const std::size_t close = FindFrom(in, "?>", i + 2);
      if (close == std::string_view::npos) return close;
      i = close + 2;
    } else if (in[i] == '<') {
      for (++i; i < in.size() && in[i] != '>'; ++i) {
        if (in[i] != '"' && in[i] != '\'') continue;
        const std::size_t close = in.find(in[i], i + 1);
        if (close == std::string_view::npos) return close;
        i = close;
      }
      if (i == in.size()) return std::string_view::npos;
      ++i;
    } else if (in[i] == ']') {
      std::size_t j = i + 1;
      while (j < in.size() && IsBlank(in[j])) ++j;
      if (j < in.size() && in[j] == '>') return j + 1;
      i = j;
    } else {
      ++i;
    }
  }
  return std::string_view::npos;
}

TXMLTokenKind KindByModel(std::string_view markup) {
  if (StartsWithNoCase(markup, "<?xml")) return xtDeclaration;
  if (StartsWithNoCase(markup, "<!--")) return xtComment;
  if (StartsWithNoCase(markup, "<![CDATA[")) return xtCData;
  if (StartsWithNoCase(markup, "<!DOCTYPE")) return xtDocType;
  if (markup.size() >= 3 && markup[markup.size() - 2] == '/') return xtEmptyTag;
  return markup[1] == '/' ? xtEndTag : xtStartTag;
}

// The tokens of the whole input, walked byte by byte.
Tokens TokensByModel(std::string_view in) {
  Tokens out;
  int line = 1;
  std::size_t i = 0;
  for (;;) {
    for (; i < in.size() && in[i] != 0 && IsBlank(in[i]); ++i) line += in[i] == '\n';
    if (i == in.size() || in[i] == 0) return out;
    if (in[i] != '<') {
      std::size_t end = i;
      while (end < in.size() && in[end] != '<' && in[end] != 0) ++end;
      while (IsBlank(in[end - 1])) --end;
      out.tokens.push_back({xtText, NormalizedByModel(in.substr(i, end - i)), line});
      i = end;
      continue;
    }
    const std::string_view rest = in.substr(i);
    const std::size_t close = rest.find('>');
    std::size_t length = close == std::string_view::npos ? 0 : close + 1;
    const std::string_view opening = rest.substr(0, close == std::string_view::npos ? 0 : close);
    if (length != 0 && rest[1] == '!' && StartsWithNoCase(opening, "<![CDATA[")) {
      const std::size_t end = FindFrom(rest, "]]>", 9);
      length = end == std::string_view::npos ? 0 : end + 3;
    } else if (length != 0 && rest[1] == '!' && StartsWithNoCase(opening, "<!DOCTYPE") &&
               opening.find('[') != std::string_view::npos) {
      const std::size_t end = SubsetEndByModel(rest, opening.find('[') + 1);
      length = end == std::string_view::npos ? 0 : end;
    }
    if (length == 0) {
      if (rest.starts_with("</") && rest.find('<', 2) == std::string_view::npos) {
        out.tokens.push_back({xtEndTag, NormalizedByModel(rest), line});
      } else {
        out.error = "Unclosed markup on line " + std::to_string(line);
      }
      return out;
    }
    const std::string_view markup = rest.substr(0, length);
    const TXMLTokenKind kind = KindByModel(markup);
    out.tokens.push_back(
        {kind, kind == xtCData ? std::string(markup.substr(9, length - 12)) : NormalizedByModel(markup),
         line});
    i += length;
  }
}

std::vector<std::string> AttributeLines(std::string_view token) {
  TNameValueList list;
  ParseAttributes(token, list);
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.emplace_back(list.Strings(i));
  return lines;
}

// The attributes of a tag, read byte by byte when short, as those of the same tag with
// blanks after its name, which make no line and make it long enough to be read in
// blocks.
bool AttributesAgree(std::string_view token) {
  const std::size_t nameEnd = TagNameOf(token).size() + 1;
  if (nameEnd >= token.size() || !IsBlank(token[nameEnd])) return true;
  std::string padded(token.substr(0, nameEnd + 1));
  padded.append(64, ' ');
  padded.append(token.substr(nameEnd + 1));
  return AttributeLines(token) == AttributeLines(padded);
}

// Character data decoded into room apart from it and in place, each exactly the
// text's size, so that the sanitizers see a byte read or written past it.
bool DecodingAgrees(std::string_view text) {
  const auto exact = std::make_unique<char[]>(text.size());
  const auto room = std::make_unique<char[]>(text.size());
  std::memcpy(exact.get(), text.data(), text.size());
  const std::string_view view(exact.get(), text.size());
  const std::string apart(room.get(), DecodeCharacterDataTo(view, room.get()));
  return apart == std::string_view(exact.get(), DecodeCharacterDataTo(view, exact.get()));
}

// The tokens of a tokenizer, checking on the way that what it found in its pass over
// each token agrees with the token's text.
template <typename Tokenizer>
Tokens CheckTokens(const std::string& bytes) {
  Tokens out;
  std::istringstream in(bytes);
  try {
    Tokenizer tokenizer(in);
    std::string scratch;
    for (auto kind = tokenizer.TokenKind(); kind != xtEnd; kind = tokenizer.ReadToken()) {
      const std::string text = tokenizer.TokenText();
      std::string written(tokenizer.TokenSize(), '\0');
      written.resize(tokenizer.WriteTokenText(written.data()) - written.data());
      const bool tag = kind == xtStartTag || kind == xtEmptyTag;
      if (written != text || tokenizer.TokenView(scratch) != text ||
          (tag && tokenizer.TagNameSize() != TagNameOf(text).size()) ||
          (tag && !AttributesAgree(text)) ||
          (kind == xtText &&
           tokenizer.MayHoldReferences() != (text.find('&') != std::string::npos)) ||
          (kind == xtText && !DecodingAgrees(text))) {
        __builtin_trap();
      }
      out.tokens.push_back({kind, text, tokenizer.LineNumber()});
    }
  } catch (const EParserError& error) {
    out.error = error.what();
  }
  return out;
}

// Each block helper against its bytewise twin, on every block of the input that lies
// whole inside it, with the byte after it where the helper reads one more.
void CheckBlockHelpers([[maybe_unused]] std::string_view bytes) {
#if defined(DRAVELT_SSE2_SCAN)
  using namespace block_scan;
  for (std::size_t at = 0; at < 16 && at + 17 <= bytes.size(); ++at) {
    const char* const p = bytes.data() + at;
    const Block16 here = Load16(p);
    unsigned changes = 0;
    for (std::size_t i = 0; i < 16; ++i) changes |= unsigned{token_scan::MayChangeAt(p + i, p + 17)} << i;
    if (Blanks(here) != ClassMaskBytewise(p, 16, kBlank) ||
        TagStops(here) != ClassMaskBytewise(p, 16, kTagStop) ||
        HtmlStops(here) != ClassMaskBytewise(p, 16, kHtmlStop) ||
        token_scan::MayChange(here, Load16(p + 1)) != changes ||
        token_scan::UnchangedRunEnd(bytes.data(), bytes.data() + bytes.size()) !=
            [&] {
              for (const char* q = bytes.data(); q < bytes.data() + bytes.size(); ++q) {
                if (token_scan::MayChangeAt(q, bytes.data() + bytes.size())) return q;
              }
              return bytes.data() + bytes.size();
            }()) {
      __builtin_trap();
    }
  }
#endif
}

void Load(TECXMLParser& parser, const std::string& bytes, bool large) {
  std::istringstream in(bytes);
  try {
    if (large) {
      parser.RootItem().LoadFromLargeStream(in);
    } else {
      parser.LoadFromStream(in);
    }
  } catch (const EParserError&) {
    // Expected of arbitrary bytes; the tree keeps what was built.
  }
}

// One edit, as program code makes them, of the element `choice` picks, so that
// the next load frees an edited tree; what moves out goes to `other`.
void Edit(TXMLItem& root, TXMLItem& other, unsigned choice) {
  TXMLItem* item = &root;
  for (unsigned depth = choice >> 3; depth > 0 && item->Count() > 0; --depth) {
    item = &item->Items(item->Count() - 1);
  }
  switch (choice & 7) {
    case 0:
      break;
    case 1:
      item->SetName("edited");
      break;
    case 2:
      item->Attributes().SetValues("k", "v");
      break;
    case 3:
      item->New().SetText("new");
      break;
    case 4:
      // The document element belongs to its parser.
      if (item != &root) item->SetParent(&other);
      break;
    case 5:
      if (item->Count() > 0) item->Delete(0);
      break;
    case 6:
      item->Clear();
      break;
    case 7:
      if (item->Count() > 1) item->Move(&item->Items(item->Count() - 1), 0);
      break;
  }
}

// Where the load's count of the tree's text form still holds, it is what a walk of
// the tree counts, at any indent.
void CheckLoadedTextSize(const TXMLItem& root) {
  for (const int indent : {2, 0, -5}) {
    const std::optional<std::size_t> loaded = root.LoadedTextSize(indent);
    if (loaded && *loaded != root.CountedTextSize(indent)) __builtin_trap();
  }
}

void LoadWriteAndLoadAgain(const std::string& bytes, bool large, bool crLf, unsigned edit) {
  TECXMLParser parser;
  TXMLItem other;
  parser.SetCrLfInAsString(crLf);
  Load(parser, bytes, large);
  CheckLoadedTextSize(parser.RootItem());
  parser.RootItem().TextContent();
  Edit(parser.RootItem(), other, edit);
  CheckLoadedTextSize(parser.RootItem());
  parser.RootItem().TextContent();
  Load(parser, bytes, large);
  CheckLoadedTextSize(parser.RootItem());
  TECXMLParser again;
  Load(again, parser.RootItem().AsString(2), large);
  CheckLoadedTextSize(again.RootItem());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The last byte chooses the layout of the text form, the one before it the edit.
  const bool crLf = size > 0 && (data[size - 1] & 1) != 0;
  const unsigned edit = size > 1 ? data[size - 2] : 0;
  CheckBlockHelpers(bytes);
  const Tokens model = TokensByModel(bytes);
  const Tokens large = CheckTokens<TXMLLargeTokenizer>(bytes);
  const Tokens windowed = CheckTokens<TXMLTokenizer>(bytes);
  if (large != model || CheckTokens<TXMLFileTokenizer>(bytes) != windowed) __builtin_trap();
  if (bytes.size() <= TXMLTokenizer::kWindowSize && windowed != model) __builtin_trap();
  LoadWriteAndLoadAgain(bytes, false, crLf, edit);
  LoadWriteAndLoadAgain(bytes, true, crLf, edit);
  return 0;
}
