// The scan that reduces HTML bytes to the texts standing between their tags.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "html/HtmlStops.h"
#include "text/Text.h"

// Appends to `pieces`, trimmed, every run of text that the next "<" closes, and an
// empty piece for each "<td" met with nothing pending; `pending` is emptied first and
// ends up holding the text after the last tag. The bytes end at their first NUL.
//
//   ScanHtmlText("<p>Hello\nworld</p>tail", pieces, pending);
//   // pieces gains "Hello world"; pending is " tail "
void ScanHtmlText(std::string_view bytes, std::vector<std::string>& pieces, std::string& pending);

// The scan itself, for readers that need more than the pieces. It tells `sink`, in file
// order, of each piece (sink.Piece(text), the text as ScanHtmlText appends it) and of each
// "<" (sink.TagStart(rest)), the piece that the "<" closes coming first. `rest` holds the
// bytes after the "<" up to the next "<", ">", line end or NUL: the tag's name, if any,
// and maybe more.
template <typename Sink>
void ScanHtml(std::string_view bytes, Sink& sink, std::string& pending);

namespace html_scan {

// At a line end a pending run keeps one space on each side of what the line gave.
void EndLine(std::string& pending);

// Whether the "<" before `after` starts a td cell. Neither letter is a stop, so they
// count only on the same line and before a NUL.
inline bool CellStart(const char* after, const char* end) {
  return end - after >= 2 && after[0] == 't' && after[1] == 'd';
}

}  // namespace html_scan

template <typename Sink>
void ScanHtml(std::string_view bytes, Sink& sink, std::string& pending) {
  pending.clear();
  const char* const end = bytes.data() + bytes.size();
  html_scan::TStops stops(bytes);
  // In the text state, where the text since the last stop begins; null in a tag, where
  // nothing is pending and line breaks change nothing.
  const char* text = nullptr;
  // Just behind the last "<", until the next stop shows how far the tag's name can reach.
  const char* tag = nullptr;
  for (;;) {
    const char* const at = stops.Next();
    if (tag != nullptr) {
      sink.TagStart(std::string_view(tag, static_cast<std::size_t>(at - tag)));
      tag = nullptr;
    }
    if (at == end || *at == '\0') {
      if (text != nullptr) {
        pending.append(text, at);
        html_scan::EndLine(pending);
      }
      return;
    }
    if (*at == '<') {
      // The run that the "<" closes, or an empty piece where a td cell starts.
      if (!pending.empty()) {
        pending.append(text, at);
        sink.Piece(TrimView(pending));
        pending.clear();
      } else if (text != nullptr && text != at) {
        // The common run, from one tag to the next, goes out without a copy.
        sink.Piece(TrimView(std::string_view(text, static_cast<std::size_t>(at - text))));
      } else if (html_scan::CellStart(at + 1, end)) {
        sink.Piece({});
      }
      text = nullptr;
      tag = at + 1;
    } else if (text == nullptr) {
      if (*at == '>') text = at + 1;
    } else {
      // A ">" in text is dropped; a line end folds the run.
      if (text != at) pending.append(text, at);
      if (*at != '>' && !pending.empty()) html_scan::EndLine(pending);
      text = at + 1;
    }
  }
}
