#include "retrieval/HtmlText.h"

#include <algorithm>

namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> list;
  return list;
}
}  // namespace

const std::vector<std::string>& HtmlTextList() { return List(); }

bool ExtractHtmlText(const std::string&, std::string& pending) {
  pending.clear();
  List().clear();
  return false;
}

std::string TailFrom(const std::string& text, int position) {
  if (position <= 1) return text;
  if (static_cast<std::size_t>(position) > text.size()) return {};
  return text.substr(static_cast<std::size_t>(position) - 1);
}

std::string HeadTo(const std::string& text, int count) {
  if (count <= 0) return {};
  return text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(count), text.size()));
}
