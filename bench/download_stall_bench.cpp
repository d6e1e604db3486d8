// How long the main window's thread goes without handling an event while a download runs,
// measured as the longest gap between the ticks of a 10 ms timer on that thread, in one run:
//   Idle               the shown main window, doing nothing for 3 s: the peer of the rows below
//   TrickledFeed       OK of the feed box, a feed of about 184 KB trickled over 3 s, until the
//                      list is filled
//   SameThread         the same download by DownloadFile on the window's thread, as the
//                      program did before its downloads ran on a worker
//   LargeFeed          OK of the feed box, a feed of 10,000 items served at once: the gap is the
//                      parse and the fill of the list, which run on the window's thread
//   EscapeCancel       OK on a server that stalls after the headers, Escape after a second and
//                      a bit: the gap, and escape_ms from the key to the end of the click
//   CloseDuringDownload  the same download, the window closed after a second and a bit:
//                      close_ms from the close to the end of the application's event loop
// The table at the end sets each figure beside its goal. Runs offscreen unless QT_QPA_PLATFORM
// says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/TForm1.h"
#include "bench/WindowBenchMain.h"
#include "widgets/ListView.h"
#include "retrieval/DownloadFile.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kTrickle = 3s;
constexpr int kTrickledItems = 360;  // about 184 KB
constexpr int kLargeItems = 10000;
constexpr auto kCancelAfter = 1s;

// A second and a bit more each run, so that the key or the close falls at another point of
// the transfer's 50 ms wait on its quiet connection.
std::chrono::milliseconds CancelDelay() {
  static int run = 0;
  return kCancelAfter + std::chrono::milliseconds(17 * run++ % kCancelCheckMs);
}

std::string Feed(int items) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<rss version=\"2.0\">\r\n<channel>\r\n"
      "<title>Forex news</title>\r\n<link>http://news.example/fx/</link>\r\n";
  for (int i = 0; i < items; ++i) {
    const std::string n = std::to_string(i);
    xml += "<item>\r\n<title>EUR/USD: koruna posílila, kurz " + n +
           " &amp; výhled</title>\r\n<description>Trh &quot;čeká&quot; na ECB &amp; Fed; the " +
           "range of the last five days is 112 pips, analysts expect no move before the " +
           "release at 14:30 CET.</description>\r\n<link>http://news.example/fx/2026/12/" + n +
           ".html</link>\r\n<pubDate>Mon, 21 Dec 2026 14:30:00 +0100</pubDate>\r\n" +
           "<Priority>1</Priority>\r\n</item>\r\n";
  }
  return xml + "</channel>\r\n</rss>\r\n";
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The ticks of a 10 ms timer on the window's thread and the longest time between two of them,
// from Start to Stop.
class TTickGaps {
 public:
  TTickGaps() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  void Start() {
    last_ = Clock::now();
    longest_ = {};
    timer_.start();
  }
  double StopMs() {
    Tick();
    timer_.stop();
    return Ms(longest_);
  }

 private:
  void Tick() {
    const Clock::time_point now = Clock::now();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
  }

  QTimer timer_;
  Clock::time_point last_;
  Clock::duration longest_{};
};

// The figures of every run, by name, for the table.
std::map<std::string, std::vector<double>> figures;

void Record(benchmark::State& state, const std::string& benchmark, const std::string& counter,
            double value) {
  state.counters[counter] = value;
  figures[benchmark + " " + counter].push_back(value);
}

// Runs `action` as the iteration's timed part and records the longest gap between the
// timer's ticks while it ran.
template <typename Action>
void TimeTicksDuring(benchmark::State& state, TTickGaps& gaps, const char* benchmark,
                     Action action) {
  const Clock::time_point start = Clock::now();
  gaps.Start();
  action();
  Record(state, benchmark, "longest_gap_ms", gaps.StopMs());
  state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
}

// The shown main window against a server that serves the feeds, and its working folder.
struct TWindow {
  TWindow() : form(EndpointsAt(server.Base()), dir.Folder()) {
    server.Trickle("/trickled.xml", Feed(kTrickledItems), kTrickle, "application/rss+xml");
    server.Serve("/large.xml", Feed(kLargeItems), 200, "application/rss+xml");
    server.Stall("/stalled.xml", "<rss>");
    form.show();
    QCoreApplication::processEvents();
  }
  // Clicks OK of the feed box, as the user does, for the feed at `path`; the click returns
  // when the action has ended.
  void LoadFeed(const std::string& path) {
    form.ComboBox1->setEditText(QString::fromStdString(server.Url(path)));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
  }

  LoopbackServer server;
  TempDir dir;
  TForm1 form;
};

void Idle(benchmark::State& state) {
  TWindow window;
  TTickGaps gaps;
  for (auto _ : state) {
    QEventLoop loop;
    QTimer::singleShot(kTrickle, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    TimeTicksDuring(state, gaps, "Idle", [&] { loop.exec(); });
  }
}

void TrickledFeed(benchmark::State& state) {
  TWindow window;
  TTickGaps gaps;
  for (auto _ : state) {
    TimeTicksDuring(state, gaps, "TrickledFeed", [&] { window.LoadFeed("/trickled.xml"); });
    if (window.form.ListView1->Count() != kTrickledItems + 1) state.SkipWithError("no feed");
  }
}

void SameThread(benchmark::State& state) {
  TWindow window;
  TTickGaps gaps;
  const std::string target = window.dir.File("local.xml").string();
  for (auto _ : state) {
    bool done = false;
    TimeTicksDuring(state, gaps, "SameThread",
                    [&] { done = DownloadFile(window.server.Url("/trickled.xml"), target).ok; });
    if (!done) state.SkipWithError("the download failed");
  }
}

void LargeFeed(benchmark::State& state) {
  TWindow window;
  TTickGaps gaps;
  for (auto _ : state) {
    TimeTicksDuring(state, gaps, "LargeFeed", [&] { window.LoadFeed("/large.xml"); });
    if (window.form.ListView1->Count() != kLargeItems + 1) state.SkipWithError("no feed");
  }
}

void EscapeCancel(benchmark::State& state) {
  TWindow window;
  TTickGaps gaps;
  for (auto _ : state) {
    Clock::time_point escape;
    QTimer::singleShot(CancelDelay(), &window.form, [&] {
      escape = Clock::now();
      QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(window.form.ComboBox1, &key);
    });
    TimeTicksDuring(state, gaps, "EscapeCancel", [&] { window.LoadFeed("/stalled.xml"); });
    Record(state, "EscapeCancel", "escape_ms", Ms(Clock::now() - escape));
    if (window.form.StatusBar1->currentMessage() != "Download cancelled.") {
      state.SkipWithError("not cancelled");
    }
  }
}

void CloseDuringDownload(benchmark::State& state) {
  for (auto _ : state) {
    TWindow window;
    Clock::time_point closed;
    QTimer::singleShot(0, &window.form, [&] { window.LoadFeed("/stalled.xml"); });
    QTimer::singleShot(CancelDelay(), &window.form, [&] {
      closed = Clock::now();
      window.form.close();
    });
    const Clock::time_point start = Clock::now();
    QApplication::exec();
    Record(state, "CloseDuringDownload", "close_ms", Ms(Clock::now() - closed));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}

void Runs(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// ---- The table: the largest figure of the runs beside its goal.

double Largest(const std::string& key) {
  const auto it = figures.find(key);
  return it == figures.end() ? 0 : *std::max_element(it->second.begin(), it->second.end());
}

void PrintTable() {
  const double idle = Largest("Idle longest_gap_ms");
  struct Row {
    const char* what;
    double ms;
    double goal;
  } rows[] = {
      {"idle window, longest gap", idle, 0},
      {"trickled feed, longest gap", Largest("TrickledFeed longest_gap_ms"), 2 * idle},
      {"same thread, longest gap", Largest("SameThread longest_gap_ms"), 0},
      {"10,000 items, longest gap", Largest("LargeFeed longest_gap_ms"), 0},
      {"stalled + Escape, longest gap", Largest("EscapeCancel longest_gap_ms"), 2 * idle},
      {"Escape to the end of the click", Largest("EscapeCancel escape_ms"), 200},
      {"close to the end of the loop", Largest("CloseDuringDownload close_ms"), 1000},
  };
  std::printf("\n%-32s %10s %10s %8s\n", "largest of the runs", "ms", "goal ms", "met");
  for (const Row& row : rows) {
    if (row.goal > 0) {
      std::printf("%-32s %10.1f %10.1f %8s\n", row.what, row.ms, row.goal,
                  row.ms <= row.goal ? "yes" : "NO");
    } else {
      std::printf("%-32s %10.1f %10s %8s\n", row.what, row.ms, "-", "-");
    }
  }
  if (idle > 0) {
    std::printf("trickled feed / idle: %.2f (goal at most 2)\n",
                Largest("TrickledFeed longest_gap_ms") / idle);
  }
}

}  // namespace

BENCHMARK(Idle)->Apply(Runs);
BENCHMARK(TrickledFeed)->Apply(Runs);
BENCHMARK(SameThread)->Apply(Runs);
BENCHMARK(LargeFeed)->Apply(Runs);
BENCHMARK(EscapeCancel)->Apply(Runs);
BENCHMARK(CloseDuringDownload)->Apply(Runs);

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, PrintTable); }
