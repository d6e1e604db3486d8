#include "xml/XMLText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "retrieval/Text.h"
#include "xml/NameValueList.h"

namespace {

constexpr std::string_view kLineBreakTag = "<br/>";

struct NamedEntity {
  std::string_view name;
  char character;
  bool written;  // the apostrophe is only read
};
constexpr NamedEntity kNamedEntities[] = {
    {"&lt;", '<', true},  {"&gt;", '>', true},     {"&quot;", '"', true},
    {"&amp;", '&', true}, {"&apos;", '\'', false},
};

bool IsXMLChar(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hex) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "&#N;" or "&#xH;" at the start of `text`; returns the bytes it takes, 0 when it
// names no valid character. Its UTF-8 form is never longer than the reference.
std::size_t DecodeReference(std::string_view text, char*& out) {
  std::size_t i = 2;
  const bool hex = i < text.size() && text[i] == 'x';
  if (hex) ++i;
  const std::size_t digits = i;
  std::uint32_t value = 0;
  for (int digit; i < text.size() && (digit = DigitValue(text[i], hex)) >= 0; ++i) {
    value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    if (value > 0x10FFFF) return 0;
  }
  if (i == digits || i == text.size() || text[i] != ';' || !IsXMLChar(value)) return 0;
  out = EncodeUtf8(value, out);
  return i + 1;
}

// The markup or entity at the start of `text`, written decoded at `out`; returns
// the bytes it takes, 0 when there is none.
std::size_t DecodeAt(std::string_view text, char*& out) {
  if (text.front() == '<') {
    if (!text.starts_with(kLineBreakTag)) return 0;
    *out++ = '\r';
    *out++ = '\n';
    return kLineBreakTag.size();
  }
  if (text.size() < 2) return 0;
  if (text[1] == '#') return DecodeReference(text, out);
  for (const NamedEntity& entity : kNamedEntities) {
    if (entity.name[1] == text[1] && text.starts_with(entity.name)) {
      *out++ = entity.character;
      return entity.name.size();
    }
  }
  return 0;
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

// Only the first line of a name is decoded, and only once; one whose value is
// empty then is dropped, and the next line of that name becomes the first.
void AddAttribute(std::string_view line, TNameValueList& list) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || list.IndexOfName(line.substr(0, equals)) >= 0) {
    list.Add(line);
    return;
  }
  std::string_view value = line.substr(equals + 1);
  if (value.size() > 2) {
    if (value.front() == '"') value.remove_prefix(1);
    if (value.back() == '"') value.remove_suffix(1);
  }
  // The decoded line is put together on the stack when it is short, as almost
  // every one is, and the list copies it.
  char small[256];
  std::string large;
  const std::size_t size = equals + 1 + value.size();
  char* const kept = size <= sizeof(small) ? small : (large.resize(size), large.data());
  std::memcpy(kept, line.data(), equals + 1);
  const char* end = DecodeTo(value.data(), value.data() + value.size(), kept + equals + 1);
  if (end == kept + equals + 1) return;
  list.Add(std::string_view(kept, end - kept));
}

// The bytes that can end an attribute's line or change its quoting.
constexpr auto kAttributeStops = [] {
  std::array<bool, 256> stops{};
  for (const unsigned char c : {'"', ' ', '\r', '\n'}) stops[c] = true;
  return stops;
}();

bool IsAttributeStop(char c) { return kAttributeStops[static_cast<unsigned char>(c)]; }

std::string_view EntityOf(char c) {
  for (const NamedEntity& entity : kNamedEntities) {
    if (entity.written && entity.character == c) return entity.name;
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
  return DecodeTo(text.data(), text.data() + text.size(), out, false);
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

void ParseAttributes(std::string_view token, TNameValueList& list) {
  list.Clear();
  const std::size_t space = token.find(' ');
  if (space == std::string_view::npos) return;
  std::size_t close = std::min(token.find('>'), token.size());
  if (close > 0 && token[close - 1] == '/') --close;
  if (close <= space) return;
  const std::string_view attributes = token.substr(space + 1, close - space - 1);

  // A line ends at a space outside double quotes, and at any line break. A final
  // break makes no empty line.
  bool quoted = false;
  std::size_t lineStart = 0;
  for (std::size_t i = 0;; ++i) {
    while (i < attributes.size() && !IsAttributeStop(attributes[i])) ++i;
    const char c = i < attributes.size() ? attributes[i] : '\n';
    if (c == '"') quoted = !quoted;
    if ((c == ' ' && !quoted) || c == '\r' || c == '\n') {
      if (i < attributes.size() || lineStart < i) {
        AddAttribute(attributes.substr(lineStart, i - lineStart), list);
      }
      if (c == '\r' && i + 1 < attributes.size() && attributes[i + 1] == '\n') ++i;
      lineStart = i + 1;
    }
    if (i >= attributes.size()) break;
  }
}
