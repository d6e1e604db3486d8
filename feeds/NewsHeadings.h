// The column headings of the main list while it holds news rows.
#pragma once

#include <string>
#include <vector>

#include "feeds/ListRow.h"

// "Titulek", "Popis", "URL", "Datum", "Data1", "Data2" as designed, with "Priority" for
// "Data1" when a row fills that column (the feed's "Priority" field).
std::vector<std::string> NewsHeadings(const std::vector<TListRow>& rows);
