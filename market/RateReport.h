// The report block beside the rate table: trade ranges and Value at Risk, all
// derived from one fixed daily volatility and the price level of one row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "market/Grid.h"
#include "market/NumberFormat.h"

inline constexpr long double DailyVolatility = 0.004284L;
inline constexpr long double OneDayHighFactor = 1.004284L;
inline constexpr long double OneDayLowFactor = 0.995716L;
inline constexpr long double LotSize = 100000;
// One-sided 99 % quantile of the normal distribution.
inline constexpr long double VarQuantile = 2.33L;

// Square-root-of-time factors: 5 and 1 raised to the power 0.5.
long double FiveDayScale();
long double OneDayScale();

// The Value at Risk of one lot at the price level `level` with the daily `volatility` (a
// fraction) over the days whose square-root-of-time factor is `scale`, at 99 % confidence.
long double ValueAtRisk(long double scale, long double level, long double volatility);

inline constexpr std::string_view RatesFootnote =
    "* Ranges are based on volatility, VaR is calculation on 99% reliability.";

// The four prices of one table row, in the page's column order.
struct TRatePrices {
  double p1, p2, p3, p4;
};

struct TRateFigures {
  long double fiveDayHigh, oneDayHigh, oneDayMiddle, oneDayLow, fiveDayLow;
  long double oneDayVar, fiveDayVar;  // of one lot, in dollars
};

TRateFigures RateFigures(const TRatePrices& prices);

// How a Value at Risk is written: the figure, which comes out in the pair's quote currency,
// times `factor`, behind `sign` ("$" for the dollar).
struct TVarMoney {
  long double factor = 1;
  std::string sign = "$";

  std::string Text(long double value, const TSeparators& separators) const;
};

// One trade-range line of the block: its label, its value as the block writes it, and that
// value as a number.
struct TRangeLevel {
  std::string name;  // "5 Day H"
  std::string text;
  double value;
};

// The five trade-range lines, top to bottom: 5 Day H, 1 Day H, 1 Day M, 1 Day L, 5 Day L.
std::vector<TRangeLevel> TradeRangeLevels(const TRateFigures& figures,
                                          const TSeparators& separators);

// The block reaches 10 rows above the empty row below the table.
inline constexpr int ReportMinTableRows = 10;
// The row count that the block needs, counted from the grid's last row.
inline constexpr int ReportMinRowCount = ReportMinTableRows + 1;

// Writes the block into columns 5 and 6, every place counted back from `rowCount`
// (at least ReportMinRowCount): "Trade Range for:" `date` and the ranges above the last
// row, the Value at Risk above them.
void WriteReportBlock(TGrid& grid, int rowCount, const TRateFigures& figures,
                      const std::string& date, const TSeparators& separators,
                      const TVarMoney& money = {});

// Writes the block into columns 5 and 6 beside a table of `tableRows` rows
// (the header included) followed by one empty row: the prices come from the
// last row but one, the date from the last. Throws EActionError, with nothing
// of the block written, when the table is shorter than ReportMinTableRows or
// a price is not a number.
void WriteRateReport(TGrid& grid, int tableRows, const TSeparators& separators);
