#include "feeds/FeedRows.h"

#include "feeds/AtomFeed.h"
#include "feeds/ElementText.h"
#include "html/MarkupText.h"
#include "text/Text.h"
#include "xml/XMLItem.h"
#include "xml/XMLNames.h"

namespace {

constexpr std::string_view kDescription = "description";
constexpr std::string_view kPubDate = "pubDate";
constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";

// Feeds write their descriptions in HTML; one that carries markup shows as its text.
std::string DescriptionText(std::string text) {
  return CarriesMarkup(text) ? HtmlAsText(text) : text;
}

// The text of the element's Dublin Core date, as RSS 1.0 and many RSS 2.0 feeds write
// it: "date" in that namespace with any prefix, or "dc:date" where the feed declares
// no namespace for it. Empty when there is none; nothing is added to the tree.
std::string_view DublinCoreDate(const TXMLItem& element) {
  for (int i = 0; i < element.Count(); ++i) {
    const TXMLItem& child = element.Items(i);
    if (LocalNameOf(child.Name()) != "date") continue;
    const std::string ns = NamespaceOf(child);
    if (ns == kDublinCore || (ns.empty() && child.Name() == "dc:date")) return child.Text();
  }
  return {};
}

// The date an element is shown with: its pubDate, else its Dublin Core date.
std::string DateOf(std::string_view pubDate, const TXMLItem& element) {
  return std::string(TrimView(pubDate).empty() ? DublinCoreDate(element) : pubDate);
}

// The element's text; one that holds elements (HTML written unescaped) shows its
// whole text content.
std::string TextOf(const TXMLItem& element) {
  return element.Count() > 0 ? ElementText(element) : std::string(element.Text());
}

// The title as the caption, the other children as the sub-items, read in this order.
TListRow RowOf(TXMLItem& element, std::initializer_list<std::string_view> subItems) {
  TListRow row{TextOf(element.ItemByName("title")), {}};
  for (std::string_view name : subItems) {
    std::string text = TextOf(element.ItemByName(name));
    if (name == kDescription) {
      row.subItems.push_back(DescriptionText(std::move(text)));
    } else if (name == kPubDate) {
      row.subItems.push_back(DateOf(text, element));
    } else {
      row.subItems.push_back(std::move(text));
    }
  }
  return row;
}

// A row of the first pass: the title, description and link, and a date where the
// element has one (the channel, and RSS 1.0's items).
TListRow FirstPassRowOf(TXMLItem& element) {
  TListRow row = RowOf(element, {kDescription, "link"});
  const int pubDate = element.IndexOfName(kPubDate, 0);
  std::string date =
      DateOf(pubDate >= 0 ? element.Items(pubDate).Text() : std::string_view(), element);
  if (!TrimView(date).empty()) row.subItems.push_back(std::move(date));
  return row;
}

}  // namespace

std::vector<TListRow> FeedRows(TXMLItem& document) {
  if (IsAtomFeed(document)) return AtomRows(document);
  std::vector<TListRow> rows;
  const int children = document.Count();
  for (int i = 0; i < children; ++i) rows.push_back(FirstPassRowOf(document.Items(i)));
  TXMLItem& channel = document.Items(0);
  const int entries = channel.Count();
  for (int i = 0; i < entries; ++i) {
    TXMLItem& entry = channel.Items(i);
    if (entry.Name() == "item") {
      rows.push_back(RowOf(entry, {kDescription, "link", kPubDate, "Priority"}));
    }
  }
  return rows;
}
