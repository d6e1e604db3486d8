// The text form of an element and its subtree.
#include <algorithm>

#include "text/Text.h"
#include "xml/XMLItem.h"
#include "xml/XMLText.h"

namespace {

constexpr std::size_t kDeepestIndent = 64;
// The elements AsString counts before it judges whether counting them all pays.
constexpr std::size_t kSizedElements = 1024;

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
  // The children take their parent's CrLfInAsString on the way down, so the whole
  // subtree has this item's layout.
  const std::string_view newLine = crLfInAsString_ ? "\r\n" : "";
  const int step = crLfInAsString_ ? 2 : 0;
  const auto indentAt = [&](std::size_t level) {
    return static_cast<std::size_t>(std::max(
        indent + step * static_cast<int>(std::min<std::size_t>(level, kDeepestIndent)), 0));
  };
  const auto hasText = [](const TXMLItem& item) {
    return !TrimView(item.text_.View()).empty();
  };
  // Calls open(item, level) for each element in document order while going(), and
  // close(item, level) after the children of those whose open returned true.
  const auto walk = [this](auto open, auto close, auto going) {
    struct Open {
      TXMLItem* item;
      std::size_t next;
    };
    std::vector<Open> stack;
    if (open(*this, 0)) stack.push_back({this, 0});
    while (!stack.empty() && going()) {
      Open& top = stack.back();
      if (top.next < top.item->count_) {
        TXMLItem& child = *top.item->children_[top.next++];
        child.crLfInAsString_ = top.item->crLfInAsString_;
        if (open(child, stack.size())) stack.push_back({&child, 0});
      } else {
        close(*top.item, stack.size() - 1);
        stack.pop_back();
      }
    }
  };

  // The text's size from the sizes the elements hold, what escapes add left out, so
  // that a large text is made once instead of by doubling. Doubling copies about the
  // text's size once, this pass reads the elements once: where the text is smaller
  // than the elements it comes from (short tags, little indentation), the pass
  // stops, and the part it counted is where the doubling starts.
  std::size_t size = 0;
  std::size_t elements = 0;
  walk(
      [&](const TXMLItem& item, std::size_t level) {
        ++elements;
        const bool text = hasText(item);
        size += indentAt(level) + 2 + item.name_.View().size() + newLine.size();
        if (item.attributes_) {
          for (int i = 0; i < item.attributes_->Count(); ++i) {
            size += item.attributes_->Strings(i).size() + 3;
          }
        }
        if (!text && item.count_ == 0) {
          ++size;
          return false;
        }
        if (text) size += indentAt(level + 1) + item.text_.View().size() + newLine.size();
        return true;
      },
      [&](const TXMLItem& item, std::size_t level) {
        size += indentAt(level) + 3 + item.name_.View().size() + newLine.size();
      },
      [&] { return elements < kSizedElements || size >= elements * sizeof(TXMLItem); });

  std::string out;
  out.reserve(size);
  walk(
      [&](const TXMLItem& item, std::size_t level) {
        const bool text = hasText(item);
        out.append(indentAt(level), ' ');
        out += '<';
        item.AppendTagText(out);
        if (!text && item.count_ == 0) {
          out += "/>";
          out += newLine;
          return false;
        }
        out += '>';
        out += newLine;
        if (text) {
          out.append(indentAt(level + 1), ' ');
          AppendEscapedXMLText(out, item.text_.View());
          out += newLine;
        }
        return true;
      },
      [&](const TXMLItem& item, std::size_t level) {
        out.append(indentAt(level), ' ');
        out += "</";
        out += item.name_.View();
        out += '>';
        out += newLine;
      },
      [] { return true; });
  return out;
}
