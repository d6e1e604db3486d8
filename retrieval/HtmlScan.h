// The scan that reduces HTML bytes to the texts standing between their tags.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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
// "<" (sink.TagStart(rest), `rest` being the bytes after it), the piece that the "<"
// closes coming first.
template <typename Sink>
void ScanHtml(std::string_view bytes, Sink& sink, std::string& pending);

namespace html_scan {

// The next place of one byte at or after a position, found by memchr and kept until the
// scan passes it: every byte of the text is searched once for each kind of stop.
class TNext {
 public:
  TNext(char c, const char* from, const char* end) : c_(c), end_(end) { Find(from); }
  const char* From(const char* from) {
    if (at_ < from) Find(from);
    return at_;
  }

 private:
  void Find(const char* from) {
    const void* found = std::memchr(from, c_, static_cast<std::size_t>(end_ - from));
    at_ = found ? static_cast<const char*>(found) : end_;
  }
  char c_;
  const char* end_;
  const char* at_;
};

// At a line end a pending run keeps one space on each side of what the line gave.
void EndLine(std::string& pending);

// The first NUL ends the text.
const char* TextEnd(std::string_view bytes);

// At a "<", with `after` just behind it: the run that the "<" closes, or an empty piece
// where a td cell starts, then the tag.
template <typename Sink>
[[gnu::always_inline]] inline void TagStart(Sink& sink, const char* after, const char* end,
                                            std::string_view run) {
  // "td" counts only on the same line; a line break is neither letter.
  const bool cell = end - after >= 2 && after[0] == 't' && after[1] == 'd';
  if (cell || !run.empty()) sink.Piece(TrimView(run));
  sink.TagStart(std::string_view(after, static_cast<std::size_t>(end - after)));
}

}  // namespace html_scan

template <typename Sink>
void ScanHtml(std::string_view bytes, Sink& sink, std::string& pending) {
  using html_scan::TagStart;
  pending.clear();
  const char* p = bytes.data();
  const char* const end = html_scan::TextEnd(bytes);
  html_scan::TNext open('<', p, end), close('>', p, end), cr('\r', p, end), lf('\n', p, end);
  for (;;) {
    // In a tag, up to its ">"; nothing is pending there, so line breaks change nothing,
    // and a "<" on the way starts the tag afresh.
    const char* const tagEnd = close.From(p);
    for (const char* again = open.From(p); again < tagEnd; again = open.From(p)) {
      p = again + 1;
      TagStart(sink, p, end, {});
    }
    if (tagEnd == end) break;
    p = tagEnd + 1;
    // In text, up to the next "<"; a ">" on the way is dropped, a line end folds the run.
    for (;;) {
      const char* const next = open.From(p);
      const char* const stop = std::min({close.From(p), cr.From(p), lf.From(p)});
      if (next < stop) {
        if (pending.empty()) {
          // The common run, from one tag to the next, goes out without a copy.
          TagStart(sink, next + 1, end, std::string_view(p, static_cast<std::size_t>(next - p)));
        } else {
          pending.append(p, next);
          TagStart(sink, next + 1, end, pending);
          pending.clear();
        }
        p = next + 1;
        break;
      }
      pending.append(p, stop);
      if (stop == end) {
        html_scan::EndLine(pending);
        return;
      }
      p = stop + 1;
      if (*stop != '>') html_scan::EndLine(pending);
    }
  }
  html_scan::EndLine(pending);
}
