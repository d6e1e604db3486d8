#include "market/MeasuredRisk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// `count` fixings of 1.0 followed by one of 1.1: nineteen returns of 0 and one of ln 1.1 = x.
// Their mean is x / 20, the squares around it sum to 0.95 x², and divided by 19 that is
// 0.05 x²: the volatility is x √0.05 = 0.0953102 × 0.2236068 = 0.0213120.
std::vector<long double> FlatThenAJump(int count) {
  std::vector<long double> rates(static_cast<std::size_t>(count), 1.0L);
  rates.push_back(1.1L);
  return rates;
}

// 1, 2, 1, 2, ...: twenty returns of ±ln 2 around a mean of 0, so the volatility is
// ln 2 × √(20 / 19) = 0.6931472 × 1.0259784 = 0.7111540.
std::vector<long double> Alternating(int count) {
  std::vector<long double> rates;
  for (int i = 0; i < count; ++i) rates.push_back(i % 2 == 0 ? 1.0L : 2.0L);
  return rates;
}

}  // namespace

TEST(MeasuredVolatility, MatchesTheFigureWorkedByHand) {
  const struct {
    const char* name;
    std::vector<long double> rates;
    std::optional<long double> volatility;
  } cases[] = {
      {"one jump in a flat series", FlatThenAJump(20), 0.0213120L},
      {"alternating between two levels", Alternating(21), 0.7111540L},
      {"no movement", std::vector<long double>(30, 1.25L), 0.0L},
      {"twenty fixings are nineteen returns", FlatThenAJump(19), std::nullopt},
      {"no fixing at all", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<long double> got = MeasuredVolatility(c.rates);
    ASSERT_EQ(got.has_value(), c.volatility.has_value());
    if (got) {
      EXPECT_NEAR(static_cast<double>(*got), static_cast<double>(*c.volatility), 5e-8);
    }
  }
}

TEST(MeasuredRisk, WritesTwoLabelledRowsInTheReportsColumns) {
  const struct {
    const char* name;
    std::optional<long double> volatility;
    const char* percent;
    const char* dollars;
  } cases[] = {
      // 2.33 × 100 000 × 1.1 × 0.0213120 = 5 462.27
      {"measured", MeasuredVolatility(FlatThenAJump(20)), "2.1312%", "$5,462"},
      {"too short", MeasuredVolatility(FlatThenAJump(19)), "not enough history",
       "not enough history"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TGrid grid;
    WriteMeasuredRisk(grid, 11, c.volatility, 1.1L, {".", ","});
    EXPECT_EQ(grid.Cells(5, 11), "Measured daily volatility:");
    EXPECT_EQ(grid.Cells(6, 11), c.percent);
    EXPECT_EQ(grid.Cells(5, 12), "VaR 1 day (measured):");
    EXPECT_EQ(grid.Cells(6, 12), c.dollars);
  }
}

TEST(MeasuredRisk, UsesTheLocalesSeparators) {
  TGrid grid;
  WriteMeasuredRisk(grid, 0, MeasuredVolatility(FlatThenAJump(20)), 1.1L, {",", "\u00a0"});
  EXPECT_EQ(grid.Cells(6, 0), "2,1312%");
  EXPECT_EQ(grid.Cells(6, 1), "$5\u00a0462");
}
