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

long double RateValue(const std::string& text) {
  const double value = ParsePrice(text);
  if (!(value > 0)) throw EActionError("'" + text + "' is not a valid rate");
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
    if (IsCurrencyCode(base) && IsCurrencyCode(quote) && Upper(base) != Upper(quote)) {
      return {Upper(base), Upper(quote)};
    }
  }
  throw EActionError("'" + std::string(text) + "' is not a currency pair");
}

std::vector<TPairFixing> PairHistory(const TReferenceHistory& days, const TCurrencyPair& pair) {
  // Crosses are written with a point, as the central bank writes its rates.
  const TSeparators plain{".", ""};
  std::vector<TPairFixing> history;
  history.reserve(days.size());
  for (auto day = days.rbegin(); day != days.rend(); ++day) {
    const std::optional<std::string> base = EuroRate(*day, pair.base);
    const std::optional<std::string> quote = EuroRate(*day, pair.quote);
    if (!base || !quote) continue;
    TPairFixing fixing{day->date, *quote, 0};
    if (pair.base != kEuro) {
      fixing.rate = FormatGrouped(RateValue(*quote) / RateValue(*base), pair.Decimals(), plain);
    }
    fixing.value = RateValue(fixing.rate);
    history.push_back(std::move(fixing));
  }
  return history;
}
