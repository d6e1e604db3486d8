#include "feeds/AtomFeed.h"

#include <string>
#include <string_view>
#include <vector>

#include "html/MarkupText.h"
#include "text/Text.h"
#include "xml/XMLItem.h"
#include "xml/XMLText.h"

namespace {

constexpr std::string_view kAtom10 = "http://www.w3.org/2005/Atom";
constexpr std::string_view kAtom03 = "http://purl.org/atom/ns#";

std::string_view PrefixOf(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

std::string_view LocalNameOf(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// An attribute's value as the document writes it, in either kind of quotes.
std::string AttributeOf(const TXMLItem& element, std::string_view name) {
  return std::string(UnquotedValue(element.Attributes().Values(name)));
}

// The namespace of the element's name, from the nearest declaration of its prefix.
std::string NamespaceOf(const TXMLItem& element) {
  const std::string_view prefix = PrefixOf(element.Name());
  const std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
  for (const TXMLItem* e = &element; e != nullptr; e = e->Parent()) {
    if (e->Attributes().IndexOfName(attribute) >= 0) return AttributeOf(*e, attribute);
  }
  return {};
}

bool IsAtom(const TXMLItem& element, std::string_view localName) {
  if (LocalNameOf(element.Name()) != localName) return false;
  const std::string ns = NamespaceOf(element);
  return ns == kAtom10 || ns == kAtom03;
}

const TXMLItem* Child(const TXMLItem& parent, std::string_view localName) {
  for (int i = 0; i < parent.Count(); ++i) {
    const TXMLItem& child = parent.Items(i);
    if (IsAtom(child, localName)) return &child;
  }
  return nullptr;
}

enum class TTextType { Text, Html, Xhtml };

// Atom 0.3 names the types as media types.
TTextType TypeOf(const TXMLItem& construct) {
  const std::string type = AttributeOf(construct, "type");
  if (type == "html" || type == "text/html") return TTextType::Html;
  if (type == "xhtml" || type == "application/xhtml+xml") return TTextType::Xhtml;
  return TTextType::Text;
}

// The tree keeps an element's text pieces joined by CR LF, apart from its children,
// and not where each child stood among them. Most markup either alternates text and
// child elements or holds only one of the two, so they are taken in turn. The walk
// keeps its open elements in a list of its own rather than recursing, so that content
// nested to any depth fits on the stack.
void AppendXhtmlText(const TXMLItem& construct, std::string& out) {
  struct TOpen {
    const TXMLItem* element;
    std::string_view text;  // the pieces not yet taken
    int child;              // the next child to take
  };
  std::vector<TOpen> open;
  const auto enter = [&](const TXMLItem& element) {
    const std::string_view local = LocalNameOf(element.Name());
    if (local != "script" && local != "style") open.push_back({&element, element.Text(), 0});
  };
  enter(construct);
  while (!open.empty()) {
    TOpen& top = open.back();
    if (top.text.empty() && top.child >= top.element->Count()) {
      open.pop_back();
      continue;
    }
    if (!top.text.empty()) {
      const std::size_t end = top.text.find("\r\n");
      out += ' ';
      out += top.text.substr(0, end);
      top.text = end == std::string_view::npos ? std::string_view() : top.text.substr(end + 2);
    }
    // Last, as entering the child may move the list.
    if (top.child < top.element->Count()) enter(top.element->Items(top.child++));
  }
}

std::string ShownText(const TXMLItem& construct) {
  switch (TypeOf(construct)) {
    case TTextType::Html:
      return CarriesMarkup(construct.Text()) ? HtmlAsText(construct.Text())
                                             : std::string(construct.Text());
    case TTextType::Xhtml: {
      std::string text;
      AppendXhtmlText(construct, text);
      return FoldBlanks(text);
    }
    case TTextType::Text:
      break;
  }
  return std::string(construct.Text());
}

// Whether the construct has something to show, so that the other one is not needed.
bool HasText(const TXMLItem& construct) {
  return !TrimView(construct.Text()).empty() || construct.Count() > 0;
}

std::string TextOf(const TXMLItem& parent, std::string_view localName) {
  const TXMLItem* construct = Child(parent, localName);
  return construct ? ShownText(*construct) : std::string();
}

std::string FirstTextOf(const TXMLItem& parent, std::string_view first, std::string_view second) {
  const TXMLItem* construct = Child(parent, first);
  if (construct == nullptr || !HasText(*construct)) construct = Child(parent, second);
  return construct ? ShownText(*construct) : std::string();
}

// Dates are shown as written.
std::string DateOf(const TXMLItem& entry) {
  const TXMLItem* date = Child(entry, "published");
  if (date == nullptr || TrimView(date->Text()).empty()) date = Child(entry, "updated");
  return date ? std::string(date->Text()) : std::string();
}

std::string LinkOf(const TXMLItem& parent) {
  const TXMLItem* first = nullptr;
  for (int i = 0; i < parent.Count(); ++i) {
    const TXMLItem& link = parent.Items(i);
    if (!IsAtom(link, "link")) continue;
    const std::string rel = AttributeOf(link, "rel");
    if (rel.empty() || rel == "alternate") return AttributeOf(link, "href");
    if (first == nullptr) first = &link;
  }
  return first ? AttributeOf(*first, "href") : std::string();
}

}  // namespace

bool IsAtomFeed(const TXMLItem& document) { return IsAtom(document, "feed"); }

std::vector<TListRow> AtomRows(const TXMLItem& feed) {
  std::vector<TListRow> rows;
  rows.push_back({TextOf(feed, "title"), {TextOf(feed, "subtitle"), LinkOf(feed)}});
  for (int i = 0; i < feed.Count(); ++i) {
    const TXMLItem& entry = feed.Items(i);
    if (!IsAtom(entry, "entry")) continue;
    rows.push_back({TextOf(entry, "title"),
                    {FirstTextOf(entry, "summary", "content"), LinkOf(entry), DateOf(entry), ""}});
  }
  return rows;
}
