#include "feeds/FeedRows.h"

#include "xml/XMLItem.h"

namespace {

TListRow RowOf(TXMLItem& element, std::initializer_list<const char*> names) {
  TListRow row;
  bool caption = true;
  for (const char* name : names) {
    const std::string& text = element.ItemByName(name).Text();
    if (caption) {
      row.caption = text;
      caption = false;
    } else {
      row.subItems.push_back(text);
    }
  }
  return row;
}

}  // namespace

std::vector<TListRow> FeedRows(TXMLItem& document) {
  std::vector<TListRow> rows;
  const int children = document.Count();
  for (int i = 0; i < children; ++i) {
    rows.push_back(RowOf(document.Items(i), {"title", "description", "link"}));
  }
  TXMLItem& channel = document.Items(0);
  const int entries = channel.Count();
  for (int i = 0; i < entries; ++i) {
    TXMLItem& entry = channel.Items(i);
    if (entry.Name() == "item") {
      rows.push_back(RowOf(entry, {"title", "description", "link", "pubDate", "Priority"}));
    }
  }
  return rows;
}
