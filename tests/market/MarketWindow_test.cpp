/*
 * Drives the market tab of the real form as a user would, with clicks, keys and drags, against a
 * loopback server that plays the former data sources. A load goes from the button through a
 * download and a parse into StringGrid1Cells and from there to the StringGrid1 widget; the tests
 * compare these two as well as the error boxes, the status line and the files left in the folder.
 * Both loads write to the same grid, so many tests run one after the other to find leftovers. Rows
 * count from the header in Shown() and in the cells, but from the first data row in the widget.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/TForm1.h"
#include "market/LocaleSeparators.h"
#include "market/NumberFormat.h"
#include "market/StringGrid.h"
#include "tests/app/ErrorBoxRecorder.h"
#include "tests/app/FormerSources.h"
#include "tests/support/EncodedText.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NoMinIntervals.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToolTip.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

constexpr const char* kIndicatorsPath = "/en/Services/Forex.FC.aspx";
constexpr const char* kRatesPath = "/forex-tools/rate-history-tools/default.aspx";
constexpr const char* kRatesFootnote =
    "* Ranges are based on volatility, VaR is calculation on 99% reliability.";
constexpr const char* kIndicatorsFootnote = "* Times are listed GTM.";

// Fields are parted by "|**|". The second record has a ninth field, which the grid must not show.
// In the third, two separators share a bar, and that leaves the field between them empty: "x" goes
// to column 0, nothing to column 1 and "y" to column 2.
const std::string kIndicators =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<Indicators>\r\n"
    "<I>2006.10.10 12:30|**|US|**|CPI|**|Sep|**|0.2|**|0.1|**|0.3|**|%|**|</I>\r\n"
    "<I>2006.10.10 14:00|**|EU|**|GDP|**|Q3|**|1.1|**|1.0|**|1.2|**|%|**|not shown</I>\r\n"
    "<I>x|**|**|y|**|</I>\r\n"
    "</Indicators>\r\n";

// A rate-history page whose table has a header and then the given rows.
std::string RatePageOf(const std::vector<std::string>& rows, bool withEnd = true) {
  std::string page =
      "<html><head><title>Rate history</title></head><body>\r\n"
      "<p>EUR/USD, ten days</p>\r\n"
      "  <table class=\"mycssTable1\" id=\"tabla\" width=\"450px\" border=\"0px\" >\r\n"
      "<tr><td>Date</td><td>Open</td><td>High</td><td>Low</td><td>Close</td></tr>\r\n";
  for (const std::string& row : rows) page += row + "\r\n";
  page += "</table>\r\n";
  // The opening tag of the second table is what marks the end of the rates. Without it the load
  // fails, even though the first table is properly closed.
  if (withEnd)
    page += "\t<table class=\"mycssTable1\" id=\"tabla2\" width=\"450px\" border=\"0px\">\r\n";
  page += "<tr><td>after the table</td></tr></table></body></html>\r\n";
  return page;
}

// The row of day `d`: its date, then four prices.
std::string DayRow(int d, const std::vector<std::string>& prices) {
  // The day has no leading zero, so "2006.10.9" sorts behind "2006.10.10" as text; the sorting
  // test relies on that.
  std::string row = "<tr><td>2006.10." + std::to_string(d) + "</td>";
  for (const std::string& price : prices) row += "<td>" + price + "</td>";
  return row + "</tr>";
}

// A rate-history page whose table has a header and `days` rows; the worked
// example's prices stand in the last row but one. `priceText` replaces its
// first price when given.
std::string RatePage(int days, bool withEnd = true, const std::string& priceText = "1.2000") {
  std::vector<std::string> rows;
  for (int d = 1; d <= days; ++d) {
    // For ten days this is day 9. The report takes its prices from this row and its date from the
    // last one, so equal prices in the other rows make a slip by one row visible.
    const bool example = d == days - 1;
    rows.push_back(example ? DayRow(d, {priceText, "1.2100", "1.1900", "1.2050"})
                           : DayRow(d, {"1.3000", "1.3000", "1.3000", "1.3000"}));
  }
  return RatePageOf(rows, withEnd);
}

// The form comes last among the members because its constructor takes the server's address, the
// folder and the interval settings. It is therefore destroyed before them. Both sources answer
// properly from the start, and a test that needs a bad answer replaces one with Serve().
class MarketWindow : public ::testing::Test {
 protected:
  MarketWindow() : form(FormerSourcesAt(server.Base()), dir.Folder(), intervals.Settings()) {
    server.Serve(kIndicatorsPath, kIndicators, 200, "text/xml");
    server.Serve(kRatesPath, RatePage(10));
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    form.show();
  }

  // Clicks as the user does; the top-level handler records what ends it.
  void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor is set back";
  }
  void LoadRates() { Click(form.Button4); }
  void LoadIndicators() { Click(form.Button11); }

  std::string Shown(int col, int row) const {
    return form.StringGrid1->ShownText(col, row).toStdString();
  }
  // Every cell on screen, row 0 from the header.
  std::vector<std::string> Screen() const {
    std::vector<std::string> cells;
    // The widget does not count the header among its rows, hence the bound of rowCount()
    // inclusive.
    for (int r = 0; r <= form.StringGrid1->rowCount(); ++r) {
      for (int c = 0; c < form.StringGrid1->columnCount(); ++c) cells.push_back(Shown(c, r));
    }
    return cells;
  }
  void ExpectScreenShowsTheCells() const {
    // The widget has one row fewer than the cells because row 0 is its header. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    ASSERT_EQ(form.StringGrid1->rowCount() + 1, form.StringGrid1Cells.RowCount());
    for (int r = 0; r < form.StringGrid1Cells.RowCount(); ++r) {
      for (int c = 0; c < TGrid::kColCount; ++c) {
        EXPECT_EQ(Shown(c, r), form.StringGrid1Cells.Cells(c, r)) << c << ", " << r;
      }
    }
  }
  std::string Status() const { return form.StatusBar1->currentMessage().toStdString(); }

  LoopbackServer server;
  TempDir dir;
  ErrorBoxRecorder errors;
  NoMinIntervals intervals;
  TForm1 form;
};

}  // namespace

TEST_F(MarketWindow, GridStartsWithFiftyEmptyRowsUnderAnEmptyHeader) {
  EXPECT_EQ(form.StringGrid1->columnCount(), 20);
  // 49 rows and the header make the fifty.
  EXPECT_EQ(form.StringGrid1->rowCount(), 49);
  EXPECT_EQ(form.StringGrid1->columnWidth(0), 65);
  EXPECT_EQ(form.StringGrid1->rowHeight(0), 15);
  ExpectScreenShowsTheCells();
  EXPECT_EQ(Shown(0, 0), "");
}

TEST_F(MarketWindow, RatesShowTheTableAndTheReportBlock) {
  LoadRates();
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_THAT(server.Requests(),
              ElementsAre("/forex-tools/rate-history-tools/default.aspx?dias=10&divisas=EURUSD"));
  // The header, ten days and an empty row at the end.
  ASSERT_EQ(form.StringGrid1Cells.RowCount(), 12);
  ExpectScreenShowsTheCells();
  const TSeparators locale = SystemSeparators();
  EXPECT_EQ(Shown(0, 0), "Date");
  EXPECT_EQ(Shown(4, 0), "Close");
  EXPECT_EQ(Shown(0, 10), "2006.10.10");
  EXPECT_EQ(Shown(0, 11), "");
  EXPECT_EQ(Shown(5, 1), "Value at Risk");
  // The report stands beside the table in columns 5 and 6, labels to the left and figures to the
  // right.
  EXPECT_EQ(Shown(6, 2), "$" + FormatGrouped(1199.05L, 0, locale));
  // Amounts are formatted without decimals, so 2681.17 shows as whole dollars.
  EXPECT_EQ(Shown(6, 3), "$" + FormatGrouped(2681.17L, 0, locale));
  EXPECT_EQ(Shown(5, 5), "Trade Range for:");
  EXPECT_EQ(Shown(6, 5), "2006.10.10");
  EXPECT_EQ(Shown(6, 6), FormatGrouped(1.2128L, 4, locale));
  EXPECT_EQ(Shown(6, 10), FormatGrouped(1.1897L, 4, locale));
  EXPECT_EQ(Status(), kRatesFootnote);
  EXPECT_TRUE(dir.Exists("data.html"));
  // 68 is the length of the table's opening tag with its CR LF. The page indents that tag by two
  // blanks, so the cut-out copy starts exactly at the '<'.
  EXPECT_EQ(dir.Read("localData.html").substr(0, 68),
            "<table class=\"mycssTable1\" id=\"tabla\" width=\"450px\" border=\"0px\" >\r\n");
}

// Another pair in the box must change neither the request nor the report, so the figures are those
// of the EUR/USD test.
TEST_F(MarketWindow, TheRatePageStaysEurUsdWhateverThePairBoxSays) {
  form.ComboBox3->setCurrentText("USD/JPY");
  LoadRates();
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_EQ(Shown(1, 0), "Open");
  EXPECT_EQ(Shown(6, 5), "2006.10.10");
  EXPECT_EQ(Shown(6, 6), FormatGrouped(1.2128L, 4, SystemSeparators()));
  EXPECT_EQ(Status(), kRatesFootnote);
}

TEST_F(MarketWindow, IndicatorsThenRatesEachClearWhatTheOtherWrote) {
  LoadIndicators();
  EXPECT_THAT(errors.Messages(), IsEmpty());
  // The header and one row for each of the three records.
  ASSERT_EQ(form.StringGrid1Cells.RowCount(), 4);
  ExpectScreenShowsTheCells();
  EXPECT_EQ(Shown(0, 0), "Date Time*");
  EXPECT_EQ(Shown(7, 0), "Unit");
  EXPECT_EQ(Shown(2, 1), "CPI");
  EXPECT_EQ(Shown(7, 2), "%");
  // The ninth field of the second record is dropped, not put in the column behind "Unit".
  EXPECT_EQ(Shown(8, 2), "");
  EXPECT_EQ(Shown(1, 3), "");
  EXPECT_EQ(Shown(2, 3), "y");
  EXPECT_EQ(Status(), kIndicatorsFootnote);
  // A successful load removes its working file; the test with the broken feed shows that a failed
  // one keeps it.
  EXPECT_FALSE(dir.Exists("local.xml"));

  LoadRates();
  EXPECT_THAT(errors.Messages(), IsEmpty());
  ASSERT_EQ(form.StringGrid1Cells.RowCount(), 12);
  ExpectScreenShowsTheCells();
  EXPECT_EQ(Shown(0, 0), "Date");
  // The indicators reach column 7 and the rates with their report only column 6, so "Unit" and its
  // values have to be cleared, not merely overwritten.
  EXPECT_EQ(Shown(7, 0), "");
  EXPECT_EQ(Shown(7, 1), "");
  EXPECT_EQ(Shown(2, 1), "1.3000");
  EXPECT_EQ(Status(), kRatesFootnote);

  LoadIndicators();
  EXPECT_THAT(errors.Messages(), IsEmpty());
  ASSERT_EQ(form.StringGrid1Cells.RowCount(), 4);
  ExpectScreenShowsTheCells();
  EXPECT_EQ(Shown(0, 0), "Date Time*");
  EXPECT_EQ(Shown(5, 1), "0.1");
  // In row 3 the rates had a price in column 4 and a report figure in column 6. The short third
  // record writes to neither, so these cells are blank only if the load cleared them.
  EXPECT_EQ(Shown(6, 3), "");
  EXPECT_EQ(Shown(4, 3), "");
  EXPECT_EQ(Status(), kIndicatorsFootnote);
}

TEST_F(MarketWindow, AFailedDownloadLeavesTheGridAsItWas) {
  const struct {
    const char* name;
    const char* failing;
    bool ratesFirst;
  } cases[] = {{"rates fail over the indicators", kRatesPath, false},
               {"indicators fail over the rates", kIndicatorsPath, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Served anew in each round, because the round before has turned one of the two answers into a
    // 404.
    server.Serve(kIndicatorsPath, kIndicators, 200, "text/xml");
    server.Serve(kRatesPath, RatePage(10));
    // The load that will not fail goes first, so there is a grid and a status line to preserve.
    c.ratesFirst ? LoadRates() : LoadIndicators();
    const std::vector<std::string> before = Screen();
    const std::string status = Status();
    server.Serve(c.failing, "gone", 404);
    // Without a kept copy, which would stand in for the failed answer.
    std::filesystem::remove_all(dir.File("sources"));
    errors.shown.clear();

    c.ratesFirst ? LoadIndicators() : LoadRates();

    // Built by the form's own address functions, so the expected message holds the query as well,
    // whatever port the server got.
    const std::string url =
        c.ratesFirst ? IndicatorsUrl(form.Endpoints()) : RateHistoryUrl(form.Endpoints());
    EXPECT_THAT(errors.Messages(), ElementsAre("The server answered 404 Not Found for " + url + "."));
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(Status(), status);
  }
}

// A load can fail at two stages. A page without the end of the table fails before the grid is
// touched, so the indicators stay. The other pages have a table that can be shown, so it replaces
// the indicators, and the error comes from the report. Eight days and the header are nine rows,
// one short of the ten the report needs.
TEST_F(MarketWindow, RateErrorsAfterTheDownloadEndWithTheirMessage) {
  const struct {
    const char* name;
    std::string page;
    const char* message;
    bool tableShown;
  } cases[] = {
      {"no end of the table", RatePage(10, false),
       "The rate history page has no end of the rate table.", false},
      {"a table too short for the report", RatePage(8),
       "The rate table is too short for the report (9 of the 10 rows it needs)", true},
      {"a price that is no number", RatePage(10, true, "1,2000"),
       "'1,2000' is not a valid floating point value.", true},
      {"a blank price cell", RatePage(10, true, ""), "'' is not a valid floating point value.",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.Serve(kIndicatorsPath, kIndicators, 200, "text/xml");
    // Puts text in columns 5 and 6, where the report would go, so the blank checks below can fail.
    LoadIndicators();
    const std::vector<std::string> indicators = Screen();
    server.Serve(kRatesPath, c.page);
    errors.shown.clear();

    LoadRates();

    EXPECT_THAT(errors.Messages(), ElementsAre(c.message));
    ExpectScreenShowsTheCells();
    // The footnote of the rates is set only when the report is done too, so it still belongs to
    // the indicators.
    EXPECT_EQ(Status(), kIndicatorsFootnote);
    if (c.tableShown) {
      EXPECT_EQ(Shown(0, 0), "Date");
      for (int r = 0; r <= form.StringGrid1->rowCount(); ++r) {
        EXPECT_EQ(Shown(5, r), "") << r;
        EXPECT_EQ(Shown(6, r), "") << r;
      }
    } else {
      EXPECT_EQ(Screen(), indicators);
      // Holds only while this case comes first: the folder is shared by the cases, and a page with
      // a complete table can leave the file behind.
      EXPECT_FALSE(dir.Exists("localData.html"));
    }
  }
}

// The headers are written and the old cells cleared before the file is parsed. A feed that cannot
// be parsed therefore leaves an empty table under the new headers, and the footnote, set last, is
// still that of the rates.
TEST_F(MarketWindow, AnIndicatorsFileThatCannotBeLoadedLeavesTheHeadersAndTheFile) {
  LoadRates();
  server.Serve(kIndicatorsPath, "<Indicators><I>a|**|</I", 200, "text/xml");  // ends in a tag

  LoadIndicators();

  // Only the number of messages is checked, not the wording.
  EXPECT_THAT(errors.Messages(), SizeIs(1));
  ExpectScreenShowsTheCells();
  EXPECT_EQ(Shown(0, 0), "Date Time*");
  EXPECT_EQ(Shown(7, 0), "Unit");
  for (int r = 1; r <= form.StringGrid1->rowCount(); ++r) {
    for (int c = 0; c < form.StringGrid1->columnCount(); ++c) EXPECT_EQ(Shown(c, r), "");
  }
  // Kept after a failure, so the text that could not be loaded can be looked at.
  EXPECT_TRUE(dir.Exists("local.xml"));
  EXPECT_EQ(Status(), kRatesFootnote);
}

TEST_F(MarketWindow, EveryRowIsFifteenPixelsHighTheHeaderRowToo) {
  LoadIndicators();
  EXPECT_EQ(form.StringGrid1->horizontalHeader()->height(), 15);
  for (int row = 0; row < form.StringGrid1->rowCount(); ++row) {
    EXPECT_EQ(form.StringGrid1->rowHeight(row), 15) << row;
  }
}

TEST_F(MarketWindow, CopyPutsTheSelectedRowsOnTheClipboard) {
  LoadIndicators();
  TStringGrid& grid = *form.StringGrid1;
  QAction* copy = grid.findChild<QAction*>("CopyAction");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(grid.contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_TRUE(grid.actions().contains(copy));
  const auto click = [&](int row, Qt::KeyboardModifiers keys) {
    // Mouse positions are relative to the viewport, not the grid, and the row is the widget's, so
    // 0 is the first record.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, keys,
                      grid.visualRect(grid.model()->index(row, 1)).center());
  };
  // Eight columns joined by tabs, though the grid has twenty: the copy ends with the last column
  // the table uses.
  const QString first = "2006.10.10 12:30\tUS\tCPI\tSep\t0.2\t0.1\t0.3\t%";
  const QString second = "2006.10.10 14:00\tEU\tGDP\tQ3\t1.1\t1.0\t1.2\t%";
  const struct {
    const char* name;
    std::function<void()> select;
    std::function<void()> copy;
    QString expected;
  } cases[] = {
      {"a block of two rows by Ctrl+C",
       [&] {
         click(0, {});
         click(1, Qt::ShiftModifier);
       },
       [&] { QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier); }, first + "\n" + second},
      {"rows with empty cells keep every cell's place",
       [&] {
         // The last record has text in columns 0 and 2 only, yet its line keeps seven tabs, so
         // that pasted cells line up with those of the row above. Rows are joined by a line feed,
         // with none after the last.
         click(1, {});
         click(2, Qt::ShiftModifier);
       },
       [&] { copy->trigger(); }, second + "\nx\t\ty\t\t\t\t\t"},
      {"one row from the menu", [&] { click(0, {}); }, [&] { copy->trigger(); }, first},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared first, so a copy that does nothing cannot pass on the text of the case before.
    QGuiApplication::clipboard()->clear();
    c.select();
    c.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.expected);
  }
}

TEST_F(MarketWindow, ACutCellShowsItsWholeTextAsATipAndACellThatFitsNone) {
  LoadIndicators();
  EXPECT_EQ(ToolTipOver(*form.StringGrid1, 0, 0), "") << "the load fitted the column";
  form.StringGrid1->setColumnWidth(0, 40);  // as the user narrows it
  // ToolTipOver takes row before column, the other way round from Shown(), and counts rows without
  // the header.
  EXPECT_EQ(ToolTipOver(*form.StringGrid1, 0, 0), "2006.10.10 12:30");
  EXPECT_EQ(ToolTipOver(*form.StringGrid1, 0, 1), "");
  EXPECT_EQ(ToolTipOver(*form.StringGrid1, 2, 1), "") << "an empty cell";
}

TEST_F(MarketWindow, TheUserResizesRowsAndColumnsAndFitsAColumnByItsDivider) {
  LoadIndicators();
  // The drags below use positions on screen, which are settled only once the window is exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  TStringGrid& grid = *form.StringGrid1;
  QHeaderView* header = grid.horizontalHeader();
  EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive);
  EXPECT_TRUE(header->sectionsMovable());

  // The line under a row, dragged as the user does: the header row's is the top edge of
  // the cells below it.
  const auto drag = [&](int y, int by) {
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(30, y));
    QTest::mouseMove(grid.viewport(), QPoint(30, y + by));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(30, y + by));
  };
  drag(grid.rowViewportPosition(0) + grid.rowHeight(0), 10);
  // 15 + 10; the row below keeps its height.
  EXPECT_EQ(grid.rowHeight(0), 25);
  EXPECT_EQ(grid.rowHeight(1), 15);
  EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 0) << "a drag selects nothing";
  drag(0, 5);
  EXPECT_EQ(header->height(), 20);
  EXPECT_EQ(grid.viewport()->geometry().top() - header->geometry().top(), 20)
      << "the cells move down under the taller header row";
  // 20 - 30 would be below zero, so the lower limit decides.
  drag(0, -30);
  EXPECT_EQ(header->height(), 10) << "no row shrinks below 10 pixels";

  // Set back to a width too narrow for the date, so that the double click has something to fit.
  grid.setColumnWidth(0, 65);
  // The last pixel of the first section, which the header treats as the handle of the divider.
  const int divider = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
  QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(divider, header->height() / 2));
  EXPECT_GT(grid.columnWidth(0), 65);
  EXPECT_EQ(ToolTipOver(grid, 0, 0), "") << "the date fits now";
}
// A blank cell must hold its column, or the values to its right would move left under the wrong
// header. The odd row goes on top of the table, away from the last rows the report reads; a blank
// price in the report's own row is an error, as the test of the rate errors shows.
TEST_F(MarketWindow, BlankCellsOfTheRateTableStayInTheirOwnColumns) {
  const struct {
    const char* name;
    std::string row;
    std::vector<std::string> shown;  // columns 0 to 4
  } cases[] = {
      {"blank date",
       "<tr><td></td><td>1.1</td><td>1.2</td><td>1.3</td><td>1.4</td></tr>",
       {"", "1.1", "1.2", "1.3", "1.4"}},
      {"blank price in the middle",
       "<tr><td>2006.9.29</td><td>1.1</td><td></td><td>1.3</td><td>1.4</td></tr>",
       {"2006.9.29", "1.1", "", "1.3", "1.4"}},
      {"blank last price",
       "<tr><td>2006.9.29</td><td>1.1</td><td>1.2</td><td>1.3</td><td> </td></tr>",
       {"2006.9.29", "1.1", "1.2", "1.3", ""}},
      {"two blank cells side by side",
       "<tr><td>2006.9.29</td><td></td><td></td><td>1.3</td><td>1.4</td></tr>",
       {"2006.9.29", "", "", "1.3", "1.4"}},
      {"only blank cells",
       "<tr><td></td><td></td><td></td><td></td><td></td></tr>",
       {"", "", "", "", ""}},
      {"attributes and capitals",
       "<TR CLASS=\"odd\"><TD align=\"left\">2006.9.29</TD><td class=\"p\">1.1</td>"
       "<Td>1.2</Td><TD nowrap></TD><td\tclass=\"p\"><b>1.4</b></td></TR>",
       {"2006.9.29", "1.1", "1.2", "", "1.4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> rows = {c.row};
    for (int d = 1; d <= 10; ++d) {
      rows.push_back(d == 9 ? DayRow(d, {"1.2000", "1.2100", "1.1900", "1.2050"})
                            : DayRow(d, {"1.3000", "1.3000", "1.3000", "1.3000"}));
    }
    server.Serve(kRatesPath, RatePageOf(rows));

    LoadRates();

    EXPECT_THAT(errors.Messages(), IsEmpty());
    // The header, the odd row, ten days and the empty row at the end.
    ASSERT_EQ(form.StringGrid1Cells.RowCount(), 13);
    ExpectScreenShowsTheCells();
    for (int col = 0; col < 5; ++col) EXPECT_EQ(Shown(col, 1), c.shown[col]) << col;
    EXPECT_EQ(Shown(0, 2), "2006.10.1");
    // Day 9 moves down to row 10 because of the extra row on top.
    EXPECT_EQ(Shown(4, 10), "1.2050");
    EXPECT_EQ(Shown(0, 11), "2006.10.10");
    // The report finds its prices by counting from the end, so the extra row leaves its figures
    // unchanged.
    EXPECT_EQ(Shown(6, 9), FormatGrouped(1.2025L, 4, SystemSeparators()));
  }
}

TEST_F(MarketWindow, PagesAndFeedsInIso88592ShowTheirLetters) {
  std::string page = RatePage(10);
  page.replace(page.find("<td>High</td><td>Low</td>"), 26, "<td>Nejvyšší</td><td>Nejnižší</td>");
  // The page names its encoding in its own markup, the feed below in the content type of the
  // answer. Both ways have to lead to the same UTF-8 text in the cells.
  page.insert(page.find("<title>"), "<meta charset=\"iso-8859-2\">");
  server.Serve(kRatesPath, EncodedText(page, "ISO-8859-2"));
  LoadRates();
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_EQ(form.StringGrid1Cells.Cells(2, 0), "Nejvyšší");
  EXPECT_EQ(Shown(3, 0), "Nejnižší");

  server.Serve(kIndicatorsPath,
               EncodedText("<Indicators><I>2006.10.10 09:00|**|CZ|**|Průmyslová výroba, "
                           "šetření|**|</I></Indicators>",
                           "ISO-8859-2"),
               200, "text/xml; charset=ISO-8859-2");
  LoadIndicators();
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_EQ(Shown(2, 1), "Průmyslová výroba, šetření");
  ExpectScreenShowsTheCells();
}

TEST_F(MarketWindow, ALoadFitsEachColumnToItsLongestTextUpToAThirdOfTheView) {
  // Wide enough to go far beyond a third of the view in any usual font, so the upper limit decides
  // the width.
  const std::string longName(300, 'W');
  server.Serve(kIndicatorsPath,
               "<Indicators><I>2006.10.10 12:30|**|US|**|" + longName +
                   "|**|Sep|**|</I><I>2006.10.10 14:00|**|United Kingdom|**|x|**|</I></Indicators>",
               200, "text/xml");
  LoadIndicators();
  ASSERT_THAT(errors.Messages(), IsEmpty());
  TStringGrid& grid = *form.StringGrid1;
  const QFontMetrics metrics(grid.font());
  const int third = grid.viewport()->width() / 3;
  // Lower and upper bounds are used because the exact width depends on the font and the padding.
  // Where both are equal the width is fixed: at a third of the view for the long name and at the
  // 65 pixels a new grid starts with for short and empty columns.
  const struct {
    const char* name;
    int column;
    int atLeast;
    int atMost;
  } cases[] = {
      {"the date and time, whole", 0, metrics.horizontalAdvance("2006.10.10 12:30"), third},
      {"the longest location, whole", 1, metrics.horizontalAdvance("United Kingdom"), third},
      {"a name wider than a third of the view, cut there", 2, third, third},
      {"a short period keeps the designed width", 3, 65, 65},
      {"an empty column keeps the designed width", 12, 65, 65},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_GE(grid.columnWidth(c.column), c.atLeast);
    EXPECT_LE(grid.columnWidth(c.column), c.atMost);
  }
  EXPECT_EQ(ToolTipOver(grid, 1, 1), "") << "United Kingdom shows whole";
}

TEST_F(MarketWindow, TheReportBlockShowsEveryLabelAndFigureWhole) {
  LoadRates();
  ASSERT_THAT(errors.Messages(), IsEmpty());
  for (int r = 1; r < form.StringGrid1Cells.RowCount(); ++r) {
    for (int c = 0; c < TGrid::kColCount; ++c) {
      // An empty cell has no tip anyway and would prove nothing.
      if (form.StringGrid1Cells.Cells(c, r).empty()) continue;
      SCOPED_TRACE(form.StringGrid1Cells.Cells(c, r));
      // No tip means that the text fits. The cells count the header as row 0 and the widget does
      // not, hence r - 1.
      EXPECT_EQ(ToolTipOver(*form.StringGrid1, r - 1, c), "");
    }
  }
}

TEST_F(MarketWindow, RowsAreAsHighAsTheFontNeedsAfterAChangeOfIt) {
  LoadIndicators();
  QFont large = QApplication::font();
  large.setPointSize(16);
  form.StringGrid1->setFont(large);
  // The 15 pixels of the default are too few for a 16 point font, so the heights have to follow
  // the change without a new load.
  const int line = QFontMetrics(large).height();
  EXPECT_GE(form.StringGrid1->horizontalHeader()->height(), line);
  for (int row = 0; row < form.StringGrid1->rowCount(); ++row) {
    EXPECT_GE(form.StringGrid1->rowHeight(row), line) << row;
  }
}

TEST_F(MarketWindow, AHeaderClickSortsTheRateTableAndLeavesTheReportBlock) {
  LoadRates();
  // Columns 5 and 6 hold the report, whose rows have nothing to do with the days beside them and
  // so must not move with the sort.
  std::vector<std::string> block;
  for (int r = 0; r <= 11; ++r) {
    for (const int c : {5, 6}) block.push_back(Shown(c, r));
  }
  // Clicks the middle of the header section, clear of the dividers, which would start a resize
  // instead.
  const auto click = [&](int col) {
    QHeaderView* header = form.StringGrid1->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                             header->height() / 2));
  };
  click(1);  // Open: the example's 1.2000 below the others' 1.3000
  EXPECT_EQ(Shown(1, 1), "1.2000");
  EXPECT_EQ(Shown(0, 1), "2006.10.9");
  // The nine other days share the price 1.3000 and keep the page's order among themselves, so day
  // 1 comes next.
  EXPECT_EQ(Shown(0, 2), "2006.10.1");
  click(0);
  click(0);  // Date, the other way: by value, so 10 before 9
  EXPECT_EQ(Shown(0, 1), "2006.10.10");
  EXPECT_EQ(Shown(0, 2), "2006.10.9");
  EXPECT_EQ(Shown(1, 2), "1.2000");
  // The empty last row stays at the bottom and is not sorted to the top.
  EXPECT_EQ(Shown(0, 11), "");
  std::vector<std::string> after;
  for (int r = 0; r <= 11; ++r) {
    for (const int c : {5, 6}) after.push_back(Shown(c, r));
  }
  EXPECT_EQ(after, block);
  EXPECT_THAT(errors.Messages(), IsEmpty());
  // The next load shows the page's order.
  LoadRates();
  EXPECT_EQ(Shown(0, 1), "2006.10.1");
  ExpectScreenShowsTheCells();
}
