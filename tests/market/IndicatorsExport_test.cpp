/*
 * Checks how WriteExportIndicators lays calendar events out in a TGrid: a header row, then one row
 * for each event that has a forecast or a previous figure. Events without either are left out.
 * Dates lose their leading zeros and 12-hour times become 24-hour ones.
 */
#include "market/IndicatorsExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

std::vector<std::string> Row(const TGrid& grid, int row) {
  std::vector<std::string> cells;
  // Reads ten cells for nine headers, so that anything left in the column behind them shows up.
  for (int c = 0; c < 10; ++c) cells.push_back(grid.Cells(c, row));
  return cells;
}

TExportEvent Event(std::string date, std::string time, std::string country, std::string title,
                   std::string impact, std::string forecast, std::string previous) {
  // The struct's order differs from the parameters': title and country come before date and time.
  return {std::move(title),  std::move(country),  std::move(date),     std::move(time),
          std::move(impact), std::move(forecast), std::move(previous), {}};
}

}  // namespace

TEST(WriteExportIndicators, OneRowPerEventWithAFigureUnderNineHeaders) {
  TGrid grid;
  // Lies in a row that the new events fill but in a column they do not, so only clearing the old
  // cells removes it.
  grid.SetCells(9, 3, "earlier");
  WriteExportIndicators(
      grid, {Event("06-01-2027", "2:00pm", "USD", "ISM Manufacturing PMI", "High", "49.8", "49.2"),
             Event("05-31-2027", "All Day", "GBP", "Bank Holiday", "Holiday", "", ""),
             Event("06-02-2027", "12:05am", "GBP", "BRC Shop Price Index y/y", "Low", "", "0.6%"),
             Event("06-03-2027", "Tentative", "JPY", "10-y Bond Auction", "Low", "1.1%", ""),
             Event("06-04-2027", "", "All", "G7 Meetings", "Medium", "", "x")});
  // The header and four of the five events: the holiday has no figure, while the "x" of the last
  // event counts as one.
  EXPECT_EQ(grid.RowCount(), 5);
  EXPECT_THAT(Row(grid, 0), ElementsAre("Date Time*", "Location", "Indicator", "Period", "Previous",
                                        "Forecast", "Actual", "Unit", "Impact", ""));
  EXPECT_THAT(Row(grid, 1), ElementsAre("6/1/2027 14:00", "USD", "ISM Manufacturing PMI", "",
                                        "49.2", "49.8", "", "", "High", ""));
  EXPECT_THAT(Row(grid, 2), ElementsAre("6/2/2027 00:05", "GBP", "BRC Shop Price Index y/y", "",
                                        "0.6%", "", "", "", "Low", ""));
  EXPECT_THAT(Row(grid, 3), ElementsAre("6/3/2027 Tentative", "JPY", "10-y Bond Auction", "", "",
                                        "1.1%", "", "", "Low", ""));
  EXPECT_EQ(grid.Cells(0, 4), "6/4/2027") << "no time, no blank after the date";
}

TEST(WriteExportIndicators, AWeekWithoutFiguresWritesTheHeadersAndKeepsTheRowCount) {
  TGrid grid;
  WriteExportIndicators(grid,
                        {Event("05-31-2027", "All Day", "USD", "Bank Holiday", "Holiday", "", "")});
  // With no event to write, the row count is not cut down to the header alone.
  EXPECT_EQ(grid.RowCount(), TGrid::kStartRowCount);
  EXPECT_EQ(grid.Cells(8, 0), "Impact");
  EXPECT_EQ(grid.Cells(0, 1), "");
}
