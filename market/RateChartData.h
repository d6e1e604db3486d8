// What the DATA tab's chart draws: a pair's history, the days of the grid and the report's
// trade-range levels.
#pragma once

#include <string>
#include <vector>

#include "market/PairHistory.h"
#include "market/RateReport.h"

struct TRateChartData {
  std::string title;              // the pair, "EUR/USD"
  std::vector<TFixing> history;   // oldest first
  int gridDays = 0;               // the last so many fixings, which the grid shows
  std::vector<TRangeLevel> levels;
};
