// The euro reference rates of the central bank, one business day at a time.
#pragma once

#include <map>
#include <string>
#include <vector>

// One day's fixings: every currency quoted against the euro, rate text as published.
struct TReferenceDay {
  std::string date;                          // "YYYY-MM-DD"
  std::map<std::string, std::string> rates;  // "USD" -> "1.0921"
};

// The days of a document, newest first as it orders them; a day without a fixing is absent.
using TReferenceHistory = std::vector<TReferenceDay>;
