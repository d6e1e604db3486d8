// The economic-indicators table in the DATA tab's grid.
#pragma once

#include <array>
#include <string_view>

#include "market/Grid.h"

inline constexpr std::array<std::string_view, 8> IndicatorHeaders = {
    "Date Time*", "Location", "Indicator", "Period", "Previous", "Forecast", "Actual", "Unit"};

// The status-bar note on the asterisk of "Date Time*"; the calendar shows it too, its
// times being those of the same source.
inline constexpr std::string_view TimesFootnote = "* Times are listed GTM.";

// Writes the headers into row 0, columns 0 to 7.
void WriteIndicatorHeaders(TGrid& grid);

// Writes the fields of `record` into `row` (from 1), one a column, and sets the
// row count to row + 1. Fields beyond the grid's last column are not shown.
void WriteIndicatorRow(TGrid& grid, int row, std::string_view record);
