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
//   WholeAction/<action>  the whole of a user's action served at once, from the click to the
//                      window painted after it, with the longest gap of a 5 ms timer: the idle
//                      window, a feed of 1,000 and of 10,000 items, a calendar of 2,000 events
//                      and the rate page (90 days of the reference rates); goal 16 ms each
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
#include "market/StringGrid.h"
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
constexpr int kCalendarEvents = 2000;
constexpr int kRateDays = 90;
// The whole actions are timed by a finer timer, so that a gap of one frame shows.
constexpr int kFineTickMs = 5;
constexpr double kFrameMs = 16;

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

// The calendar's weekly export with `events` events over five days.
std::string Calendar(int events) {
  static const char* const kCountries[] = {"USD", "EUR", "GBP", "JPY", "CHF", "CAD"};
  static const char* const kImpacts[] = {"High", "Medium", "Low", "Holiday"};
  std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<weeklyevents>\n";
  for (int i = 0; i < events; ++i) {
    const int minutes = i * 5 * 24 * 60 / events;
    const int hour = minutes / 60 % 24;
    xml += "<event><title><![CDATA[Indicator " + std::to_string(i) + " m/m]]></title><country>" +
           kCountries[i % 6] + "</country><date>06-0" + std::to_string(1 + minutes / 1440) +
           "-2027</date><time>" + std::to_string(hour % 12 + 1) + ":" +
           std::to_string(10 + minutes % 50) + (hour < 12 ? "am" : "pm") + "</time><impact>" +
           kImpacts[i % 4] + "</impact><forecast>0.2%</forecast><previous>0.4%</previous>" +
           "<url>https://calendar.example/" + std::to_string(i) + "</url></event>\n";
  }
  return xml + "</weeklyevents>\n";
}

// The reference rates of `days` days, most recent first, as the central bank publishes them.
std::string ReferenceRates(int days) {
  static const char* const kCurrencies[] = {"USD", "JPY", "BGN", "CZK", "DKK", "GBP", "HUF",
                                            "PLN", "RON", "SEK", "CHF", "ISK", "NOK", "TRY",
                                            "AUD", "BRL", "CAD", "CNY", "HKD", "IDR", "ILS",
                                            "INR", "KRW", "MXN", "MYR", "NZD", "PHP", "SGD",
                                            "THB", "ZAR"};
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gesmes:Envelope "
      "xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
      "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n"
      "<gesmes:subject>Reference rates</gesmes:subject>\n<gesmes:Sender><gesmes:name>European "
      "Central Bank</gesmes:name></gesmes:Sender>\n<Cube>\n";
  for (int d = 0; d < days; ++d) {
    char date[16];
    std::snprintf(date, sizeof date, "2027-%02d-%02d", 6 - d / 28, 28 - d % 28);
    xml += std::string("<Cube time=\"") + date + "\">\n";
    for (int c = 0; c < 30; ++c) {
      xml += std::string("<Cube currency=\"") + kCurrencies[c] + "\" rate=\"" +
             std::to_string(1.0890 + 0.001 * ((d * 7 + c) % 40)) + "\"/>\n";
    }
    xml += "</Cube>\n";
  }
  return xml + "</Cube>\n</gesmes:Envelope>\n";
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The ticks of a 10 ms timer on the window's thread and the longest time between two of them,
// from Start to Stop.
class TTickGaps {
 public:
  explicit TTickGaps(int intervalMs = 10) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs);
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
TEndpoints BenchEndpoints(const LoopbackServer& server) {
  TEndpoints endpoints = EndpointsAt(server.Base());
  endpoints.calendar = server.Url("/calendar.xml");
  endpoints.rates = server.Url("/rates.xml");
  return endpoints;
}

struct TWindow {
  TWindow() : form(BenchEndpoints(server), dir.Folder()) {
    server.Serve("/feed1000.xml", Feed(1000), 200, "application/rss+xml");
    server.Serve("/calendar.xml", Calendar(kCalendarEvents), 200, "text/xml");
    server.Serve("/rates.xml", ReferenceRates(kRateDays), 200, "text/xml");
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

// The whole of one action: the click, then the paint that the event loop does after it.
template <typename Click>
void WholeAction(benchmark::State& state, const std::string& name, Click click) {
  TWindow window;
  TTickGaps gaps(kFineTickMs);
  const std::string benchmark = "WholeAction/" + name;
  for (auto _ : state) {
    TimeTicksDuring(state, gaps, benchmark.c_str(), [&] {
      click(window);
      QCoreApplication::processEvents();
    });
  }
}

void WholeActionIdle(benchmark::State& state) {
  WholeAction(state, "Idle", [](TWindow&) {
    QEventLoop loop;
    QTimer::singleShot(200, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
  });
}

void WholeActionFeed1000(benchmark::State& state) {
  WholeAction(state, "Feed1000", [&](TWindow& window) {
    window.LoadFeed("/feed1000.xml");
    if (window.form.ListView1->Count() != 1001) state.SkipWithError("no feed");
  });
}

void WholeActionFeed10000(benchmark::State& state) {
  WholeAction(state, "Feed10000", [&](TWindow& window) {
    window.LoadFeed("/large.xml");
    if (window.form.ListView1->Count() != kLargeItems + 1) state.SkipWithError("no feed");
  });
}

void WholeActionCalendar2000(benchmark::State& state) {
  WholeAction(state, "Calendar2000", [&](TWindow& window) {
    QTest::mouseClick(window.form.Button3, Qt::LeftButton);
    if (window.form.ListView1->Count() < kCalendarEvents) state.SkipWithError("no calendar");
  });
}

void WholeActionRatePage(benchmark::State& state) {
  WholeAction(state, "RatePage", [&](TWindow& window) {
    QTest::mouseClick(window.form.Button4, Qt::LeftButton);
    if (window.form.StringGrid1->rowCount() < 2) state.SkipWithError("no rates");
  });
}

void Runs(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Five runs of each action, in the same run as the rows above.
void WholeRuns(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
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
  std::printf("\n%-32s %10s %10s %8s\n", "whole action, longest gap", "ms", "goal ms", "met");
  for (const char* action : {"Idle", "Feed1000", "Feed10000", "Calendar2000", "RatePage"}) {
    const double ms = Largest(std::string("WholeAction/") + action + " longest_gap_ms");
    std::printf("%-32s %10.1f %10.1f %8s\n", action, ms, kFrameMs, ms <= kFrameMs ? "yes" : "NO");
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
BENCHMARK(WholeActionIdle)->Name("WholeAction/Idle")->Apply(WholeRuns);
BENCHMARK(WholeActionFeed1000)->Name("WholeAction/Feed1000")->Apply(WholeRuns);
BENCHMARK(WholeActionFeed10000)->Name("WholeAction/Feed10000")->Apply(WholeRuns);
BENCHMARK(WholeActionCalendar2000)->Name("WholeAction/Calendar2000")->Apply(WholeRuns);
BENCHMARK(WholeActionRatePage)->Name("WholeAction/RatePage")->Apply(WholeRuns);

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, PrintTable); }
