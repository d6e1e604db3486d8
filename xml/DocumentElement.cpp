/*
 * Finds the first element's name without parsing the document: a loop trims blanks, recognises the
 * markup at the front, cuts it off and looks again, until a start tag or something unexpected ends
 * it. The file variant runs the same loop on the file's head.
 */
#include "xml/DocumentElement.h"

#include <fstream>

#include "text/Text.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Where the markup that starts at `text` ends, just after `close`; npos when it does not.
std::size_t PastClose(std::string_view text, std::string_view close) {
  const std::size_t at = text.find(close);
  return at == std::string_view::npos ? at : at + close.size();
}

// A document type declaration ends at the first ">" outside its quoted literals and its
// internal subset.
std::size_t PastDoctype(std::string_view text) {
  // The quote that opened the current literal, or 0 outside one; an apostrophe inside double
  // quotes therefore closes nothing.
  char quote = 0;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']') {
      if (depth > 0) --depth;
    } else if (c == '>' && depth == 0) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

bool EndsName(char c) { return IsBlank(c) || c == '/' || c == '>'; }

}  // namespace

std::string DocumentElementName(std::string_view text) {
  if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
  while (true) {
    text = TrimView(text);
    if (!text.starts_with('<') || text.size() < 2) return {};
    std::size_t past;
    if (text.starts_with("<?")) {
      past = PastClose(text, "?>");
    } else if (text.starts_with("<!--")) {
      // The search starts behind the opening, or "<!-->" would count as closed by its own dashes;
      // the 4 is added back because `past` counts from the start of `text`.
      past = PastClose(text.substr(4), "-->");
      if (past != std::string_view::npos) past += 4;
    } else if (text.starts_with("<!")) {
      past = PastDoctype(text);
    } else if (text[1] == '/') {
      return {};
    } else {
      std::size_t end = 1;
      while (end < text.size() && !EndsName(text[end])) ++end;
      // A name that runs up to the end of the text may be cut short, so it gives empty, not a
      // partial name.
      if (end == 1 || end == text.size()) return {};
      return std::string(text.substr(1, end - 1));
    }
    if (past == std::string_view::npos) return {};
    text.remove_prefix(past);
  }
}

std::string DocumentElementNameOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(kDocumentHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // When the file cannot be opened, gcount() is 0, so `head` and the name come out empty.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return DocumentElementName(head);
}
