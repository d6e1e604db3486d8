// Drawing the DATA tab's rate chart beside drawing its grid, in one run:
//   ChartResize/N  a shown chart of N fixings (90, the download of Load Rates; 6000, the whole
//                  history since 1999) resized by a few pixels, its layout settled as the event
//                  loop would settle it, and repainted: what a window resize costs the chart
//   ChartShow/N    Show of a new history of N fixings into the shown chart, laid out and painted
//   GridResize     the grid holding the rate table and its report, resized and repainted the
//                  same way: the peer the chart is measured beside
// The table at the end gives milliseconds a step and whether a resize fits in one frame of
// 16 ms. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QSize>
#include <QTest>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "bench/WindowBenchMain.h"
#include "market/Grid.h"
#include "market/RateChart.h"
#include "market/StringGrid.h"

namespace {

constexpr double kFrameMs = 16;
const QSize kSizes[] = {{800, 260}, {792, 254}};

std::map<std::string, double> msOf;

// `days` fixings from 1999-01-04 on, wandering around 1.10.
TRateChartData History(int days) {
  TRateChartData data{"EUR/USD", {}, 10, {}};
  data.history.reserve(static_cast<std::size_t>(days));
  for (int d = 0; d < days; ++d) {
    const double value = 1.10 + 0.15 * std::sin(d / 150.0) + 0.01 * std::sin(d * 1.7);
    data.history.push_back(
        {QDate(1999, 1, 4).addDays(d).toString(Qt::ISODate).toStdString(),
         QString::number(value, 'f', 4).toStdString(), value});
  }
  const double last = data.history.back().value;
  data.levels = TradeRangeLevels(RateFigures({last, last, last, last}), {".", ","});
  return data;
}

// The rate table of ten days and the report block beside it.
TGrid RateGrid() {
  TGrid grid;
  grid.SetRowCount(12);
  for (const auto& [c, text] : {std::pair{0, "Date"}, {1, "EUR/USD"}, {2, "Change"}, {3, "Change %"}}) {
    grid.SetCells(c, 0, text);
  }
  for (int r = 1; r <= 10; ++r) {
    grid.SetCells(0, r, "2025-03-" + std::to_string(10 + r));
    grid.SetCells(1, r, "1.09" + std::to_string(10 + r));
    grid.SetCells(2, r, "0.0011");
    grid.SetCells(3, r, "0.10");
    grid.SetCells(5, r, "5 Day H");
    grid.SetCells(6, r, "1.1061");
  }
  return grid;
}

// Lets the posted layout requests run, as the event loop does before it paints.
void Settle() { QCoreApplication::sendPostedEvents(); }

// Shows `widget` and waits until it is on screen, where a repaint paints.
void ShowOnScreen(QWidget& widget) {
  widget.resize(kSizes[0]);
  widget.show();
  if (!QTest::qWaitForWindowExposed(&widget)) std::fprintf(stderr, "not exposed\n");
}

template <typename Step>
void Timed(benchmark::State& state, const std::string& name, Step&& step) {
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    seconds += took.count();
    state.SetIterationTime(took.count());
  }
  msOf[name] = seconds / static_cast<double>(state.iterations()) * 1e3;
}

void ChartResize(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  TRateChart chart;
  ShowOnScreen(chart);
  chart.Show(History(points));
  Settle();
  chart.viewport()->repaint();
  int turn = 0;
  Timed(state, "ChartResize/" + std::to_string(points), [&] {
    chart.resize(kSizes[++turn % 2]);
    Settle();
    chart.viewport()->repaint();
  });
}

void ChartShow(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  TRateChart chart;
  ShowOnScreen(chart);
  const TRateChartData data = History(points);
  Timed(state, "ChartShow/" + std::to_string(points), [&] {
    chart.Show(data);
    Settle();
    chart.viewport()->repaint();
  });
}

void GridResize(benchmark::State& state) {
  TStringGrid grid;
  ShowOnScreen(grid);
  grid.Show(RateGrid());
  Settle();
  grid.viewport()->repaint();
  int turn = 0;
  Timed(state, "GridResize", [&] {
    grid.resize(kSizes[++turn % 2]);
    Settle();
    grid.viewport()->repaint();
  });
}

void PrintTable() {
  std::printf("\n%-18s %10s %12s %10s\n", "step", "ms", "x grid", "one frame");
  const double grid = msOf["GridResize"];
  for (const char* step : {"GridResize", "ChartResize/90", "ChartResize/6000", "ChartShow/90",
                           "ChartShow/6000"}) {
    const double ms = msOf[step];
    if (ms == 0) continue;
    std::printf("%-18s %10.3f %12.2f %10s\n", step, ms, grid > 0 ? ms / grid : 0,
                ms < kFrameMs ? "yes" : "NO");
  }
}

}  // namespace

BENCHMARK(GridResize)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ChartResize)->Arg(90)->Arg(6000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ChartShow)->Arg(90)->Arg(6000)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, PrintTable); }
