// The economic-indicators grid filled from the weekly calendar export.
#pragma once

#include <string_view>
#include <vector>

#include "feeds/CalendarExport.h"
#include "market/Grid.h"

// The ninth header, beside the eight of the indicators.
inline constexpr std::string_view ImpactHeader = "Impact";

// Writes the eight headers and "Impact" into row 0, then one row for each event with a
// forecast or a previous figure, in document order: "M/D/YYYY HH:MM", the currency code,
// the title, no period, previous, forecast, no actual figure (the export publishes none),
// no unit and the impact. The row count becomes the rows plus one; with no such event it
// stays as it is.
void WriteExportIndicators(TGrid& grid, const std::vector<TExportEvent>& events);
