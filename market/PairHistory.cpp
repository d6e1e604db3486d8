/*
 * Turns the text of a pair box into a currency pair and derives that pair's dated rates from days
 * of euro rates. PairOfBox yields upper-case codes, which EuroRate looks up as they stand in each
 * day's rates. Rates stay text until a cross has to be divided, so a pair based on the euro keeps
 * its published digits. RateValue is the gate to numbers: whatever PairFixings returns has passed
 * it.
 */
#include "market/PairHistory.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "market/NumberFormat.h"
#include "market/PriceText.h"
#include "text/ActionError.h"

namespace {

constexpr std::string_view kEuro = "EUR";

bool IsCurrencyCode(std::string_view code) {
  return code.size() == 3 &&
         std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalpha(c); });
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The day's euro rate of `currency` as published, the euro's own being "1"; none when absent.
std::optional<std::string> EuroRate(const TReferenceDay& day, const std::string& currency) {
  if (currency == kEuro) return "1";
  const auto it = day.rates.find(currency);
  if (it == day.rates.end()) return std::nullopt;
  return it->second;
}

double RateValue(const std::string& text) {
  const double value = ParsePrice(text);
  // ParsePrice lets zero and negative numbers through; refusing them here keeps the division in
  // PairFixings defined.
  if (!(value > 0)) throw EActionError("'" + text + "' is not a valid floating point value");
  return value;
}

}  // namespace

int TCurrencyPair::Decimals() const { return base == "JPY" || quote == "JPY" ? 3 : 5; }

TCurrencyPair PairOfBox(std::string_view text) {
  if (text.empty() || text == "All") return {"EUR", "USD"};
  const std::size_t slash = text.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view base = text.substr(0, slash);
    const std::string_view quote = text.substr(slash + 1);
    // Compared in upper case, so "eur/EUR" is refused too. The text is split at its first slash:
    // in "USD/JPY/EUR" the quote part is "JPY/EUR", which fails the three-letter test.
    if (IsCurrencyCode(base) && IsCurrencyCode(quote) && Upper(base) != Upper(quote)) {
      return {Upper(base), Upper(quote)};
    }
  }
  throw EActionError("'" + std::string(text) + "' is not a currency pair");
}

std::vector<TFixing> PairFixings(const TReferenceHistory& days, const TCurrencyPair& pair) {
  // Crosses are written with a point, as the central bank writes its rates.
  const TSeparators plain{".", ""};
  std::vector<TFixing> fixings;
  fixings.reserve(days.size());
  for (const TReferenceDay& day : days) {
    const std::optional<std::string> base = EuroRate(day, pair.base);
    const std::optional<std::string> quote = EuroRate(day, pair.quote);
    // Left out before a number is parsed, so a malformed rate on such a day raises no error.
    if (!base || !quote) continue;
    TFixing fixing{day.date, *quote, 0};
    if (pair.base != kEuro) {
      // With the euro as quote the numerator is 1: a USD rate of 1.0921 gives USD/EUR "0.91567".
      const long double cross = static_cast<long double>(RateValue(*quote)) / RateValue(*base);
      fixing.rate = FormatGrouped(cross, pair.Decimals(), plain);
    }
    // Read back from the text, so number and shown rate agree after rounding. A cross so small
    // that it rounds to zero throws here.
    fixing.value = RateValue(fixing.rate);
    fixings.push_back(std::move(fixing));
  }
  if (fixings.empty()) throw EActionError("The reference rates hold no " + pair.Name() + " rate");
  if (fixings.size() < 2) {
    throw EActionError("The reference rates hold fewer than two " + pair.Name() + " fixings");
  }
  // The document lists its days newest first; the dates themselves say the order.
  std::ranges::stable_sort(fixings, {}, &TFixing::date);
  // At least two fixings reach the caller, so taking the last one and its predecessor needs no
  // further check.
  return fixings;
}
