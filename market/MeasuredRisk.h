// Risk measured from the downloaded history itself, beside the report's fixed volatility.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "market/Grid.h"
#include "market/NumberFormat.h"
#include "market/RateReport.h"

// The fewest daily returns the measured volatility is taken from.
inline constexpr int MinMeasuredReturns = 20;

inline constexpr std::string_view MeasuredVolatilityLabel = "Measured daily volatility:";
inline constexpr std::string_view MeasuredVarLabel = "VaR 1 day (measured):";
inline constexpr std::string_view NotEnoughHistory = "not enough history";

// The status note of a report with measured rows: which figures rest on what.
inline constexpr std::string_view MeasuredRatesFootnote =
    "* Ranges and the first VaR rows use the fixed volatility of 0.4284%, the measured rows the "
    "history's own; VaR is calculation on 99% reliability.";

// The sample standard deviation (divided by n − 1) of the daily log returns ln(p[i] / p[i−1])
// of `rates` (positive, oldest first), as a fraction; none with fewer than
// MinMeasuredReturns returns.
std::optional<long double> MeasuredVolatility(const std::vector<long double>& rates);

// Writes the two measured rows into columns 5 (labels) and 6 (values) of rows `row` and
// `row` + 1: the volatility in percent with 4 decimals, and the one-day Value at Risk of one
// lot at the price level `level`, worded as the fixed one; "not enough history" in both when
// `volatility` is none.
void WriteMeasuredRisk(TGrid& grid, int row, std::optional<long double> volatility,
                       long double level, const TSeparators& separators,
                       const TVarMoney& money = {});
