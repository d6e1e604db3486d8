#include "market/RateReport.h"

#include <cmath>
#include <string>

#include "market/PriceText.h"
#include "text/ActionError.h"

long double FiveDayScale() { return std::pow(5.0L, 0.5L); }
long double OneDayScale() { return std::pow(1.0L, 0.5L); }

TRateFigures RateFigures(const TRatePrices& p) {
  const long double m = (static_cast<long double>(p.p1) + p.p2 + p.p3 + p.p4) / 4;
  TRateFigures f;
  f.fiveDayHigh = (FiveDayScale() * DailyVolatility + 1) * m;
  f.oneDayHigh = m * OneDayHighFactor;
  f.oneDayMiddle = (static_cast<long double>(p.p1) + p.p4) / 2;
  f.oneDayLow = m * OneDayLowFactor;
  f.fiveDayLow = (1 - FiveDayScale() * DailyVolatility) * m;
  f.oneDayVar = OneDayScale() * (m * DailyVolatility) * LotSize * VarQuantile;
  f.fiveDayVar = FiveDayScale() * (m * DailyVolatility) * LotSize * VarQuantile;
  return f;
}

namespace {

constexpr int kLabelColumn = 5;
constexpr int kValueColumn = 6;

TRatePrices ReadPrices(const TGrid& grid, int row) {
  return {ParsePrice(grid.Cells(1, row)), ParsePrice(grid.Cells(2, row)),
          ParsePrice(grid.Cells(3, row)), ParsePrice(grid.Cells(4, row))};
}

}  // namespace

void WriteReportBlock(TGrid& grid, int rc, const TRateFigures& f, const std::string& date,
                      const TSeparators& separators) {
  const auto range = [&](long double v) { return FormatGrouped(v, 4, separators); };
  const auto dollars = [&](long double v) { return "$" + FormatGrouped(v, 0, separators); };
  const struct {
    int rowsBack;
    const char* label;
    std::string value;
  } block[] = {
      {7, "Trade Range for:", date},
      {6, "5 Day H", range(f.fiveDayHigh)},
      {5, "1 Day H", range(f.oneDayHigh)},
      {4, "1 Day M", range(f.oneDayMiddle)},
      {3, "1 Day L", range(f.oneDayLow)},
      {2, "5 Day L", range(f.fiveDayLow)},
      {11, "Value at Risk", {}},
      {10, "VaR 1 day positon and 1 lot:", dollars(f.oneDayVar)},
      {9, "VaR 5 day positon and 1 lot:", dollars(f.fiveDayVar)},
  };
  for (const auto& line : block) {
    grid.SetCells(kLabelColumn, rc - line.rowsBack, line.label);
    grid.SetCells(kValueColumn, rc - line.rowsBack, line.value);
  }
}

void WriteRateReport(TGrid& grid, int tableRows, const TSeparators& separators) {
  if (tableRows < ReportMinTableRows) {
    throw EActionError("The rate table is too short for the report (" + std::to_string(tableRows) +
                       " of the " + std::to_string(ReportMinTableRows) + " rows it needs)");
  }
  // Every place of the block is counted back from the row count.
  const int rc = tableRows + 1;
  const TRateFigures f = RateFigures(ReadPrices(grid, rc - 3));
  WriteReportBlock(grid, rc, f, grid.Cells(0, rc - 2), separators);
}
