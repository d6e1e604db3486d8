// The EUR/USD fixings of the reference rates in the DATA tab's grid, with the report block.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "market/Grid.h"
#include "market/NumberFormat.h"
#include "market/ReferenceRates.h"

inline constexpr std::array<std::string_view, 4> ReferenceRateHeaders = {"Date", "EUR/USD",
                                                                         "Change", "Change %"};
// The fixings the grid shows, the newest ones.
inline constexpr std::size_t kShownFixings = 10;

inline constexpr const char* kNoEurUsdRate = "The reference rates hold no EUR/USD rate";
inline constexpr const char* kTooFewFixings =
    "The reference rates hold fewer than two EUR/USD fixings";

struct TFixing {
  std::string date;  // "YYYY-MM-DD"
  std::string rate;  // as published
  double value;
};

// Every day's USD rate, oldest first. Throws EActionError kNoEurUsdRate when no day has
// one, kTooFewFixings when only one does, and "'<text>' is not a valid floating point
// value" for a rate that is not a number above zero.
std::vector<TFixing> EurUsdFixings(const TReferenceHistory& history);

// Writes the headers and the newest kShownFixings of `fixings` (at least two), oldest
// first, each with its change against the fixing before it (when there is one) in 4
// decimals and in percent with 2, then the report block of the last fixing beside them.
// The row count becomes the rows written plus one empty row, and at least what the block
// needs.
void WriteReferenceRates(TGrid& grid, const std::vector<TFixing>& fixings,
                         const TSeparators& separators);
