// The rate table of the rate-history page and its place in the DATA tab's grid.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "market/Grid.h"

// The page lines, trimmed, that open and close the rate table.
inline constexpr std::string_view RateTableStartMarker =
    R"(<table class="mycssTable1" id="tabla" width="450px" border="0px" >)";
inline constexpr std::string_view RateTableEndMarker =
    R"(<table class="mycssTable1" id="tabla2" width="450px" border="0px">)";

inline constexpr int RateTableColumns = 5;

// The rate history's working files: the page as downloaded and the cut-out table.
inline constexpr const char* kRatePageFile = "data.html";
inline constexpr const char* kRateCutFile = "localData.html";

// The lines from the last start marker before the first end marker (or from
// the first line when there is none) to that end marker, each trimmed.
// Throws EActionError when no line is the end marker.
std::vector<std::string> CutRateTable(const std::vector<std::string>& pageLines);

// Deals the table's `fields` (one a cell, ExtractTableFields) into rows 0, 1, ... of
// columns 0 to 4, five fields a row;
// an incomplete group at the end is left out. When a row was written, the row
// count becomes the written rows plus one, an empty row below the table.
// Returns the number of written rows.
int DealRateTable(TGrid& grid, const std::vector<std::string>& fields);
