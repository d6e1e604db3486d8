// A pair's fixings of the reference rates in the DATA tab's grid, with the report block and
// the risk measured from them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "market/Grid.h"
#include "market/NumberFormat.h"
#include "market/PairHistory.h"
#include "market/RateReport.h"

// The headers of the table; the pair's name stands in the second column.
inline constexpr std::array<std::string_view, 3> ReferenceRateHeaders = {"Date", "Change",
                                                                         "Change %"};
// The fixings the grid shows, the newest ones.
inline constexpr std::size_t kShownFixings = 10;

// Writes the headers and the newest kShownFixings of `fixings` (at least two, of the pair
// `pair`), oldest first, each with its change against the fixing before it (when there is
// one) in 4 decimals and in percent with 2, then the report block of the last fixing beside
// them, its "Trade Range for:" naming the pair and the date. Below the block, after one empty
// row, the risk measured from all of `fixings`. The row count becomes the rows written plus
// one empty row, and at least what the block needs, and then the two measured rows.
void WriteReferenceRates(TGrid& grid, const std::vector<TFixing>& fixings,
                         const TCurrencyPair& pair, const TSeparators& separators);

// How the Value at Risk of one lot of `pair` is written. The figure comes out in the quote
// currency: as it is in dollars where the dollar is the quote, turned into dollars at the
// last rate where it is the base (USD/JPY), else under the quote currency's code.
TVarMoney VarMoneyOf(const TCurrencyPair& pair, long double lastRate);

// The figures of the report block of `fixings`: the last fixing stands for all four prices.
TRateFigures ReferenceFigures(const std::vector<TFixing>& fixings);
