/*
 * Both extractions go through one template that empties the earlier results, reads the whole file
 * and lets the given scan fill a single process-wide list. Callers see that list by reference, so
 * either extraction replaces what an earlier HtmlTextList() call returned. The remaining functions
 * are independent string helpers.
 */
#include "html/HtmlText.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "html/HtmlCells.h"
#include "html/HtmlScan.h"
#include "text/Text.h"
#include "text/WholeFile.h"

namespace {

std::vector<std::string>& List() {
  static std::vector<std::string> list;
  return list;
}

// Reads the file at `path` and hands its bytes to `scan`, which fills the list afresh.
template <typename Scan>
bool Extract(const std::string& path, std::string& pending, const Scan& scan) {
  // Emptied before the read, so a file that cannot be read leaves no results of the previous one.
  pending.clear();
  List() = {};
  try {
    TFileBytes bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    scan(bytes.View());
    return true;
  } catch (const std::exception&) {
    // Nothing is rolled back here: a scan that throws midway may leave part of its results behind.
    return false;
  }
}

}  // namespace

const std::vector<std::string>& HtmlTextList() { return List(); }

bool ExtractHtmlText(const std::string& path, std::string& pending) {
  return Extract(path, pending,
                 [&](std::string_view bytes) { ScanHtmlText(bytes, List(), pending); });
}

bool ExtractTableFields(const std::string& path, std::string& pending,
                        std::vector<std::string>& fields) {
  fields.clear();
  return Extract(path, pending,
                 [&](std::string_view bytes) { ScanTableFields(bytes, List(), pending, fields); });
}

std::string TailFrom(const std::string& text, int position) {
  if (position <= 1) return text;
  // Must precede substr, which throws for a start beyond the size. With "abc", position 3 gives
  // "c" and 4 gives nothing.
  if (static_cast<std::size_t>(position) > text.size()) return {};
  return text.substr(static_cast<std::size_t>(position) - 1);
}

std::vector<std::string> KeptPieces(const std::vector<std::string>& pieces) {
  std::vector<std::string> kept;
  for (const std::string& piece : pieces) {
    const std::string_view text = TrimView(piece);
    if (!text.empty()) kept.emplace_back(text);
  }
  return kept;
}

std::string HeadTo(const std::string& text, int count) {
  // A negative count would turn into a huge size_t below and return the whole text.
  if (count <= 0) return {};
  return text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(count), text.size()));
}
