// The calendar rows of the weekly calendar export.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "feeds/CalendarExport.h"
#include "feeds/ListRow.h"

// The event filter's code of a currency: "EUR" is "EU", "USD" "US", "GBP" "UK", "JPY"
// "JPN", "CHF" "CH"; any other code ("CAD", "All") as written.
std::string PairCodeOf(std::string_view currency);

// The heading row ("Time"; "Date", "Pair", "Description", "Forecast", "Previous"), then
// one row per event in document order: Time on a 24-hour clock (or the word as written),
// Date as month/day/year, Pair, the title, Forecast and Previous; with each its impact
// and page.
std::vector<TListRow> CalendarExportRows(const std::vector<TExportEvent>& events);
