/*
 * Derives trade ranges and Value at Risk from four prices and a fixed volatility, and writes them
 * as a block beside a table. WriteRateReport checks the table's length, reads the prices and hands
 * the figures of RateFigures to WriteReportBlock. That one knows nothing of where the figures came
 * from and finds its rows by counting back from the row count, so the count must be right before
 * it is called.
 */
#include "market/RateReport.h"

#include <cmath>
#include <string>
#include <utility>

#include "market/PriceText.h"
#include "text/ActionError.h"

long double FiveDayScale() { return std::pow(5.0L, 0.5L); }
long double OneDayScale() { return std::pow(1.0L, 0.5L); }

// At level 1.1 with scale 1 and volatility 0.004284 this gives 0.0047124 * 100000 * 2.33, about
// 1097.99 in the quote currency.
long double ValueAtRisk(long double scale, long double level, long double volatility) {
  // Multiplied left to right in this order.
  return scale * (level * volatility) * LotSize * VarQuantile;
}

TRateFigures RateFigures(const TRatePrices& p) {
  // The cast on the first price makes the whole sum long double. Prices 1.10, 1.14, 1.09 and 1.11
  // give a mean of 1.11.
  const long double m = (static_cast<long double>(p.p1) + p.p2 + p.p3 + p.p4) / 4;
  TRateFigures f;
  // The scaled volatility is about 0.00958, so the five-day bounds lie some 0.96 % either side of
  // the mean.
  f.fiveDayHigh = (FiveDayScale() * DailyVolatility + 1) * m;
  f.oneDayHigh = m * OneDayHighFactor;
  // Taken from the first and last price alone, so it can differ from the mean: 1.105 for the
  // prices above.
  f.oneDayMiddle = (static_cast<long double>(p.p1) + p.p4) / 2;
  f.oneDayLow = m * OneDayLowFactor;
  f.fiveDayLow = (1 - FiveDayScale() * DailyVolatility) * m;
  f.oneDayVar = ValueAtRisk(OneDayScale(), m, DailyVolatility);
  f.fiveDayVar = ValueAtRisk(FiveDayScale(), m, DailyVolatility);
  return f;
}

std::string TVarMoney::Text(long double value, const TSeparators& separators) const {
  return sign + FormatGrouped(value * factor, 0, separators);
}

namespace {

constexpr int kLabelColumn = 5;
constexpr int kValueColumn = 6;

TRatePrices ReadPrices(const TGrid& grid, int row) {
  return {ParsePrice(grid.Cells(1, row)), ParsePrice(grid.Cells(2, row)),
          ParsePrice(grid.Cells(3, row)), ParsePrice(grid.Cells(4, row))};
}

}  // namespace

std::vector<TRangeLevel> TradeRangeLevels(const TRateFigures& f, const TSeparators& separators) {
  std::vector<TRangeLevel> levels;
  // ParsePrice takes a point and no grouping signs, so the number comes from a second, plain
  // formatting: 1.114755 becomes 1.1148.
  for (const auto& [name, value] : {std::pair{"5 Day H", f.fiveDayHigh}, {"1 Day H", f.oneDayHigh},
                                    {"1 Day M", f.oneDayMiddle}, {"1 Day L", f.oneDayLow},
                                    {"5 Day L", f.fiveDayLow}}) {
    // The number is the one shown, so that a line drawn at it meets its label.
    levels.push_back({name, FormatGrouped(value, 4, separators),
                      ParsePrice(FormatGrouped(value, 4, {".", ""}))});
  }
  return levels;
}

void WriteReportBlock(TGrid& grid, int rc, const TRateFigures& f, const std::string& date,
                      const TSeparators& separators, const TVarMoney& money) {
  const auto dollars = [&](long double v) { return money.Text(v, separators); };
  const struct {
    int rowsBack;
    std::string label;
    std::string value;
  } block[] = {
      {7, "Trade Range for:", date},
      {11, "Value at Risk", {}},
      {10, "VaR 1 day positon and 1 lot:", dollars(f.oneDayVar)},
      {9, "VaR 5 day positon and 1 lot:", dollars(f.fiveDayVar)},
  };
  for (const auto& line : block) {
    grid.SetCells(kLabelColumn, rc - line.rowsBack, line.label);
    grid.SetCells(kValueColumn, rc - line.rowsBack, line.value);
  }
  // The ranges fill the rows from 6 back to 2 back.
  int row = rc - 6;
  // Five levels end at 2 back; a sixth would run into the last row.
  for (const TRangeLevel& level : TradeRangeLevels(f, separators)) {
    grid.SetCells(kLabelColumn, row, level.name);
    grid.SetCells(kValueColumn, row++, level.text);
  }
}

void WriteRateReport(TGrid& grid, int tableRows, const TSeparators& separators) {
  if (tableRows < ReportMinTableRows) {
    throw EActionError("The rate table is too short for the report (" + std::to_string(tableRows) +
                       " of the " + std::to_string(ReportMinTableRows) + " rows it needs)");
  }
  // Every place of the block is counted back from the row count.
  const int rc = tableRows + 1;
  // Prices are read before the first cell is written, so a bad one leaves the grid as it was. For
  // 10 table rows rc is 11: prices from row 8, date from row 9.
  const TRateFigures f = RateFigures(ReadPrices(grid, rc - 3));
  WriteReportBlock(grid, rc, f, grid.Cells(0, rc - 2), separators);
}
