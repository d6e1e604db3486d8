// The text form of an element and its subtree.
#include <algorithm>

#include "text/Text.h"
#include "xml/XMLItem.h"
#include "xml/XMLText.h"

namespace {

constexpr std::size_t kDeepestIndent = 64;

struct Layout {
  std::string_view newLine;
  int step;
};

Layout LayoutOf(const TXMLItem& item) {
  return item.CrLfInAsString() ? Layout{"\r\n", 2} : Layout{"", 0};
}

void AppendSpaces(std::string& out, int count) {
  out.append(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

}  // namespace

void TXMLItem::AppendTagText(std::string& out) const {
  out += name_.View();
  if (!attributes_) return;
  for (int i = 0; i < attributes_->Count(); ++i) {
    const std::string_view line = attributes_->Strings(i);
    out += ' ';
    // The name before the first "=", as Names gives it.
    const std::size_t equals = line.find('=');
    out += equals == std::string_view::npos ? std::string_view() : line.substr(0, equals);
    out += "=\"";
    AppendEscapedXMLText(out, attributes_->ValueOfNameAt(i));
    out += '"';
  }
}

std::string TXMLItem::TagText() const {
  std::string out;
  AppendTagText(out);
  return out;
}

// Written from a stack of open elements instead of by recursion, so that any depth
// fits on the stack and the text is built in one string. Indentation stops growing
// past kDeepestIndent levels, so that the text stays linear in the document.
std::string TXMLItem::AsString(int indent) {
  std::string out;
  const int step = LayoutOf(*this).step;
  const auto indentAt = [&](std::size_t level) {
    return indent + step * static_cast<int>(std::min<std::size_t>(level, kDeepestIndent));
  };
  // Writes the start of an element; returns whether it stays open for children and
  // its end tag.
  const auto open = [&](const TXMLItem& item, std::size_t level) {
    const Layout layout = LayoutOf(item);
    const bool hasText = !TrimView(item.text_.View()).empty();
    AppendSpaces(out, indentAt(level));
    out += '<';
    item.AppendTagText(out);
    if (!hasText && item.count_ == 0) {
      out += "/>";
      out += layout.newLine;
      return false;
    }
    out += '>';
    out += layout.newLine;
    if (hasText) {
      AppendSpaces(out, indentAt(level + 1));
      AppendEscapedXMLText(out, item.text_.View());
      out += layout.newLine;
    }
    return true;
  };

  struct Open {
    TXMLItem* item;
    std::size_t next;
  };
  std::vector<Open> stack;
  if (open(*this, 0)) stack.push_back({this, 0});
  while (!stack.empty()) {
    Open& top = stack.back();
    if (top.next < top.item->count_) {
      TXMLItem& child = *top.item->children_[top.next++];
      child.crLfInAsString_ = top.item->crLfInAsString_;
      if (open(child, stack.size())) stack.push_back({&child, 0});
    } else {
      AppendSpaces(out, indentAt(stack.size() - 1));
      out += "</";
      out += top.item->name_.View();
      out += '>';
      out += LayoutOf(*top.item).newLine;
      stack.pop_back();
    }
  }
  return out;
}
