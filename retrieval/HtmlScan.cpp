#include "retrieval/HtmlScan.h"

#include <array>

#include "retrieval/Text.h"

namespace {

// Bytes at which a run of text or of tag content stops; everything between two of
// them is copied or skipped as one block.
enum Stop : unsigned char { kTagOpen = 1, kTagClose = 2, kLineBreak = 4, kEnd = 8 };

constexpr std::array<unsigned char, 256> kStops = [] {
  std::array<unsigned char, 256> stops{};
  stops['<'] = kTagOpen;
  stops['>'] = kTagClose;
  stops['\r'] = kLineBreak;
  stops['\n'] = kLineBreak;
  stops['\0'] = kEnd;
  return stops;
}();

// Nothing is pending inside a tag, so line breaks change nothing there.
constexpr unsigned char kTagStops = kTagOpen | kTagClose | kEnd;
constexpr unsigned char kTextStops = kTagOpen | kTagClose | kLineBreak | kEnd;

const char* NextStop(const char* p, const char* end, unsigned char stops) {
  while (p != end && !(kStops[static_cast<unsigned char>(*p)] & stops)) ++p;
  return p;
}

// A run that goes on past a line break keeps one space on each side of what the line
// gave. Idempotent, so the empty line between CR and LF, or any empty line, changes
// nothing, and the scan need not tell them apart.
void EndLine(std::string& pending) {
  const std::string_view kept = TrimView(pending);
  if (kept.empty()) {
    pending.clear();
    return;
  }
  const std::size_t lead = static_cast<std::size_t>(kept.data() - pending.data());
  pending.erase(lead + kept.size());
  if (lead == 0) {
    pending.insert(pending.begin(), ' ');
  } else {
    pending.erase(0, lead - 1);
    pending.front() = ' ';
  }
  pending.push_back(' ');
}

}  // namespace

void ScanHtmlText(std::string_view bytes, std::vector<std::string>& pieces, std::string& pending) {
  pending.clear();
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  bool inTag = true;
  while (p != end) {
    const char* const run = p;
    p = NextStop(p, end, inTag ? kTagStops : kTextStops);
    if (!inTag) pending.append(run, p);
    if (p == end || *p == '\0') break;
    const char stop = *p++;
    if (stop == '<') {
      // "td" counts only on the same line; a line break or the end is neither letter.
      const bool cell = end - p >= 2 && p[0] == 't' && p[1] == 'd';
      if (cell || !pending.empty()) pieces.emplace_back(TrimView(pending));
      pending.clear();
      inTag = true;
    } else if (stop == '>') {
      inTag = false;
    } else {
      EndLine(pending);
    }
  }
  EndLine(pending);
}
