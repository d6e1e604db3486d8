#include "html/HtmlScan.h"

namespace {

// Collects the pieces and nothing else.
struct TPieceList {
  std::vector<std::string>& pieces;
  void Piece(std::string_view text) { pieces.emplace_back(text); }
  void TagStart(std::string_view) {}
};

}  // namespace

namespace html_scan {

// Idempotent, so the empty line between CR and LF, or any empty line, changes nothing,
// and the scan need not tell them apart.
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

}  // namespace html_scan

void ScanHtmlText(std::string_view bytes, std::vector<std::string>& pieces, std::string& pending) {
  TPieceList list{pieces};
  ScanHtml(bytes, list, pending);
}
