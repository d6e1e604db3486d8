#include "market/ReferenceRateTable.h"

#include <algorithm>
#include <iterator>

#include "market/PriceText.h"
#include "market/RateReport.h"
#include "text/ActionError.h"

std::vector<TFixing> EurUsdFixings(const TReferenceHistory& history) {
  std::vector<TFixing> fixings;
  for (const TReferenceDay& day : history) {
    const auto usd = day.rates.find("USD");
    if (usd == day.rates.end()) continue;
    const double value = ParsePrice(usd->second);
    if (!(value > 0)) {
      throw EActionError("'" + usd->second + "' is not a valid floating point value");
    }
    fixings.push_back({day.date, usd->second, value});
  }
  if (fixings.empty()) throw EActionError(kNoEurUsdRate);
  if (fixings.size() < 2) throw EActionError(kTooFewFixings);
  // The document lists its days newest first; the dates themselves say the order.
  std::ranges::stable_sort(fixings, {}, &TFixing::date);
  return fixings;
}

void WriteReferenceRates(TGrid& grid, const std::vector<TFixing>& fixings,
                         const TSeparators& separators) {
  const std::size_t shown = std::min(fixings.size(), kShownFixings);
  const std::size_t first = fixings.size() - shown;
  for (std::size_t c = 0; c < ReferenceRateHeaders.size(); ++c) {
    grid.SetCells(static_cast<int>(c), 0, std::string(ReferenceRateHeaders[c]));
  }
  const int tableRows = static_cast<int>(shown) + 1;
  grid.SetRowCount(std::max(tableRows + 1, ReportMinRowCount));
  for (std::size_t i = first; i < fixings.size(); ++i) {
    const int row = static_cast<int>(i - first) + 1;
    grid.SetCells(0, row, fixings[i].date);
    grid.SetCells(1, row, fixings[i].rate);
    if (i == 0) continue;
    const long double before = fixings[i - 1].value;
    const long double change = fixings[i].value - before;
    grid.SetCells(2, row, FormatGrouped(change, 4, separators));
    grid.SetCells(3, row, FormatGrouped(change / before * 100, 2, separators));
  }
  const TFixing& last = fixings.back();
  WriteReportBlock(grid, grid.RowCount(),
                   RateFigures({last.value, last.value, last.value, last.value}), last.date,
                   separators);
}
