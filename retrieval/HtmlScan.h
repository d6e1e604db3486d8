// The scan that reduces HTML bytes to the texts standing between their tags.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "retrieval/HtmlStops.h"
#include "retrieval/Text.h"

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

// At a "<", with `after` just behind it and `stop` the next stop: the run that the "<"
// closes, or an empty piece where a td cell starts, then the tag.
template <typename Sink>
[[gnu::always_inline]] inline void TagStart(Sink& sink, const char* after, const char* stop,
                                            std::string_view run) {
  // Neither letter is a stop, so "td" counts only on the same line and before a NUL.
  const bool cell = stop - after >= 2 && after[0] == 't' && after[1] == 'd';
  if (cell || !run.empty()) sink.Piece(TrimView(run));
  sink.TagStart(std::string_view(after, static_cast<std::size_t>(stop - after)));
}

}  // namespace html_scan

template <typename Sink>
void ScanHtml(std::string_view bytes, Sink& sink, std::string& pending) {
  using html_scan::TagStart;
  pending.clear();
  const char* const end = bytes.data() + bytes.size();
  html_scan::TStops stops(bytes);
  const char* at = stops.Next();
  for (;;) {
    // In a tag, up to its ">"; nothing is pending there, so line breaks change nothing,
    // and a "<" on the way starts the tag afresh.
    while (at != end && *at != '>') {
      if (*at == '\0') return;
      if (*at == '<') {
        const char* const after = at + 1;
        at = stops.Next();
        TagStart(sink, after, at, {});
      } else {
        at = stops.Next();
      }
    }
    if (at == end) return;
    // In text, up to the next "<"; a ">" on the way is dropped, a line end folds the run.
    for (const char* from = at + 1;; from = at + 1) {
      at = stops.Next();
      if (at == end || *at == '\0') {
        pending.append(from, at);
        html_scan::EndLine(pending);
        return;
      }
      if (*at == '<') {
        const std::string_view run(from, static_cast<std::size_t>(at - from));
        const char* const after = at + 1;
        at = stops.Next();
        if (pending.empty()) {
          // The common run, from one tag to the next, goes out without a copy.
          TagStart(sink, after, at, run);
        } else {
          pending.append(run);
          TagStart(sink, after, at, pending);
          pending.clear();
        }
        break;
      }
      pending.append(from, at);
      // A line end leaves an empty run empty; most come right after a tag.
      if (*at != '>' && !pending.empty()) html_scan::EndLine(pending);
    }
  }
}
