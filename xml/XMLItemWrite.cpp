// The text form of an element and its subtree.
#include <algorithm>

#include "retrieval/Text.h"
#include "xml/XMLItem.h"
#include "xml/XMLText.h"

namespace {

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
  out += name_;
  if (!attributes_) return;
  for (int i = 0; i < attributes_->Count(); ++i) {
    const std::string name = attributes_->Names(i);
    out += ' ';
    out += name;
    out += "=\"";
    AppendEscapedXMLText(out, attributes_->Values(name));
    out += '"';
  }
}

std::string TXMLItem::TagText() const {
  std::string out;
  AppendTagText(out);
  return out;
}

// Written from a stack of open elements instead of by recursion, so that any depth
// fits on the stack and the text is built in one string.
std::string TXMLItem::AsString(int indent) {
  std::string out;
  // Writes the start of an element; returns whether it stays open for children and
  // its end tag.
  const auto open = [&out](const TXMLItem& item, int at) {
    const Layout layout = LayoutOf(item);
    const bool hasText = !TrimView(item.text_).empty();
    AppendSpaces(out, at);
    out += '<';
    item.AppendTagText(out);
    if (!hasText && item.children_.empty()) {
      out += "/>";
      out += layout.newLine;
      return false;
    }
    out += '>';
    out += layout.newLine;
    if (hasText) {
      AppendSpaces(out, at + layout.step);
      AppendEscapedXMLText(out, item.text_);
      out += layout.newLine;
    }
    return true;
  };

  struct Open {
    TXMLItem* item;
    int indent;
    std::size_t next;
  };
  std::vector<Open> stack;
  if (open(*this, indent)) stack.push_back({this, indent, 0});
  while (!stack.empty()) {
    Open& top = stack.back();
    const Layout layout = LayoutOf(*top.item);
    if (top.next < top.item->children_.size()) {
      TXMLItem& child = *top.item->children_[top.next++];
      child.crLfInAsString_ = top.item->crLfInAsString_;
      const int at = top.indent + layout.step;
      if (open(child, at)) stack.push_back({&child, at, 0});
    } else {
      AppendSpaces(out, top.indent);
      out += "</";
      out += top.item->name_;
      out += '>';
      out += layout.newLine;
      stack.pop_back();
    }
  }
  return out;
}
