// Atom feeds (1.0, and 0.3 where its elements are the same) as rows of the news list.
#pragma once

#include <vector>

#include "feeds/ListRow.h"

class TXMLItem;

// Whether the document element is an Atom feed: a "feed" in the Atom namespace,
// with any prefix.
bool IsAtomFeed(const TXMLItem& document);

// One row for the feed (title; subtitle, link) and one for each entry in document
// order (title; summary or else content, link, published or else updated, an empty
// "Data1"). The link is the href of the first link with rel "alternate" or no rel,
// else of the first link. Text constructs of type html and xhtml show as their
// text; any other type as written.
std::vector<TListRow> AtomRows(const TXMLItem& feed);
