// The rows of the news list, read from a loaded feed document.
#pragma once

#include <vector>

#include "feeds/ListRow.h"

class TXMLItem;

// The working file of a downloaded feed; the indicators feed is fetched into it as well.
inline constexpr const char* kFeedFile = "local.xml";

// An Atom feed gives its AtomRows. Any other document gives one row for every
// child of the document element (title, description, link, and the date where it
// has one), then one row for every "item" child of its first child (title,
// description, link, pubDate, Priority). A description that carries HTML markup
// shows as its text; an element without a pubDate shows its Dublin Core date
// ("dc:date"). Missing children read as empty texts and are added to the tree, as
// ItemByName does; the dates of the first pass and dc:date add nothing. A document
// element without children fails with the tree's index error.
std::vector<TListRow> FeedRows(TXMLItem& document);
