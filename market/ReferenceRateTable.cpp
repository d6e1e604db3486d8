/*
 * Fills the grid with a pair's latest fixings and their changes, then adds the report block and
 * the measured risk. The row count is set before the block is written, because the block is placed
 * by counting back from it, and grows only afterwards for the measured risk. The fixings must be
 * oldest first and not empty, as the last one sets the price level.
 */
#include "market/ReferenceRateTable.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "market/MeasuredRisk.h"

// Four equal prices make both the mean and the middle equal to the last fixing.
TRateFigures ReferenceFigures(const std::vector<TFixing>& fixings) {
  const double last = fixings.back().value;
  return RateFigures({last, last, last, last});
}

TVarMoney VarMoneyOf(const TCurrencyPair& pair, long double lastRate) {
  if (pair.quote == "USD") return {};
  // The figure comes out in the quote currency, so dividing by the rate turns it into dollars: one
  // USD/JPY lot over one day gives about 998.17 at whatever rate. The rate must not be zero.
  if (pair.base == "USD") return {1 / lastRate, "$"};
  return {1, pair.quote + " "};
}

void WriteReferenceRates(TGrid& grid, const std::vector<TFixing>& fixings,
                         const TCurrencyPair& pair, const TSeparators& separators) {
  const std::size_t shown = std::min(fixings.size(), kShownFixings);
  const std::size_t first = fixings.size() - shown;
  grid.SetCells(0, 0, std::string(ReferenceRateHeaders[0]));
  grid.SetCells(1, 0, pair.Name());
  grid.SetCells(2, 0, std::string(ReferenceRateHeaders[1]));
  grid.SetCells(3, 0, std::string(ReferenceRateHeaders[2]));
  const int tableRows = static_cast<int>(shown) + 1;
  // Two fixings make 3 table rows, yet the grid gets 11 so that the block fits.
  grid.SetRowCount(std::max(tableRows + 1, ReportMinRowCount));
  for (std::size_t i = first; i < fixings.size(); ++i) {
    const int row = static_cast<int>(i - first) + 1;
    grid.SetCells(0, row, fixings[i].date);
    grid.SetCells(1, row, fixings[i].rate);
    // Only the history's very first fixing lacks a predecessor; otherwise the top row is compared
    // with the fixing just before those shown.
    if (i == 0) continue;
    const long double before = fixings[i - 1].value;
    const long double change = fixings[i].value - before;
    const long double percent = change / before * 100;
    // Rates a long way from any currency's could overflow; such a change is not shown.
    if (!std::isfinite(change) || !std::isfinite(percent)) continue;
    grid.SetCells(2, row, FormatGrouped(change, 4, separators));
    grid.SetCells(3, row, FormatGrouped(percent, 2, separators));
  }
  const TFixing& last = fixings.back();
  const TVarMoney money = VarMoneyOf(pair, last.value);
  WriteReportBlock(grid, grid.RowCount(), ReferenceFigures(fixings), pair.Name() + " " + last.date,
                   separators, money);
  // The old row count is the index of the first of the two added rows.
  const int measured = grid.RowCount();
  grid.SetRowCount(measured + 2);
  std::vector<long double> rates;
  rates.reserve(fixings.size());
  // The volatility is measured over the whole history, not just the rows shown.
  for (const TFixing& f : fixings) rates.push_back(f.value);
  WriteMeasuredRisk(grid, measured, MeasuredVolatility(rates), last.value, separators, money);
}
