#include "text/DocumentEncoding.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

#include "text/ActionError.h"
#include "text/Text.h"
#include "text/TextEncoding.h"
#include "text/WholeFile.h"

namespace {

// How far into a document it names its encoding; a page's meta element must stand
// there, as web browsers look for it.
constexpr std::size_t kHeadBytes = 1024;
constexpr std::size_t kMaxNameLength = 40;
// The code page the program was written for: the reading of a document that names no
// encoding and is not UTF-8.
constexpr const char* kWindows1250 = "WINDOWS-1250";

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
// "<?" in UTF-16 without a byte order mark: a declaration that cannot be read in ASCII.
constexpr std::string_view kUtf16LeDeclaration{"<\0?\0", 4};
constexpr std::string_view kUtf16BeDeclaration{"\0<\0?", 4};

std::size_t FindNoCase(std::string_view text, std::string_view word, std::size_t from = 0) {
  for (std::size_t i = from; i + word.size() <= text.size(); ++i) {
    if (StartsWithNoCase(text.substr(i), word)) return i;
  }
  return std::string_view::npos;
}

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::size_t SkipSpaces(std::string_view s, std::size_t i) {
  while (i < s.size() && IsSpace(s[i])) ++i;
  return i;
}

// A quoted value at `i`, or up to a space or one of `ends`; nothing when a quote
// is not closed. `i` goes behind the value.
std::optional<std::string_view> ValueAt(std::string_view s, std::size_t& i, std::string_view ends) {
  if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
    const std::size_t close = s.find(s[i], i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view value = s.substr(i + 1, close - i - 1);
    i = close + 1;
    return value;
  }
  const std::size_t start = i;
  while (i < s.size() && !IsSpace(s[i]) && ends.find(s[i]) == std::string_view::npos) ++i;
  return s.substr(start, i - start);
}

// "encoding" in an XML declaration at the very start of the document.
std::string_view DeclaredEncoding(std::string_view bytes) {
  if (!bytes.starts_with("<?xml") || bytes.size() < 6 || !IsSpace(bytes[5])) return {};
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  std::size_t i = FindNoCase(declaration, "encoding");
  if (i == std::string_view::npos) return {};
  i = SkipSpaces(declaration, i + 8);
  if (i >= declaration.size() || declaration[i] != '=') return {};
  i = SkipSpaces(declaration, i + 1);
  if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) return {};
  return ValueAt(declaration, i, "").value_or(std::string_view());
}

// The charset in a meta element's content, "text/html; charset=windows-1250".
std::string_view CharsetInContent(std::string_view content) {
  for (std::size_t at = FindNoCase(content, "charset"); at != std::string_view::npos;
       at = FindNoCase(content, "charset", at + 7)) {
    std::size_t i = SkipSpaces(content, at + 7);
    if (i >= content.size() || content[i] != '=') continue;
    i = SkipSpaces(content, i + 1);
    return ValueAt(content, i, ";").value_or(std::string_view());
  }
  return {};
}

struct TMetaAttributes {
  std::optional<std::string_view> charset, httpEquiv, content;
};

// The attributes of the tag whose name ends at `i`; `i` goes behind the tag. The
// first of each name counts. Nothing when the tag is cut off.
std::optional<TMetaAttributes> MetaAttributes(std::string_view page, std::size_t& i) {
  TMetaAttributes found;
  for (;;) {
    while (i < page.size() && (IsSpace(page[i]) || page[i] == '/')) ++i;
    if (i >= page.size()) return std::nullopt;
    if (page[i] == '>') {
      ++i;
      return found;
    }
    const std::size_t start = i;
    while (i < page.size() && !IsSpace(page[i]) && page[i] != '=' && page[i] != '>' &&
           page[i] != '/') {
      ++i;
    }
    const std::string_view name = page.substr(start, i - start);
    std::string_view value;
    i = SkipSpaces(page, i);
    if (i < page.size() && page[i] == '=') {
      i = SkipSpaces(page, i + 1);
      const std::optional<std::string_view> quoted = ValueAt(page, i, ">");
      if (!quoted) return std::nullopt;
      value = *quoted;
    }
    for (auto [wanted, slot] :
         {std::pair{"charset", &found.charset}, std::pair{"http-equiv", &found.httpEquiv},
          std::pair{"content", &found.content}}) {
      if (SameText(name, wanted) && !*slot) *slot = value;
    }
  }
}

// The encoding a meta element names among the first bytes of a page.
std::string_view MetaEncoding(std::string_view bytes) {
  const std::string_view page = bytes;
  std::size_t i = 0;
  while ((i = page.find('<', i)) != std::string_view::npos) {
    const std::string_view rest = page.substr(i);
    if (rest.starts_with("<!--")) {
      const std::size_t end = page.find("-->", i + 4);
      if (end == std::string_view::npos) return {};
      i = end + 3;
      continue;
    }
    if (StartsWithNoCase(rest, "<meta") && rest.size() > 5 && (IsSpace(rest[5]) || rest[5] == '/')) {
      i += 5;
      const std::optional<TMetaAttributes> meta = MetaAttributes(page, i);
      if (!meta) return {};
      if (meta->charset && !TrimSpaces(*meta->charset).empty()) return *meta->charset;
      if (meta->httpEquiv && SameText(TrimSpaces(*meta->httpEquiv), "content-type") &&
          meta->content) {
        const std::string_view named = CharsetInContent(*meta->content);
        if (!named.empty()) return named;
      }
      continue;
    }
    const std::size_t close = page.find('>', i + 1);
    if (close == std::string_view::npos) return {};
    i = close + 1;
  }
  return {};
}

// Names that web pages use for Latin-1 but mean Windows-1252, as browsers read them.
bool IsLatin1Label(std::string_view name) {
  for (std::string_view label : {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "l1",
                                 "us-ascii", "ascii", "cp819", "ibm819"}) {
    if (SameText(name, label)) return true;
  }
  return false;
}

// The characters of the encodings' names that the converter is given.
bool IsEncodingNameChar(char c) {
  return IsAsciiAlnum(c) || c == '-' || c == '_' || c == '.' || c == ':' || c == '+';
}

// The converter of an encoding named by the server or the document, or nothing when
// the name is to be passed over. Only plain names reach the converter, so that no
// suffix of its own ("//IGNORE") can come from outside.
std::optional<TTextDecoder> UsableDecoder(std::string_view named, TMarkup markup, bool inDocument) {
  const std::string_view name = TrimSpaces(named);
  if (name.empty() || name.size() > kMaxNameLength) return std::nullopt;
  for (char c : name) {
    if (!IsEncodingNameChar(c)) return std::nullopt;
  }
  // A name read in ASCII bytes cannot be right about a wide encoding.
  if ((inDocument && CodeUnitOf(name) > 1) || IsUtf8Name(name)) return TTextDecoder::Open("UTF-8");
  if (markup == TMarkup::Html && IsLatin1Label(name)) return TTextDecoder::Open("WINDOWS-1252");
  return TTextDecoder::Open(std::string(name));
}

// How a document is to be read: its converter, and the bytes of a byte order mark to
// leave out.
struct TDocumentEncoding {
  TTextDecoder decoder;
  std::size_t byteOrderMark = 0;
};

// The encoding named by a byte order mark, the server or the document's `head`.
std::optional<TDocumentEncoding> NamedEncodingOf(std::string_view head,
                                                 std::string_view contentType, TMarkup markup) {
  const auto named = [](const char* name,
                        std::size_t mark = 0) -> std::optional<TDocumentEncoding> {
    std::optional<TTextDecoder> decoder = TTextDecoder::Open(name);
    if (!decoder) return std::nullopt;
    return TDocumentEncoding{*std::move(decoder), mark};
  };
  if (head.starts_with(kUtf8Mark)) return named("UTF-8", kUtf8Mark.size());
  if (head.starts_with(kUtf16LeMark)) return named("UTF-16LE", kUtf16LeMark.size());
  if (head.starts_with(kUtf16BeMark)) return named("UTF-16BE", kUtf16BeMark.size());
  if (std::optional<TTextDecoder> server = UsableDecoder(CharsetOf(contentType), markup, false)) {
    return TDocumentEncoding{*std::move(server)};
  }
  if (markup == TMarkup::Xml) {
    if (head.starts_with(kUtf16LeDeclaration)) return named("UTF-16LE");
    if (head.starts_with(kUtf16BeDeclaration)) return named("UTF-16BE");
  }
  // An XML document fetched where a page may come too (the calendar export, the reference
  // rates) names its encoding in its declaration.
  std::string_view inside = DeclaredEncoding(head);
  if (inside.empty() && markup == TMarkup::Html) inside = MetaEncoding(head);
  if (std::optional<TTextDecoder> document = UsableDecoder(inside, markup, true)) {
    return TDocumentEncoding{*std::move(document)};
  }
  return std::nullopt;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

}  // namespace

std::string CharsetOf(std::string_view contentType) {
  std::size_t semicolon = contentType.find(';');
  while (semicolon != std::string_view::npos) {
    const std::size_t next = contentType.find(';', semicolon + 1);
    const std::string_view parameter = contentType.substr(semicolon + 1, next - semicolon - 1);
    semicolon = next;
    const std::size_t equals = parameter.find('=');
    if (equals == std::string_view::npos ||
        !SameText(TrimSpaces(parameter.substr(0, equals)), "charset")) {
      continue;
    }
    std::string_view value = TrimSpaces(parameter.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.find('"', 1) - 1);
    return std::string(value);
  }
  return {};
}

void ConvertWorkingFile(const std::string& path, std::string_view contentType, TMarkup markup) {
  std::string head(kHeadBytes, '\0');
  std::ifstream in(path, std::ios::binary);
  if (!in.read(head.data(), static_cast<std::streamsize>(head.size())) && !in.eof()) {
    throw CannotOpenFile(path);
  }
  head.resize(static_cast<std::size_t>(in.gcount()));
  in.close();
  // A document that names UTF-8 is taken as it is, without reading it all.
  std::optional<TDocumentEncoding> encoding = NamedEncodingOf(head, contentType, markup);
  if (encoding && encoding->decoder.IsUtf8()) return;
  TFileBytes bytes;
  if (!ReadWholeFile(path, bytes)) throw CannotOpenFile(path);
  if (!encoding) {
    if (IsValidUtf8(bytes.View())) return;
    std::optional<TTextDecoder> fallback = TTextDecoder::Open(kWindows1250);
    if (!fallback) return;
    encoding = TDocumentEncoding{*std::move(fallback)};
  }
  // The text goes to a file of its own that replaces the download only once it is whole,
  // so a write that fails half-way leaves the downloaded file as it was.
  std::string temp = path + ".utf8-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) throw CannotCreateFile(path);
  bool written = true;
  encoding->decoder.DecodeInto(
      bytes.View().substr(encoding->byteOrderMark),
      [&](std::string_view piece) { written = written && WriteAll(fd, piece); });
  written = ::close(fd) == 0 && written;
  std::error_code ec;
  if (written) std::filesystem::rename(temp, path, ec);
  if (!written || ec) {
    std::filesystem::remove(temp, ec);
    throw CannotCreateFile(path);
  }
}
