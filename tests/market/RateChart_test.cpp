/*
 * Drives a real TRateChart widget through Qt Charts and checks what it draws, shows as tool tips
 * and saves. Most tests build a rising history, pass it to Show, then look up the resulting series
 * by name or grab the widget as an image. The fixture gives each test its own chart, already sized
 * and shown, because positions and pixels depend on a laid-out widget. Where a test changes the
 * palette or size, it processes pending events before it grabs the image.
 */
#include "market/RateChart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDateTimeAxis>
#include <QImage>
#include <QValueAxis>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/SaveDialogAnswer.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToolTip.h"
#include "text/ActionError.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace {

// `days` fixings from 2025-01-01 on, rising by a point a day from 1.0500.
TRateChartData History(int days, int gridDays = 10) {
  TRateChartData data{"EUR/USD", {}, gridDays, {}};
  for (int d = 0; d < days; ++d) {
    const QDate date = QDate(2025, 1, 1).addDays(d);
    const double value = 1.05 + d / 10000.0;
    data.history.push_back({date.toString(Qt::ISODate).toStdString(),
                            QString::number(value, 'f', 4).toStdString(),
                            value});
  }
  // The levels are fixed figures, not derived from the history: with 90 days the highest fixing is
  // 1.0589, so the 1.07 level lies above the whole line.
  data.levels = {{"5 Day H", "1.0700", 1.07}, {"1 Day M", "1.0600", 1.06},
                 {"5 Day L", "1.0500", 1.05}};
  return data;
}

// Gives null when no series has the name, and also when the one found is not an XY series, so
// callers assert on the result before using it.
QXYSeries* SeriesNamed(TRateChart& chart, const QString& name) {
  for (QAbstractSeries* s : chart.chart()->series()) {
    if (s->name() == name) return qobject_cast<QXYSeries*>(s);
  }
  return nullptr;
}

QPalette PaletteOf(QColor base, QColor text) {
  QPalette p;
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::Window, base);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::WindowText, text);
  return p;
}

// Where fixing `index` is drawn, in the chart's viewport.
QPoint PlaceOf(TRateChart& chart, int index) {
  // The line must already be shown. Its point goes from values to chart coordinates, then to the
  // scene, then to the viewport, which is where mouse positions are measured.
  QXYSeries* line = SeriesNamed(chart, "EUR/USD");
  const QPointF inChart = chart.chart()->mapToPosition(line->at(index), line);
  return chart.mapFromScene(chart.chart()->mapToScene(inChart));
}

class RateChart : public ::testing::Test {
 protected:
  RateChart() {
    chart.resize(600, 300);
    chart.show();
  }

  TRateChart chart;
};

}  // namespace

TEST_F(RateChart, StartsEmptyWithItsHint) {
  EXPECT_TRUE(chart.IsEmpty());
  EXPECT_THAT(chart.chart()->series(), IsEmpty());
  QApplication::processEvents();
  const QImage shown = chart.grab().toImage();
  const QColor base = chart.palette().color(QPalette::Base);
  // The hint is the only thing drawn in the middle.
  int inked = 0;
  // Counts the pixels of the middle row that differ from the background; one near the top must
  // still be plain background.
  for (int x = 0; x < shown.width(); ++x) inked += shown.pixelColor(x, shown.height() / 2) != base;
  EXPECT_GT(inked, 0);
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, 10), base);
}

TEST_F(RateChart, DrawsOnePointPerFixingAndMarksTheGridsDays) {
  // The marks number the smaller of days and gridDays, so 6 days with a grid of 10 give 6. The
  // cases share one chart, so a line left over from an earlier Show would make the count wrong.
  const struct {
    const char* name;
    int days, gridDays, marks;
  } cases[] = {
      {"ninety days", 90, 10, 10},
      {"fewer days than the grid", 6, 10, 6},
      {"six thousand days", 6000, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    chart.Show(History(c.days, c.gridDays));
    EXPECT_FALSE(chart.IsEmpty());
    EXPECT_EQ(chart.chart()->title(), "EUR/USD");
    ASSERT_NE(SeriesNamed(chart, "EUR/USD"), nullptr);
    EXPECT_EQ(SeriesNamed(chart, "EUR/USD")->count(), c.days);
    QXYSeries* marks = SeriesNamed(chart, kGridDaysSeries);
    ASSERT_NE(marks, nullptr);
    ASSERT_EQ(marks->count(), c.marks);
    // The marks end on the newest fixing, so a short grid covers the end of the history and not
    // its start.
    EXPECT_EQ(marks->at(c.marks - 1), SeriesNamed(chart, "EUR/USD")->at(c.days - 1));
  }
}

TEST_F(RateChart, DrawsEachLevelAcrossTheLastDaysAtItsValue) {
  chart.Show(History(90));
  const QXYSeries* line = SeriesNamed(chart, "EUR/USD");
  for (const char* name : {"5 Day H", "1 Day M", "5 Day L"}) {
    SCOPED_TRACE(name);
    const QXYSeries* level = SeriesNamed(chart, name);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->count(), 2);
    EXPECT_EQ(level->at(0).y(), level->at(1).y());
    // From the first of the grid's days to beyond the last fixing.
    EXPECT_EQ(level->at(0).x(), line->at(80).x());
    EXPECT_GT(level->at(1).x(), line->at(89).x());
  }
  EXPECT_DOUBLE_EQ(SeriesNamed(chart, "5 Day H")->at(0).y(), 1.07);
  EXPECT_DOUBLE_EQ(SeriesNamed(chart, "5 Day L")->at(0).y(), 1.05);
}

TEST_F(RateChart, AnEmptyHistoryEmptiesTheChart) {
  chart.Show(History(90));
  chart.Show(TRateChartData{});
  EXPECT_TRUE(chart.IsEmpty());
  EXPECT_THAT(chart.chart()->series(), IsEmpty());
  // The axes may remain in the chart after the series are gone, but they must be hidden.
  for (QAbstractAxis* axis : chart.chart()->axes()) EXPECT_FALSE(axis->isVisible());
  EXPECT_EQ(chart.chart()->title(), "");
}

TEST_F(RateChart, APauseShowsTheDateAndRateOfTheNearestFixing) {
  chart.Show(History(90));
  const struct {
    const char* name;
    int index;
    // The offset is in pixels from the drawn point: 20 pixels above the line still finds fixing
    // 45, which is 45 days after 1 January at 1.05 + 0.0045.
    QPoint offset;
    const char* tip;
  } cases[] = {
      {"on the first fixing", 0, {0, 0}, "2025-01-01\nEUR/USD 1.0500"},
      {"above a fixing", 45, {0, -20}, "2025-02-15\nEUR/USD 1.0545"},
      {"on the last fixing", 89, {0, 0}, "2025-03-31\nEUR/USD 1.0589"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToolTipAt(*chart.viewport(), PlaceOf(chart, c.index) + c.offset).toStdString(), c.tip);
  }
  EXPECT_EQ(ToolTipAt(*chart.viewport(), {1, 1}), "") << "outside the plot";
}

TEST_F(RateChart, RepaintsInTheNewPalette) {
  chart.Show(History(90));
  // The light palette is followed by the dark one on the same chart, so colours set at the first
  // Show must be replaced while the data stays.
  for (const QPalette& palette : {PaletteOf(QColor(250, 250, 250), Qt::black),
                                  PaletteOf(QColor(30, 32, 36), QColor(230, 230, 230))}) {
    chart.setPalette(palette);
    QApplication::processEvents();
    const QImage shown = chart.grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, shown.height() / 2), palette.color(QPalette::Base));
    EXPECT_EQ(chart.chart()->titleBrush().color(), palette.color(QPalette::Text));
  }
}

TEST_F(RateChart, TakesTheWindowsFont) {
  chart.Show(History(90));
  QFont large = chart.font();
  large.setPixelSize(18);
  chart.setFont(large);
  for (QAbstractAxis* axis : chart.chart()->axes()) EXPECT_EQ(axis->labelsFont(), large);
  // Only the pixel size is compared for the title, which leaves its other font attributes free to
  // differ from the axis labels.
  EXPECT_EQ(chart.chart()->titleFont().pixelSize(), 18);
}

TEST_F(RateChart, KeepsTheLevelLabelsRightOfThePlotWhenResized) {
  chart.Show(History(90));
  // One size is smaller and one larger than the fixture's 600 by 300, so the margin is checked
  // after shrinking and after growing.
  for (const QSize size : {QSize(300, 200), QSize(900, 500)}) {
    chart.resize(size);
    QApplication::processEvents();
    const QRectF plot = chart.chart()->plotArea();
    EXPECT_LT(plot.right(), size.width());
    const QImage shown = chart.grab().toImage();
    EXPECT_EQ(shown.size(), size);
  }
}

TEST_F(RateChart, SavesWhatItShowsAsPng) {
  TempDir dir;
  const std::string path = dir.File("chart.png").string();
  // The answer has to exist before the action is triggered; it supplies the path and records what
  // the dialog was asked.
  SaveDialogAnswer answer(path);
  chart.Show(History(90));
  QAction* save = chart.findChild<QAction*>("SavePngAction");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->text(), "Save as PNG…");
  EXPECT_THAT(chart.actions(), ElementsAre(save));
  save->trigger();
  ASSERT_EQ(answer.asked.size(), 1u);
  EXPECT_EQ(answer.asked[0].caption, "Save as PNG…");
  // The suggested name drops the slash of EUR/USD, which would otherwise separate folders.
  EXPECT_EQ(answer.asked[0].fileName, "EURUSD.png");
  QImage saved;
  ASSERT_TRUE(saved.load(QString::fromStdString(path), "PNG"));
  EXPECT_EQ(saved.size(), chart.size());
}

TEST_F(RateChart, ACancelledDialogSavesNothingAndAFailedSaveSaysWhere) {
  TempDir dir;
  chart.Show(History(90));
  {
    // An empty path stands for a cancelled dialog, after which SaveAsPng returns without throwing.
    // The block ends this answer before the next one is set up.
    SaveDialogAnswer cancel("");
    chart.SaveAsPng();
  }
  const std::string missing = dir.File("no-such-folder/chart.png").string();
  SaveDialogAnswer answer(missing);
  EXPECT_THAT([&] { chart.SaveAsPng(); },
              ThrowsMessage<EActionError>(StrEq("Cannot create file " + missing)));
  // Checked after both attempts: neither may leave a file, nor may the failed save create the
  // absent folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}
