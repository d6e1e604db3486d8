#include "feeds/AtomFeed.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "feeds/ElementText.h"
#include "html/MarkupText.h"
#include "text/Base64.h"
#include "text/Text.h"
#include "text/TextEncoding.h"
#include "xml/XMLItem.h"
#include "xml/XMLNames.h"

namespace {

constexpr std::string_view kAtom10 = "http://www.w3.org/2005/Atom";
constexpr std::string_view kAtom03 = "http://purl.org/atom/ns#";

// Whether the document element says it is Atom 0.3, which many feeds write in no
// namespace or in one of their own.
bool IsVersion03(const TXMLItem& feed) {
  return LocalNameOf(feed.Name()) == "feed" && TrimView(AttributeOf(feed, "version")) == "0.3";
}

// The elements of one feed that are Atom's: those in either Atom namespace, and in a
// feed of version 0.3 also those in the feed element's own namespace, whatever it is.
class TAtomNames {
 public:
  explicit TAtomNames(const TXMLItem& feed) {
    if (IsVersion03(feed)) versionNamespace_ = NamespaceOf(feed);
  }

  bool Is(const TXMLItem& element, std::string_view localName) const {
    if (LocalNameOf(element.Name()) != localName) return false;
    const std::string ns = NamespaceOf(element);
    return ns == kAtom10 || ns == kAtom03 || ns == versionNamespace_;
  }

 private:
  std::optional<std::string> versionNamespace_;
};

enum class TTextType { Text, Html, Xhtml, Other };

std::string LowerAsciiText(std::string_view s) {
  std::string lower(s);
  std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
  return lower;
}

// Atom 1.0 names a construct's type text, html or xhtml, or gives a media type, as
// Atom 0.3 always does: XML types hold their markup inline, the other text types
// are text, and any other type is data in base64.
TTextType TypeOf(const TXMLItem& construct) {
  const std::string attribute = AttributeOf(construct, "type");
  const std::string type = LowerAsciiText(TrimView(
      std::string_view(attribute).substr(0, std::min(attribute.find(';'), attribute.size()))));
  if (type.empty() || type == "text") return TTextType::Text;
  if (type == "html" || type == "text/html") return TTextType::Html;
  if (type == "xhtml" || type.ends_with("+xml") || type.ends_with("/xml")) return TTextType::Xhtml;
  if (type.starts_with("text/") || type.find('/') == std::string::npos) return TTextType::Text;
  return TTextType::Other;
}

// Atom 0.3 says so of any type; Atom 1.0 by a type that is no text.
bool IsBase64(const TXMLItem& construct, TTextType type) {
  return type == TTextType::Other || SameText(TrimView(AttributeOf(construct, "mode")), "base64");
}

std::string HtmlText(std::string_view html) {
  return CarriesMarkup(html) ? HtmlAsText(html) : std::string(html);
}

// Decoded base64 shows by its type: text as text and HTML as its text, anything else
// (an image, a document) not at all. Text that is no base64 shows as written.
std::string DecodedText(const TXMLItem& construct, TTextType type) {
  const std::optional<std::string> bytes = DecodeBase64(construct.Text());
  if (!bytes) return std::string(construct.Text());
  switch (type) {
    case TTextType::Text:
      return ScreenText(*bytes);
    case TTextType::Html:
      return HtmlText(ScreenText(*bytes));
    case TTextType::Xhtml:
    case TTextType::Other:
      break;
  }
  return {};
}

// A construct that holds elements shows its whole text content, whatever its type
// says: Atom 0.3 feeds write markup inline in text, and many generators write HTML
// as elements rather than escaped.
std::string ShownText(const TXMLItem& construct) {
  const TTextType type = TypeOf(construct);
  if (IsBase64(construct, type)) return DecodedText(construct, type);
  const bool elements = construct.Count() > 0;
  switch (type) {
    case TTextType::Html:
      return HtmlText(elements ? ElementText(construct) : std::string(construct.Text()));
    case TTextType::Xhtml:
      return ElementText(construct);
    case TTextType::Text:
    case TTextType::Other:
      break;
  }
  return elements ? ElementText(construct) : std::string(construct.Text());
}

// Whether the construct has something to show, so that the next one is not needed.
bool HasText(const TXMLItem& construct) {
  // A child counts as content because xhtml usually keeps its words inside a nested div, leaving
  // the construct's own text blank.
  return !TrimView(construct.Text()).empty() || construct.Count() > 0;
}

// Reads the rows of one feed.
class TAtomReader {
 public:
  explicit TAtomReader(const TXMLItem& feed) : names_(feed) {}

  bool IsAtom(const TXMLItem& element, std::string_view localName) const {
    return names_.Is(element, localName);
  }

  // The shown text of the first of these children that has any text, else of the
  // last one, as it is.
  std::string FirstTextOf(const TXMLItem& parent,
                          std::initializer_list<std::string_view> localNames) const {
    for (const std::string_view* name = localNames.begin(); name != localNames.end(); ++name) {
      const TXMLItem* construct = Child(parent, *name);
      if (construct == nullptr) continue;
      if (HasText(*construct) || name + 1 == localNames.end()) return ShownText(*construct);
    }
    return {};
  }

  // Dates are shown as written: the first of Atom 1.0's published and updated, and
  // Atom 0.3's issued and modified, that is not blank.
  std::string DateOf(const TXMLItem& entry) const {
    for (std::string_view localName : {"published", "updated", "issued", "modified"}) {
      const TXMLItem* date = Child(entry, localName);
      if (date != nullptr && !TrimView(date->Text()).empty()) return std::string(date->Text());
    }
    return {};
  }

  std::string LinkOf(const TXMLItem& parent) const {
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

 private:
  const TXMLItem* Child(const TXMLItem& parent, std::string_view localName) const {
    for (int i = 0; i < parent.Count(); ++i) {
      const TXMLItem& child = parent.Items(i);
      if (IsAtom(child, localName)) return &child;
    }
    return nullptr;
  }

  TAtomNames names_;
};

}  // namespace

bool IsAtomFeed(const TXMLItem& document) {
  return IsVersion03(document) || TAtomNames(document).Is(document, "feed");
}

std::vector<TListRow> AtomRows(const TXMLItem& feed) {
  const TAtomReader atom(feed);
  std::vector<TListRow> rows;
  rows.push_back({atom.FirstTextOf(feed, {"title"}),
                  {atom.FirstTextOf(feed, {"subtitle", "tagline"}), atom.LinkOf(feed)}});
  for (int i = 0; i < feed.Count(); ++i) {
    const TXMLItem& entry = feed.Items(i);
    if (!atom.IsAtom(entry, "entry")) continue;
    rows.push_back({atom.FirstTextOf(entry, {"title"}),
                    {atom.FirstTextOf(entry, {"summary", "content"}), atom.LinkOf(entry),
                     atom.DateOf(entry), ""}});
  }
  return rows;
}
