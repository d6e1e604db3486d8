/*
 * Drives the main window as a user would: it picks a pair, clicks the load button and reads back
 * the grid, the chart, the status bar and the saved file. A loopback server answers with a made-up
 * envelope of thirty days, so the expected counts are known. Grid and chart are compared with each
 * other too, since both must show the same load. A last test builds the window without the fixture
 * to see when the chart is created.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractSeries>
#include <QApplication>
#include <QChartView>
#include <QGuiApplication>
#include <QTest>
#include <QXYSeries>
#include <string>
#include <vector>

#include "app/TForm1.h"
#include "market/LocaleSeparators.h"
#include "market/RateChart.h"
#include "market/RateChartView.h"
#include "market/StringGrid.h"
#include "tests/app/ErrorBoxRecorder.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SaveDialogAnswer.h"
#include "tests/support/TempDir.h"

using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// The grid shows the newest ten of these days, while the chart's line and the measured volatility
// use them all.
constexpr int kDays = 30;
// The day of the history whose yen fixing is missing.
constexpr int kNoYenDay = 5;

// Thirty business days of reference rates, newest first as the bank writes them.
std::string Envelope() {
  std::string days;
  for (int i = kDays - 1; i >= 0; --i) {
    const QDate date = QDate(2027, 4, 1).addDays(i / 5 * 7 + i % 5);
    days += "<Cube time=\"" + date.toString(Qt::ISODate).toStdString() + "\">";
    const auto fixing = [&](const char* currency, double rate) {
      // QString::number writes a decimal point whatever the locale, as the document needs.
      days += std::string("<Cube currency=\"") + currency + "\" rate=\"" +
              QString::number(rate, 'f', 4).toStdString() + "\"/>";
    };
    fixing("USD", 1.08 + 0.001 * (i % 7) + 0.0005 * i);
    // Leaving out one day gives the yen 29 fixings instead of 30. Day 5 is among the oldest, so
    // the ten days in the grid are not affected.
    if (i != kNoYenDay) fixing("JPY", 168 + 0.3 * (i % 4));
    fixing("GBP", 0.85 - 0.0004 * (i % 3));
    fixing("CHF", 0.97 + 0.0003 * (i % 5));
    days += "</Cube>\n";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
         "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n<Cube>\n" +
         days + "</Cube>\n</gesmes:Envelope>\n";
}

// The window's chart as Qt Charts draws it, built now if not yet.
QChartView& ShownChart(TForm1& form) { return *qobject_cast<QChartView*>(form.Chart1()->Widget()); }

// Gives nullptr when no series has the name. The chart keeps ownership of the series.
QXYSeries* SeriesNamed(QChartView& chart, const QString& name) {
  for (QAbstractSeries* s : chart.chart()->series()) {
    if (s->name() == name) return qobject_cast<QXYSeries*>(s);
  }
  return nullptr;
}

// A report value as the grid shows it, with the locale's separators, as a number.
double ShownNumber(std::string text) {
  // Group separators go first. With "." for groups and "," for decimals, "1.234,5" becomes
  // "1234,5" and then "1234.5"; the other order would leave two points. An empty group separator
  // has to skip the loop, because find would match it at 0 for ever.
  const TSeparators locale = SystemSeparators();
  for (std::size_t at; !locale.groupSeparator.empty() &&
                       (at = text.find(locale.groupSeparator)) != std::string::npos;) {
    text.erase(at, locale.groupSeparator.size());
  }
  if (const std::size_t at = text.find(locale.decimalPoint); at != std::string::npos) {
    text.replace(at, locale.decimalPoint.size(), ".");
  }
  return std::stod(text);
}

class ReferenceRatesWindow : public ::testing::Test {
 protected:
  // The form gets the server's address at construction, and the served paths are then taken from
  // the form's own endpoints, so that both sides agree on them. The data tab is made current
  // before the window shows.
  ReferenceRatesWindow() : form(EndpointsAt(server.Base()), dir.Folder()) {
    server.Serve(PathOf(form.Endpoints().rates), Envelope(), 200, "text/xml");
    server.Serve(PathOf(form.Endpoints().indicators),
                 "<Indicators><I>2027-06-04 12:30|**|US|**|CPI|**|</I></Indicators>", 200,
                 "text/xml");
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    form.show();
  }

  std::string PathOf(const std::string& url) const {
    // Cuts off the server's base and the query: "/rates?x=1" after the base becomes "/rates".
    // Without a question mark find gives npos and the whole path stays.
    const std::string path = url.substr(server.Base().size());
    return path.substr(0, path.find('?'));
  }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // The tests read grid and chart straight after this returns, so they rely on the load being
  // complete when the click returns.
  void LoadRates(const QString& pair) {
    form.ComboBox3->setCurrentText(pair);
    Click(form.Button4);
    EXPECT_THAT(errors.Messages(), IsEmpty());
  }
  const std::string& Cell(int col, int row) const { return form.StringGrid1Cells.Cells(col, row); }

  // The order of these members matters: the form is built last from the server's address and the
  // folder, and is destroyed first, while the three it works with still exist.
  LoopbackServer server;
  TempDir dir;
  ErrorBoxRecorder errors;
  TForm1 form;
};

}  // namespace

TEST_F(ReferenceRatesWindow, EachPairFillsTableHeaderReportAndChart) {
  // The box text and the pair shown differ only for "All", which shows EUR/USD.
  const struct {
    const char* box;
    const char* pair;
    int fixings;
  } cases[] = {
      {"EUR/USD", "EUR/USD", kDays}, {"USD/JPY", "USD/JPY", kDays - 1},
      {"GBP/USD", "GBP/USD", kDays}, {"USD/CHF", "USD/CHF", kDays},
      {"All", "EUR/USD", kDays},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    LoadRates(c.box);
    EXPECT_EQ(Cell(1, 0), c.pair);
    // The cell text and what the grid widget displays are checked apart, since the second could
    // lag behind the first.
    EXPECT_EQ(form.StringGrid1->ShownText(1, 0).toStdString(), c.pair);
    EXPECT_THAT(Cell(6, 5), StartsWith(std::string(c.pair) + " "));
    EXPECT_EQ(Cell(5, 12), "Measured daily volatility:");
    EXPECT_THAT(Cell(6, 12), ::testing::EndsWith("%"));
    EXPECT_EQ(Cell(5, 13), "VaR 1 day (measured):");
    EXPECT_THAT(Cell(6, 13), StartsWith("$"));

    QChartView& chart = ShownChart(form);
    EXPECT_EQ(chart.chart()->title().toStdString(), c.pair);
    QXYSeries* line = SeriesNamed(chart, c.pair);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->count(), c.fixings) << "one point per fixing";
    EXPECT_EQ(SeriesNamed(chart, kGridDaysSeries)->count(), 10);
    // The last point is the grid's last row.
    EXPECT_DOUBLE_EQ(line->at(line->count() - 1).y(), std::stod(Cell(1, 10)));
    // Each level line where the report puts it: 5 Day H in row 6 down to 5 Day L in row 10.
    for (int row = 6; row <= 10; ++row) {
      SCOPED_TRACE(Cell(5, row));
      QXYSeries* level = SeriesNamed(chart, QString::fromStdString(Cell(5, row)));
      ASSERT_NE(level, nullptr);
      // The line must lie at the number as the grid shows it, already rounded; an unrounded level
      // would fail this comparison.
      EXPECT_DOUBLE_EQ(level->at(0).y(), ShownNumber(Cell(6, row)));
    }
  }
}

TEST_F(ReferenceRatesWindow, TheStatusNoteTellsFixedFromMeasured) {
  LoadRates("EUR/USD");
  // 0.4284% is the fixed daily volatility 0.004284 that the report's ranges are built on.
  EXPECT_EQ(form.StatusBar1->currentMessage().toStdString(),
            "* Ranges and the first VaR rows use the fixed volatility of 0.4284%, the measured "
            "rows the history's own; VaR is calculation on 99% reliability.");
}

TEST_F(ReferenceRatesWindow, TheChartWaitsForLoadRatesAndIndicatorsLeaveIt) {
  EXPECT_TRUE(form.Chart1()->IsEmpty());
  // This button loads the indicators, which take over the grid but must neither fill an empty
  // chart nor clear a filled one.
  Click(form.Button11);
  EXPECT_TRUE(form.Chart1()->IsEmpty());
  LoadRates("USD/CHF");
  Click(form.Button11);
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_EQ(form.StringGrid1Cells.Cells(0, 0), "Date Time*");
  EXPECT_EQ(ShownChart(form).chart()->title(), "USD/CHF");
  ASSERT_NE(SeriesNamed(ShownChart(form), "USD/CHF"), nullptr);
  EXPECT_EQ(SeriesNamed(ShownChart(form), "USD/CHF")->count(), kDays);
}

TEST_F(ReferenceRatesWindow, ATextThatIsNoPairEndsTheActionWithTheGridAsItWas) {
  LoadRates("GBP/USD");
  // The slash is missing, so the text must be refused before the grid or the chart changes; both
  // still show the pair loaded before.
  form.ComboBox3->setCurrentText("GBPUSD");
  Click(form.Button4);
  EXPECT_THAT(errors.Messages(), ::testing::ElementsAre("'GBPUSD' is not a currency pair."));
  EXPECT_EQ(Cell(1, 0), "GBP/USD");
  EXPECT_EQ(ShownChart(form).chart()->title(), "GBP/USD");
}

TEST_F(ReferenceRatesWindow, ThePaletteSwitchRepaintsTheChart) {
  LoadRates("EUR/USD");
  // One light and one dark base colour, with the text colour chosen by lightness so that it
  // contrasts.
  for (const QColor base : {QColor(252, 252, 252), QColor(35, 38, 41)}) {
    QPalette palette = form.palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, base.lightness() < 128 ? Qt::white : Qt::black);
    form.setPalette(palette);
    // Lets pending events of the palette change run before the picture is taken.
    QApplication::processEvents();
    const QImage shown = form.Chart1()->Widget()->grab().toImage();
    // A point two pixels from the left edge at half height, where the bare background is expected.
    EXPECT_EQ(shown.pixelColor(2, shown.height() / 2), base);
  }
}

TEST_F(ReferenceRatesWindow, CtrlSOnTheGridSavesWhatItShows) {
  LoadRates("USD/JPY");
  const std::string path = dir.File("rates.csv").string();
  // The answer has to be in place before the key press that opens the save dialog.
  SaveDialogAnswer answer(path);
  form.StringGrid1->setFocus();
  QTest::keyClick(form.StringGrid1, Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(answer.asked.size(), 1u);
  // The suggested name is the pair without its slash, which could not stand in a file name.
  EXPECT_EQ(answer.asked[0].fileName, "USDJPY.csv");
  const std::string csv = ReadFileBytes(path);
  // The grid has seven columns, so the header line ends with three empty fields for columns 4 to
  // 6.
  EXPECT_THAT(csv, StartsWith("Date,USD/JPY,Change,Change %,,,\r\n"));
  EXPECT_NE(csv.find(",Measured daily volatility:,"), std::string::npos);
}

TEST(RateChartAtStart, IsBuiltWhenTheDataTabFirstShows) {
  TempDir dir;
  TForm1 form(EndpointsAt("http://127.0.0.1:9"), dir.Folder());
  form.show();
  // The chart is looked up by object name. It must not exist while another tab is shown, and
  // switching the tab must create it.
  EXPECT_EQ(form.findChild<QChartView*>("Chart1"), nullptr);
  form.PageControl1->setCurrentWidget(form.TabSheet2);
  auto* chart = form.findChild<QChartView*>("Chart1");
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(chart->font(), form.font());
  // Asking the form for the chart must give the widget already built and not a second one.
  EXPECT_EQ(form.Chart1()->Widget(), chart);
  EXPECT_TRUE(form.Chart1()->IsEmpty());
}
