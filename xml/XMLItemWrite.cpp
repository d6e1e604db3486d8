// The text form of an element and its subtree.
#include <algorithm>

#include "text/Text.h"
#include "xml/ItemArena.h"
#include "xml/TextFormSize.h"
#include "xml/XMLItem.h"
#include "xml/XMLText.h"

namespace {

// The elements AsString counts before it judges whether counting them all pays,
// and again after each as many.
constexpr std::size_t kSizedElements = 1024;

bool HasText(std::string_view text) { return !TrimView(text).empty(); }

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

// From a stack of open elements instead of by recursion, so that any depth fits on
// the stack.
template <typename Item, typename Open, typename Close, typename Going>
void TXMLItem::Walk(Item& root, Open open, Close close, Going going) {
  struct OpenItem {
    Item* item;
    std::size_t next;
  };
  std::vector<OpenItem> stack;
  if (open(root, 0)) stack.push_back({&root, 0});
  while (!stack.empty() && going()) {
    OpenItem& top = stack.back();
    if (top.next < top.item->count_) {
      TXMLItem* const* const children = top.item->children_;
      const std::size_t count = top.item->count_;
      const std::size_t next = top.next++;
      if (next + kPrefetchAhead < count) Prefetch(children[next + kPrefetchAhead]);
      if (next + kPrefetchAhead / 2 < count) PrefetchOwned(children[next + kPrefetchAhead / 2]);
      Item& child = *children[next];
      if (open(child, stack.size())) stack.push_back({&child, 0});
    } else {
      if (stack.size() > kPrefetchAhead) Prefetch(stack[stack.size() - kPrefetchAhead].item);
      close(*top.item, stack.size() - 1);
      stack.pop_back();
    }
  }
}

// The lines AsString writes for the element, as it writes them: its tag, or its
// start tag, its text when not blank and its end tag.
void TXMLItem::CountTextForm(TTextFormSize& size, std::size_t level) const {
  std::size_t tag = 2 + name_.View().size();
  if (attributes_) {
    for (int i = 0; i < attributes_->Count(); ++i) tag += attributes_->Strings(i).size() + 3;
  }
  const bool text = HasText(text_.View());
  if (!text && count_ == 0) {
    size.AddLine(level, tag + 1);
    return;
  }
  size.AddLine(level, tag);
  if (text) size.AddLine(level + 1, text_.View().size());
  size.AddLine(level, 3 + name_.View().size());
}

// The load counted all but this element, whose name, text and attributes its
// arena does not follow.
std::optional<std::size_t> TXMLItem::LoadedTextSize(int indent) const {
  if (count_ == 0 || !children_[0]->inArena_) return std::nullopt;
  const TTextFormSize* const loaded = TItemArena::Of(children_[0])->TextSizeOf(this);
  if (loaded == nullptr) return std::nullopt;
  TTextFormSize size = *loaded;
  CountTextForm(size, 0);
  return size.Size(indent, crLfInAsString_);
}

std::size_t TXMLItem::CountedTextSize(int indent) const { return CountTextSize(indent, false); }

// Sizing the text saves the doubling of the string, which copies about the text's
// size once; the walk reads the elements once. Where the text is smaller than the
// elements it comes from (short tags, little indentation), a judged walk stops, and
// the part it counted is where the doubling starts.
std::size_t TXMLItem::CountTextSize(int indent, bool judged) const {
  TTextFormSize size;
  std::size_t elements = 0;
  bool pays = true;
  Walk(
      *this,
      [&](const TXMLItem& item, std::size_t level) {
        item.CountTextForm(size, level);
        if (judged && ++elements % kSizedElements == 0) {
          pays = size.Size(indent, crLfInAsString_) >= elements * sizeof(TXMLItem);
        }
        return item.count_ > 0;
      },
      [](const TXMLItem&, std::size_t) {}, [&] { return pays; });
  return size.Size(indent, crLfInAsString_);
}

// The text is built in one string, made once to the size the load counted or a
// walk counts. The children take this item's CrLfInAsString on the way down, so the
// whole subtree has its layout.
std::string TXMLItem::AsString(int indent) {
  const bool crLf = crLfInAsString_;
  const std::string_view newLine = crLf ? "\r\n" : "";
  const auto indentAt = [&](std::size_t level) {
    return TTextFormSize::IndentAt(indent, crLf, level);
  };
  std::string out;
  const std::optional<std::size_t> loaded = LoadedTextSize(indent);
  out.reserve(loaded ? *loaded : CountTextSize(indent, true));
  Walk(
      *this,
      [&](TXMLItem& item, std::size_t level) {
        item.crLfInAsString_ = crLf;
        const bool text = HasText(item.text_.View());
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
