/*
 * Computes the volatility of a rate history and writes it, with the Value at Risk derived from it,
 * as two labelled grid rows. An absent volatility passes from the first step to the second as an
 * empty optional.
 */
#include "market/MeasuredRisk.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "market/RateReport.h"

namespace {

constexpr int kLabelColumn = 5;
constexpr int kValueColumn = 6;

}  // namespace

std::optional<long double> MeasuredVolatility(const std::vector<long double>& rates) {
  // 21 rates are needed for 20 returns. The test also keeps the size − 1 below from wrapping on an
  // empty history, and n − 1 above zero.
  if (rates.size() < MinMeasuredReturns + 1u) return std::nullopt;
  const std::size_t n = rates.size() - 1;
  long double sum = 0;
  for (std::size_t i = 1; i <= n; ++i) sum += std::log(rates[i] / rates[i - 1]);
  const long double mean = sum / n;
  // Two passes: the squares are taken around the mean, not as a difference of large sums.
  long double squares = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    const long double d = std::log(rates[i] / rates[i - 1]) - mean;
    squares += d * d;
  }
  return std::sqrt(squares / (n - 1));
}

void WriteMeasuredRisk(TGrid& grid, int row, std::optional<long double> volatility,
                       long double level, const TSeparators& separators,
                       const TVarMoney& money) {
  std::string percent(NotEnoughHistory);
  std::string dollars(NotEnoughHistory);
  if (volatility) {
    percent = FormatGrouped(*volatility * 100, 4, separators) + "%";
    // ValueAtRisk takes the fraction itself; only the text above is scaled by 100, so 0.0125 shows
    // as "1.2500%".
    dollars = money.Text(ValueAtRisk(OneDayScale(), level, *volatility), separators);
  }
  grid.SetCells(kLabelColumn, row, std::string(MeasuredVolatilityLabel));
  grid.SetCells(kValueColumn, row, percent);
  grid.SetCells(kLabelColumn, row + 1, std::string(MeasuredVarLabel));
  grid.SetCells(kValueColumn, row + 1, dollars);
}
