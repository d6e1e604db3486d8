/*
 * Checks how currency pairs are read from a history of daily rates quoted against the euro. One
 * group runs a shared history through PairFixings, which returns oldest first although its input
 * is newest first, and skips each day that lacks a currency of the pair. Another feeds it
 * histories it must refuse, and the last two cover PairOfBox, which turns box text into a pair and
 * its number of decimals.
 */
#include "market/PairHistory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/CaseName.h"
#include "text/ActionError.h"

using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace {

// Newest first, as the document orders its days. The newest has no yen and no franc; the
// third has no pound and rates whose crosses end in a 5 just behind the last decimal; the
// oldest has no dollar.
const TReferenceHistory kDays = {
    {"2025-03-05", {{"USD", "1.0950"}, {"GBP", "0.8600"}}},
    {"2025-03-04", {{"USD", "1.0921"}, {"JPY", "161.93"}, {"GBP", "0.8578"}, {"CHF", "0.9415"}}},
    {"2025-03-03", {{"USD", "2"}, {"JPY", "300.001"}, {"CHF", "1.00001"}}},
    {"2025-03-02", {{"JPY", "160.00"}, {"GBP", "0.85"}, {"CHF", "0.95"}}},
};

using Rates = std::vector<std::pair<std::string, std::string>>;  // date, rate

struct CrossCase {
  std::string name;
  TCurrencyPair pair;
  Rates expected;  // oldest first
};

// The fixture holds no state, since kDays is constant; each CrossCase becomes a test of its own,
// named through CaseName.
class Crosses : public ::testing::TestWithParam<CrossCase> {};

TEST_P(Crosses, AreTakenFromTwoFixingsOfOneDay) {
  const CrossCase& c = GetParam();
  Rates got;
  for (const TFixing& f : PairFixings(kDays, c.pair)) {
    got.emplace_back(f.date, f.rate);
    // The number must agree with the rounded text, not with the raw quotient: 300.001 / 2 is
    // 150.0005, but the fixing reads 150.001 and its value must too.
    EXPECT_DOUBLE_EQ(f.value, std::stod(f.rate)) << f.date;
  }
  EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    PairFixings, Crosses,
    ::testing::Values(
        CrossCase{"EUR/USD is the fixing as published",
                  {"EUR", "USD"},
                  {{"2025-03-03", "2"}, {"2025-03-04", "1.0921"}, {"2025-03-05", "1.0950"}}},
        CrossCase{"USD/JPY in 3 decimals, half away from zero",
                  {"USD", "JPY"},
                  {{"2025-03-03", "150.001"}, {"2025-03-04", "148.274"}}},
        CrossCase{"GBP/USD in 5 decimals, the day without pound left out",
                  {"GBP", "USD"},
                  {{"2025-03-04", "1.27314"}, {"2025-03-05", "1.27326"}}},
        CrossCase{"USD/CHF in 5 decimals, trailing zero kept",
                  {"USD", "CHF"},
                  {{"2025-03-03", "0.50001"}, {"2025-03-04", "0.86210"}}},
        CrossCase{"CHF/EUR is the inverse of the fixing",
                  {"CHF", "EUR"},
                  {{"2025-03-02", "1.05263"}, {"2025-03-03", "0.99999"},
                   {"2025-03-04", "1.06213"}}}),
    CaseName<CrossCase>);

// The last two cases have a single day, which would also be too few fixings, yet the message about
// the bad rate is expected: rates are checked before the fixings are counted. Zero is refused like
// text that is no number.
TEST(PairFixings, AHistoryWithoutTwoFixingsOfThePairEndsWithAClearMessage) {
  const struct {
    const char* name;
    TReferenceHistory days;
    const char* message;
  } cases[] = {
      {"no day", {}, "The reference rates hold no USD/JPY rate"},
      {"never both currencies on one day",
       {{"2025-03-04", {{"USD", "1.0921"}}}, {"2025-03-03", {{"JPY", "161.93"}}}},
       "The reference rates hold no USD/JPY rate"},
      {"one day with both",
       {{"2025-03-04", {{"USD", "1.0921"}, {"JPY", "161.93"}}}, {"2025-03-03", {{"JPY", "160"}}}},
       "The reference rates hold fewer than two USD/JPY fixings"},
      {"a rate that is no number",
       {{"2025-03-04", {{"USD", "n/a"}, {"JPY", "161.93"}}}},
       "'n/a' is not a valid floating point value"},
      {"a rate of zero",
       {{"2025-03-04", {{"USD", "1.0921"}, {"JPY", "0"}}}},
       "'0' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT([&] { PairFixings(c.days, {"USD", "JPY"}); },
                ThrowsMessage<EActionError>(StrEq(c.message)));
  }
}

// "All" and an empty text fall back to EUR/USD, and lower case is raised. JPY/CHF shows that the
// yen brings 3 decimals on either side of the slash.
TEST(PairOfBox, NamesThePairOfTheBoxText) {
  const struct {
    const char* text;
    const char* pair;
    int decimals;
  } cases[] = {
      {"EUR/USD", "EUR/USD", 5}, {"USD/JPY", "USD/JPY", 3}, {"GBP/USD", "GBP/USD", 5},
      {"USD/CHF", "USD/CHF", 5}, {"All", "EUR/USD", 5},     {"", "EUR/USD", 5},
      {"eur/gbp", "EUR/GBP", 5}, {"JPY/CHF", "JPY/CHF", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TCurrencyPair pair = PairOfBox(c.text);
    EXPECT_EQ(pair.Name(), c.pair);
    EXPECT_EQ(pair.Decimals(), c.decimals);
  }
}

TEST(PairOfBox, RefusesATextThatIsNoPair) {
  // "all" is refused because only the exact spelling "All" has the fallback; the message quotes
  // the text as given, not in upper case.
  for (const char* text : {"EURUSD", "EUR/US", "EUR/EUR", "E1R/USD", "all"}) {
    SCOPED_TRACE(text);
    EXPECT_THAT([&] { PairOfBox(text); },
                ThrowsMessage<EActionError>(StrEq(std::string("'") + text +
                                                  "' is not a currency pair")));
  }
}

}  // namespace
