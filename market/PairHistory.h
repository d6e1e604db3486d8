// A currency pair's rate history, derived from the euro reference rates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "market/ReferenceRates.h"

// Base and quote currency of a pair such as "USD/JPY": one USD costs so many JPY.
struct TCurrencyPair {
  std::string base;
  std::string quote;

  std::string Name() const { return base + "/" + quote; }
  // The decimals a pair is quoted in: 3 for yen pairs, 5 for the others.
  int Decimals() const;
};

// The pair that a pair box's text names: "AAA/BBB" with two currency codes of three letters,
// letter case ignored; "All" (and an empty box) stands for EUR/USD. Throws EActionError
// "'<text>' is not a currency pair" for any other text.
TCurrencyPair PairOfBox(std::string_view text);

// One day's rate of a pair, as the grid shows it and as a number.
struct TFixing {
  std::string date;  // "YYYY-MM-DD"
  std::string rate;  // "148.274"
  double value;
};

// The pair's rates in time order (by date), oldest first. A pair with the euro as its base is the day's
// fixing itself, as published; any other is the cross of the two fixings of the same day
// (rate of the quote currency over rate of the base, the euro's own rate being 1), rounded
// half away from zero to the pair's decimals:
//
//   EUR/JPY 161.93 and EUR/USD 1.0921 give USD/JPY "148.274".
//
// A day that lacks one of the two fixings is left out. Throws EActionError "The reference
// rates hold no <pair> rate" when no day has both, "The reference rates hold fewer than two
// <pair> fixings" when one day does, and "'<text>' is not a valid floating point value" for
// a rate used that is not a number above zero.
std::vector<TFixing> PairFixings(const TReferenceHistory& days, const TCurrencyPair& pair);
