#include "feeds/FeedRows.h"

#include "feeds/AtomFeed.h"
#include "html/MarkupText.h"
#include "xml/XMLItem.h"

namespace {

constexpr std::string_view kDescription = "description";

// Feeds write their descriptions in HTML; one that carries markup shows as its text.
std::string DescriptionText(std::string_view text) {
  return CarriesMarkup(text) ? HtmlAsText(text) : std::string(text);
}

// The title as the caption, the other children as the sub-items, read in this order.
TListRow RowOf(TXMLItem& element, std::initializer_list<std::string_view> subItems) {
  TListRow row{std::string(element.ItemByName("title").Text()), {}};
  for (std::string_view name : subItems) {
    const std::string_view text = element.ItemByName(name).Text();
    row.subItems.push_back(name == kDescription ? DescriptionText(text) : std::string(text));
  }
  return row;
}

}  // namespace

std::vector<TListRow> FeedRows(TXMLItem& document) {
  if (IsAtomFeed(document)) return AtomRows(document);
  std::vector<TListRow> rows;
  const int children = document.Count();
  for (int i = 0; i < children; ++i) {
    rows.push_back(RowOf(document.Items(i), {kDescription, "link"}));
  }
  TXMLItem& channel = document.Items(0);
  const int entries = channel.Count();
  for (int i = 0; i < entries; ++i) {
    TXMLItem& entry = channel.Items(i);
    if (entry.Name() == "item") {
      rows.push_back(RowOf(entry, {kDescription, "link", "pubDate", "Priority"}));
    }
  }
  return rows;
}
