/*
 * Exports a TStringGrid to CSV and compares the bytes of the file with the cells on screen. The
 * fixture fills and shows a small grid, and SaveDialogAnswer stands in for the user by answering
 * the save dialog with a path in the temporary folder. The export follows what the user sees, so
 * moved columns and sorted rows are checked through ShownRows(), whose row 0 is the header.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QTest>
#include <string>

#include "market/StringGrid.h"
#include "tests/support/SaveDialogAnswer.h"
#include "tests/support/TempDir.h"

using ::testing::Contains;

namespace {

// A small table with a report beside it, one cell of each kind that CSV must quote.
TGrid Cells() {
  TGrid grid;
  grid.SetRowCount(4);
  const char* rows[][7] = {
      {"Date", "EUR/USD", "Change", "Change %", "", "", ""},
      {"2025-03-03", "1.0800", "", "", "", "Trade Range for:", "2025-03-04"},
      {"2025-03-04", "1.0921", "0.0121", "1.12", "", "5 Day H", "1,0961"},
      {"", "", "", "", "", "a \"quoted\"\nnote", ""},
  };
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 7; ++c) grid.SetCells(c, r, rows[r][c]);
  }
  return grid;
}

// A comma, a quote or a line break puts a cell in quotes, and quotes inside it are doubled. Rows
// end in CR LF, but the bare LF inside the note stays as it is. Each row keeps its six commas,
// even where the last cells are empty.
const std::string kCsv =
    "Date,EUR/USD,Change,Change %,,,\r\n"
    "2025-03-03,1.0800,,,,Trade Range for:,2025-03-04\r\n"
    "2025-03-04,1.0921,0.0121,1.12,,5 Day H,\"1,0961\"\r\n"
    ",,,,,\"a \"\"quoted\"\"\nnote\",\r\n";

class GridExport : public ::testing::Test {
 protected:
  GridExport() {
    grid.Show(Cells());
    grid.resize(600, 200);
    grid.show();
    grid.setFocus();
  }

  TempDir dir;
  TStringGrid grid;
};

}  // namespace

TEST_F(GridExport, SavesTheShownCellsAsCsvByKeyAndByMenu) {
  const std::string path = dir.File("rates.csv").string();
  const struct {
    const char* name;
    void (*save)(TStringGrid&);
  } ways[] = {
      {"Ctrl+S", [](TStringGrid& g) { QTest::keyClick(&g, Qt::Key_S, Qt::ControlModifier); }},
      {"the context menu", [](TStringGrid& g) { g.findChild<QAction*>("SaveCsvAction")->trigger(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    SaveDialogAnswer answer(path);
    way.save(grid);
    ASSERT_EQ(answer.asked.size(), 1u);
    EXPECT_EQ(answer.asked[0].caption, "Save as CSV…");
    EXPECT_EQ(ReadFileBytes(path), kCsv);
    // Without this the second way could pass on the file the first one left.
    std::filesystem::remove(path);
  }
  EXPECT_THAT(grid.actions(), Contains(grid.findChild<QAction*>("SaveCsvAction")));
  EXPECT_EQ(grid.findChild<QAction*>("SaveCsvAction")->text(), "Save as CSV…");
}

TEST_F(GridExport, FollowsTheColumnsAsTheUserMovedThem) {
  // Takes visual positions: the second column moves to the front.
  grid.horizontalHeader()->moveSection(1, 0);
  const auto shown = grid.ShownRows();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0][0], "EUR/USD");
  EXPECT_EQ(shown[0][1], "Date");
  EXPECT_EQ(shown[2][0], "1.0921");
}

TEST_F(GridExport, FollowsTheRowsAsTheUserSortedThem) {
  // Here true puts the later date first; the header row stays on top.
  grid.SortBy(0, true);
  const auto shown = grid.ShownRows();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[1][0], "2025-03-04");
  EXPECT_EQ(shown[2][0], "2025-03-03");
}

TEST_F(GridExport, AnEmptyGridSavesAnEmptyFile) {
  // A new TGrid already has rows, but without any text they must not become blank lines in the
  // file.
  grid.Show(TGrid());
  const std::string path = dir.File("empty.csv").string();
  SaveDialogAnswer answer(path);
  grid.SaveAsCsv();
  EXPECT_EQ(ReadFileBytes(path), "");
}
