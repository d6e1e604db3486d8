/*
 * Fills a TGrid directly, without a window, to check where headers and records land. Row 0 takes
 * the headers, and a record goes to the row its caller names, which also sets the row count.
 */
#include "market/IndicatorsGrid.h"

#include <gtest/gtest.h>

#include <string>

TEST(IndicatorsGrid, HeadersFillTheFirstEightColumnsOfRowZero) {
  TGrid grid;
  WriteIndicatorHeaders(grid);
  const char* headers[] = {"Date Time*", "Location", "Indicator", "Period",
                           "Previous",   "Forecast", "Actual",    "Unit"};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(grid.Cells(c, 0), headers[c]) << c;
  for (int c = 8; c < grid.ColCount(); ++c) EXPECT_EQ(grid.Cells(c, 0), "") << c;
}

TEST(IndicatorsGrid, EachRecordTakesTheNextRowAndSetsTheRowCount) {
  TGrid grid;
  ASSERT_EQ(grid.RowCount(), 50);
  WriteIndicatorRow(grid, 1, "2006.10.10 12:30|**|US|**|CPI|**|Sep|**|0.2|**|0.1|**|0.3|**|%|**|");
  // Writing row 1 shrinks the grid from its initial 50 rows to 2: the header row and this record.
  EXPECT_EQ(grid.RowCount(), 2);
  WriteIndicatorRow(grid, 2, "no separator");
  WriteIndicatorRow(grid, 3, "x|**|**|y|**|");
  EXPECT_EQ(grid.RowCount(), 4);

  EXPECT_EQ(grid.Cells(0, 1), "2006.10.10 12:30");
  EXPECT_EQ(grid.Cells(2, 1), "CPI");
  EXPECT_EQ(grid.Cells(7, 1), "%");
  // A record without a separator has no fields, yet it still takes up its row.
  for (int c = 0; c < grid.ColCount(); ++c) EXPECT_EQ(grid.Cells(c, 2), "") << c;
  EXPECT_EQ(grid.Cells(0, 3), "x");
  EXPECT_EQ(grid.Cells(1, 3), "");
  EXPECT_EQ(grid.Cells(2, 3), "y");
}

TEST(IndicatorsGrid, FieldsBeyondTheLastColumnAreNotShown) {
  TGrid grid;
  std::string record;
  for (int i = 0; i < 25; ++i) record += "f" + std::to_string(i) + "|**|";
  WriteIndicatorRow(grid, 1, record);
  EXPECT_EQ(grid.Cells(0, 1), "f0");
  // Column 19 is the last, so f20 to f24 have no cell to go to.
  EXPECT_EQ(grid.Cells(19, 1), "f19");
  EXPECT_EQ(grid.RowCount(), 2);
}
