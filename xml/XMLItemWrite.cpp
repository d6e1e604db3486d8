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

// Character data never starts with a blank, so the first byte mostly tells.
bool TXMLItem::HasText() const {
  const std::string_view text = text_.View();
  return !text.empty() && (!IsBlank(text.front()) || !TrimView(text).empty());
}

// As AsString writes them: its tag, or its start tag, its text and its end tag; an
// attribute line as ` name="value"`.
TTextFormSize::Lines TXMLItem::TextFormLines() const {
  const std::size_t name = name_.View().size();
  std::size_t tag = 2 + name;
  if (attributes_ != nullptr) {
    for (int i = 0; i < attributes_->Count(); ++i) tag += attributes_->Strings(i).size() + 3;
  }
  if (HasText()) return {2, 1, tag + 3 + name + text_.View().size()};
  return count_ == 0 ? TTextFormSize::Lines{1, 0, tag + 1}
                     : TTextFormSize::Lines{2, 0, tag + 3 + name};
}

const std::vector<TLinesBelow>* TXMLItem::LinesBelow() const {
  if (count_ == 0 || !children_[0]->inArena_) return nullptr;
  return TItemArena::Of(children_[0])->LinesBelowOf(this);
}

std::optional<std::size_t> TXMLItem::LoadedTextSize(int indent) const {
  const std::vector<TLinesBelow>* const below = LinesBelow();
  if (below == nullptr) return std::nullopt;
  return CountTextSize(indent, false, below);
}

std::size_t TXMLItem::CountedTextSize(int indent) const {
  return CountTextSize(indent, false, nullptr);
}

// Sizing the text saves the doubling of the string, which copies about the text's
// size once; the walk reads the elements once. Where the text is smaller than the
// elements it comes from (short tags, little indentation), a judged walk stops, and
// the part it counted is where the doubling starts. The load's counts come in the
// order the walk meets their elements; should Move, which is not tracked, have
// changed it, the walk goes below the elements it meets out of turn.
std::size_t TXMLItem::CountTextSize(int indent, bool judged,
                                    const std::vector<TLinesBelow>* below) const {
  TTextFormSize size;
  std::size_t elements = 0;
  std::size_t next = 0;
  bool pays = true;
  Walk(
      *this,
      [&](const TXMLItem& item, std::size_t level) {
        size.Add(level, item.TextFormLines());
        if (judged && ++elements % kSizedElements == 0) {
          pays = size.Size(indent, crLfInAsString_) >= elements * sizeof(TXMLItem);
        }
        if (below != nullptr && level == TTextFormSize::kDeepestIndent && next < below->size() &&
            (*below)[next].element == &item) {
          size.Add(level, (*below)[next++].lines);
          return false;
        }
        return item.count_ > 0;
      },
      [](const TXMLItem&, std::size_t) {}, [&] { return pays; });
  return size.Size(indent, crLfInAsString_);
}

// The text is built in one string, made once to the size a walk counts. The
// children take this item's CrLfInAsString on the way down, so the whole subtree has
// its layout.
std::string TXMLItem::AsString(int indent) {
  const bool crLf = crLfInAsString_;
  const std::string_view newLine = crLf ? "\r\n" : "";
  const auto indentAt = [&](std::size_t level) {
    return TTextFormSize::IndentAt(indent, crLf, level);
  };
  std::string out;
  out.reserve(CountTextSize(indent, true, LinesBelow()));
  Walk(
      *this,
      [&](TXMLItem& item, std::size_t level) {
        item.crLfInAsString_ = crLf;
        const bool text = item.HasText();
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
