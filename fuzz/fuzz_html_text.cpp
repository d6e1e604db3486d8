// Fuzz target of the HTML text scan. Besides surviving any bytes, the scan must give
// the same pieces and pending text as a plain walk that splits the text into lines
// first and takes every line character by character, and the scan for table cells must
// give the same pieces and pending text as the plain scan. The stops of a block found
// 16 bytes at a time must be those found one byte at a time, at every alignment.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "html/HtmlCells.h"
#include "html/HtmlScan.h"
#include "html/HtmlStops.h"
#include "text/Text.h"

namespace {

struct Extracted {
  std::vector<std::string> pieces;
  std::string pending;
};

std::vector<std::string_view> Lines(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

Extracted LineByLine(std::string_view bytes) {
  Extracted out;
  bool inTag = true;
  for (const std::string_view line : Lines(bytes)) {
    if (line.empty()) continue;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (c == '<') {
        inTag = true;
      } else if (c == '>') {
        inTag = false;
      }
      if (inTag) {
        if (c == '<' && i + 2 < line.size() && line[i + 1] == 't' && line[i + 2] == 'd') {
          out.pending += ' ';
        }
        if (!out.pending.empty()) out.pieces.push_back(Trim(out.pending));
        out.pending.clear();
      }
      if (!inTag && c != '>') out.pending += c;
    }
    out.pending = Trim(out.pending);
    if (!out.pending.empty()) out.pending = ' ' + out.pending + ' ';
  }
  return out;
}

void CheckStopMasks([[maybe_unused]] std::string_view bytes) {
#if defined(DRAVELT_SSE2_SCAN)
  using html_scan::kStopBlock;
  for (std::size_t at = 0; at < kStopBlock && at + kStopBlock <= bytes.size(); ++at) {
    const char* const block = bytes.data() + at;
    if (html_scan::StopMaskSse2(block) != html_scan::StopMaskBytewise(block, kStopBlock)) {
      __builtin_trap();
    }
  }
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckStopMasks(bytes);
  Extracted scanned;
  scanned.pending = "left from before";
  ScanHtmlText(bytes, scanned.pieces, scanned.pending);
  const Extracted walked = LineByLine(bytes);
  if (scanned.pieces != walked.pieces || scanned.pending != walked.pending) __builtin_trap();
  Extracted cells;
  std::vector<std::string> fields;
  ScanTableFields(bytes, cells.pieces, cells.pending, fields);
  if (cells.pieces != scanned.pieces || cells.pending != scanned.pending) __builtin_trap();
  return 0;
}
