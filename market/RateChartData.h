// What the DATA tab's chart draws: a pair's history, the days of the grid and the report's
// trade-range levels.
#pragma once

#include <string>
#include <vector>

#include "market/PairHistory.h"

// A level of the report, as its block writes it.
struct TChartLevel {
  std::string name;  // "5 Day H"
  std::string text;  // the value as the block shows it
  long double value;
};

struct TRateChartData {
  std::string title;                 // the pair, "EUR/USD"
  std::vector<TPairFixing> history;  // oldest first
  int gridDays = 0;                  // the last so many fixings, which the grid shows
  std::vector<TChartLevel> levels;
};
