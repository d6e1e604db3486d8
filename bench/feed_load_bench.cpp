// The news-feed load, stage by stage, for generated RSS 2.0 feeds of 1 000 and 10 000 items
// (CR LF lines, about 0.5 KB an item), in one run:
//   Download        DownloadFile from a loopback server into a file
//   Parse           TECXMLParser::LoadFromFile of that file
//   Convert/UTF-8   the fetch sequence's conversion step on that file, which is UTF-8 already:
//                   the encoding is found and the file is left as it is
//   Convert/Windows-1250  the same step on the same feed in Windows-1250, which rewrites the
//                   file in UTF-8 (the copy it works on is made before the clock starts)
//   Decode/Windows-1250  the conversion alone, the Windows-1250 feed's bytes in memory to
//                   UTF-8 text, without the working file's reading and writing
//   Fill/Hidden     FeedRows and TListView::AddRows into the list of a main window that is
//                   not shown, with whatever Qt then does from the event loop (nothing)
//   Fill/Shown      the same into the list of a shown window, until the list has laid out
//                   its rows, as the event loop would before painting; the counter
//                   first_paint_ms is the paint of the list's first screen right after
//   PlainTreeFill   peer of Fill/Shown: FeedRows, then the same texts into a bare
//                   QTreeWidget of the list's columns, laid out the same way
//   Button1Click    the whole handler of a shown main window that holds the previous load
//                   of the same feed, until the list has painted
// Parse and the fills leave out emptying the tree or the list of the previous load, which
// Button1Click includes. items_per_second shows whether a stage grows linearly. The table printed
// at the end gives the time a load, the growth from the small feed to the large one (10 is linear)
// and the ratio of the fill and of the conversion to the parse of the same feed; its "paint" rows
// are the first paints, one screen whatever the feed. Runs offscreen unless QT_QPA_PLATFORM says
// otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/TForm1.h"
#include "bench/WindowBenchMain.h"
#include "feeds/FeedRows.h"
#include "widgets/ListView.h"
#include "text/DocumentEncoding.h"
#include "text/TextEncoding.h"
#include "retrieval/DownloadFile.h"
#include "tests/support/EncodedText.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"
#include "xml/ECXMLParser.h"

namespace {

constexpr int kSmall = 1000;
constexpr int kLarge = 10000;

// ---- The feeds.

std::string Feed(int items) {
  static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri"};
  static const char* const kPairs[] = {"EUR/USD", "USD/JPY", "GBP/USD", "USD/CHF", "EUR/CZK"};
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
      "<rss version=\"2.0\">\r\n"
      "<channel>\r\n"
      "<title>Forex news</title>\r\n"
      "<description>Rates, central banks &amp; the economic calendar</description>\r\n"
      "<link>http://news.example/fx/</link>\r\n"
      "<language>cs</language>\r\n";
  for (int i = 0; i < items; ++i) {
    const std::string n = std::to_string(i);
    const std::string pair = kPairs[i % 5];
    const std::string hour = std::to_string(10 + i % 14);
    xml += "<item>\r\n<title>" + pair + ": koruna posílila, kurz " + n +
           " &amp; výhled</title>\r\n<description>Trh &quot;čeká&quot; na ECB &amp; Fed; " + pair +
           " se drží v pásmu &lt;1.0800; 1.0900&gt;. Analysts don&#039;t expect a " +
           "move before the release at " + hour +
           ":30 CET &#8211; the range of the last five days is 112 pips.</description>\r\n" +
           "<link>http://news.example/fx/2026/12/" + n + ".html</link>\r\n<pubDate>" +
           kDays[i % 5] + ", " + std::to_string(1 + i % 28) + " Dec 2026 " + hour +
           ":30:00 +0100</pubDate>\r\n<Priority>" + std::to_string(1 + i % 3) +
           "</Priority>\r\n</item>\r\n";
  }
  xml += "</channel>\r\n</rss>\r\n";
  return xml;
}

std::string FeedPath(int items) { return "/feed" + std::to_string(items) + ".xml"; }

// The same feed in the program's own code page, declared as such.
std::string Windows1250Feed(int items) {
  std::string xml = Feed(items);
  const std::string_view utf8 = "encoding=\"utf-8\"";
  xml.replace(xml.find(utf8), utf8.size(), "encoding=\"windows-1250\"");
  return EncodedText(xml, "WINDOWS-1250");
}

// One server and one folder for the whole run; each feed is served and saved once.
struct Feeds {
  LoopbackServer server;
  TempDir dir;

  Feeds() {
    for (int items : {kSmall, kLarge}) {
      const std::string body = Feed(items);
      server.Serve(FeedPath(items), body, 200, "application/rss+xml");
      WriteFileBytes(File(items), body);
      WriteFileBytes(Windows1250File(items), Windows1250Feed(items));
    }
  }
  std::string Url(int items) const { return server.Url(FeedPath(items)); }
  std::string File(int items) const { return dir.File("saved" + std::to_string(items)).string(); }
  std::string Windows1250File(int items) const {
    return dir.File("saved-1250-" + std::to_string(items)).string();
  }
};

Feeds& TheFeeds() {
  static Feeds* feeds = new Feeds;
  return *feeds;
}

// ---- Timing: every run of a benchmark keeps its iterations and its time a load. The table at
// the end shows the median of the runs with the most iterations, the ones Google Benchmark
// reports; the shorter runs only find the number of iterations.

struct TRun {
  benchmark::IterationCount iterations;
  double seconds;
};
std::map<std::pair<std::string, int>, std::vector<TRun>> runsOf;

// Runs `step` once an iteration; it returns the seconds to count, or a negative value after
// it has called SkipWithError.
template <typename Step>
void Timed(benchmark::State& state, const std::string& stage, Step&& step) {
  const int items = static_cast<int>(state.range(0));
  double total = 0;
  for (auto _ : state) {
    const double seconds = step();
    if (seconds < 0) return;
    state.SetIterationTime(seconds);
    total += seconds;
  }
  state.SetItemsProcessed(state.iterations() * items);
  runsOf[{stage, items}].push_back(
      {state.iterations(), total / static_cast<double>(state.iterations())});
}

template <typename Work>
double Seconds(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ---- The stages.

void Download(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const std::string url = TheFeeds().Url(items);
  const std::string target = TheFeeds().dir.File("local.xml").string();
  Timed(state, "Download", [&] {
    std::filesystem::remove(target);
    bool done = false;
    const double seconds = Seconds([&] { done = DownloadFile(url, target).ok; });
    if (!done) state.SkipWithError("the download failed");
    return done ? seconds : -1;
  });
}

void Parse(benchmark::State& state) {
  const std::string file = TheFeeds().File(static_cast<int>(state.range(0)));
  TECXMLParser parser;
  Timed(state, "Parse", [&] {
    parser.Clear();
    return Seconds([&] { parser.LoadFromFile(file); });
  });
}

void Convert(benchmark::State& state, bool utf8) {
  const int items = static_cast<int>(state.range(0));
  const std::string source = utf8 ? TheFeeds().File(items) : TheFeeds().Windows1250File(items);
  const std::string target = TheFeeds().dir.File("local.xml").string();
  const auto copy = [&] {
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
  };
  // The step leaves a UTF-8 file as it is, so one copy serves every run.
  if (utf8) copy();
  Timed(state, utf8 ? "Convert/UTF-8" : "Convert/Windows-1250", [&] {
    if (!utf8) copy();
    return Seconds([&] { ConvertWorkingFile(target, "application/rss+xml", TMarkup::Xml); });
  });
}

void DecodeWindows1250(benchmark::State& state) {
  const std::string bytes =
      ReadFileBytes(TheFeeds().Windows1250File(static_cast<int>(state.range(0))));
  Timed(state, "Decode/Windows-1250", [&] {
    std::string text;
    const double seconds =
        Seconds([&] { text = DecodeText(bytes, "WINDOWS-1250").value_or(std::string()); });
    benchmark::DoNotOptimize(text.data());
    return seconds;
  });
}

void ConvertUtf8(benchmark::State& state) { Convert(state, true); }
void ConvertWindows1250(benchmark::State& state) { Convert(state, false); }

// A main window against the feeds' server, with its working folder beside the feeds.
struct Window {
  explicit Window(bool shown)
      : form(EndpointsAt(TheFeeds().server.Base()), TheFeeds().dir.Folder()) {
    if (shown) form.show();
    QCoreApplication::processEvents();
  }
  TForm1 form;
};

// Empties `list` and lets Qt finish with it, then times `fill`. Shown, the rows are laid out
// as the event loop would before its next paint, and that paint goes to `paintSeconds`.
void Empty(QTreeWidget* list) { list->clear(); }
void Empty(TListView* list) { list->Clear(); }

template <typename List, typename FillList>
double TimedFill(List* list, bool shown, double& paintSeconds, FillList&& fill) {
  Empty(list);
  QCoreApplication::processEvents();
  if (shown) list->viewport()->repaint();
  const double seconds = Seconds([&] {
    fill();
    if (shown) {
      list->doItemsLayout();
    } else {
      QCoreApplication::processEvents();
    }
  });
  if (shown) paintSeconds += Seconds([&] { list->viewport()->repaint(); });
  return seconds;
}

// The first paints after the fills, as a counter and as a row of the table.
void PaintCounter(benchmark::State& state, const std::string& stage, double paintSeconds) {
  state.counters["first_paint_ms"] =
      benchmark::Counter(paintSeconds * 1e3, benchmark::Counter::kAvgIterations);
  runsOf[{stage + " paint", static_cast<int>(state.range(0))}].push_back(
      {state.iterations(), paintSeconds / static_cast<double>(state.iterations())});
}

void Fill(benchmark::State& state, bool shown) {
  TECXMLParser parser;
  parser.LoadFromFile(TheFeeds().File(static_cast<int>(state.range(0))));
  Window window(shown);
  TListView* list = window.form.ListView1;
  double paintSeconds = 0;
  Timed(state, shown ? "Fill/Shown" : "Fill/Hidden", [&] {
    return TimedFill(list, shown, paintSeconds,
                     [&] { list->AddRows(FeedRows(parser.RootItem())); });
  });
  if (shown) PaintCounter(state, "Fill/Shown", paintSeconds);
}

void FillHidden(benchmark::State& state) { Fill(state, false); }
void FillShown(benchmark::State& state) { Fill(state, true); }

void PlainTreeFill(benchmark::State& state) {
  TECXMLParser parser;
  parser.LoadFromFile(TheFeeds().File(static_cast<int>(state.range(0))));
  Window window(true);
  const TListView* list = window.form.ListView1;
  QTreeWidget tree;
  tree.setRootIsDecorated(false);
  tree.setUniformRowHeights(true);
  tree.header()->setStretchLastSection(false);
  tree.setColumnCount(list->columnCount());
  for (int c = 0; c < list->columnCount(); ++c) tree.setColumnWidth(c, list->columnWidth(c));
  tree.resize(list->size());
  tree.show();
  double paintSeconds = 0;
  Timed(state, "PlainTreeFill", [&] {
    return TimedFill(&tree, true, paintSeconds, [&] {
      QList<QTreeWidgetItem*> items;
      for (const TListRow& row : FeedRows(parser.RootItem())) {
        QStringList texts{QString::fromStdString(row.caption)};
        for (const std::string& cell : row.subItems) texts << QString::fromStdString(cell);
        items << new QTreeWidgetItem(texts);
      }
      tree.addTopLevelItems(items);
    });
  });
  PaintCounter(state, "PlainTreeFill", paintSeconds);
}

void Button1Click(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  Window window(true);
  TForm1& form = window.form;
  form.ComboBox1->setEditText(QString::fromStdString(TheFeeds().Url(items)));
  Timed(state, "Button1Click", [&] {
    QCoreApplication::processEvents();
    try {
      return Seconds([&] {
        form.Button1Click();
        form.ListView1->viewport()->repaint();
      });
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return -1.0;
    }
  });
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(kSmall)->Arg(kLarge)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// ---- The table.

double Ms(const std::string& stage, int items) {
  const auto it = runsOf.find({stage, items});
  if (it == runsOf.end()) return 0;
  benchmark::IterationCount most = 0;
  for (const TRun& run : it->second) most = std::max(most, run.iterations);
  std::vector<double> reported;
  for (const TRun& run : it->second) {
    if (run.iterations == most) reported.push_back(run.seconds);
  }
  std::nth_element(reported.begin(), reported.begin() + reported.size() / 2, reported.end());
  return reported[reported.size() / 2] * 1e3;
}

// A paint row is one screen whatever the feed, so it has no items/s.
void PrintTable() {
  static const char* const kStages[] = {"Download",
                                        "Parse",
                                        "Convert/UTF-8",
                                        "Convert/Windows-1250",
                                        "Decode/Windows-1250",
                                        "Fill/Hidden",
                                        "Fill/Shown",
                                        "Fill/Shown paint",
                                        "PlainTreeFill",
                                        "PlainTreeFill paint",
                                        "Button1Click"};
  std::printf("\n%-20s %10s %10s %14s %14s %7s\n", "stage", "ms 1000", "ms 10000", "items/s 1000",
              "items/s 10000", "growth");
  for (const std::string stage : kStages) {
    const double small = Ms(stage, kSmall), large = Ms(stage, kLarge);
    if (small == 0 || large == 0) continue;
    const bool paint = stage.ends_with(" paint");
    std::printf("%-20s %10.3f %10.3f %14s %14s %7.2f\n", stage.c_str(), small, large,
                paint ? "-" : std::to_string(std::lround(kSmall / small * 1e3)).c_str(),
                paint ? "-" : std::to_string(std::lround(kLarge / large * 1e3)).c_str(),
                large / small);
  }
  for (const char* fill : {"Convert/UTF-8", "Convert/Windows-1250", "Decode/Windows-1250",
                           "Fill/Hidden", "Fill/Shown", "PlainTreeFill"}) {
    for (int items : {kSmall, kLarge}) {
      if (Ms("Parse", items) > 0 && Ms(fill, items) > 0) {
        std::printf("%s / Parse, %d items: %.3f\n", fill, items,
                    Ms(fill, items) / Ms("Parse", items));
      }
    }
  }
}

}  // namespace

BENCHMARK(Download)->Apply(Sizes);
BENCHMARK(Parse)->Apply(Sizes);
BENCHMARK(ConvertUtf8)->Name("Convert/UTF-8")->Apply(Sizes);
BENCHMARK(ConvertWindows1250)->Name("Convert/Windows-1250")->Apply(Sizes);
BENCHMARK(DecodeWindows1250)->Name("Decode/Windows-1250")->Apply(Sizes);
BENCHMARK(FillHidden)->Name("Fill/Hidden")->Apply(Sizes);
BENCHMARK(FillShown)->Name("Fill/Shown")->Apply(Sizes);
BENCHMARK(PlainTreeFill)->Apply(Sizes);
BENCHMARK(Button1Click)->Apply(Sizes);

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, PrintTable); }
