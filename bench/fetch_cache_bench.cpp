// A downloading action's fetch served from the source cache beside a fresh download of the
// same document, in one run: FetchWorkingFile of a feed from a loopback server into a working
// file, UTF-8 already, for feeds of 100 and 1,000 items (about 50 KB and 0.5 MB):
//   Fresh           a server that sends no validators: every fetch downloads the whole body
//   NotModified     a server that keeps an ETag: every fetch after the first asks
//                   conditionally, gets 304 and writes the kept copy as the working file
//   WithinInterval  a source with a minimum interval: no request, the kept copy is written
// requests_per_fetch shows what reached the server.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "retrieval/FetchSequence.h"
#include "retrieval/SourceCache.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace {

class TNoCursor : public TBusyCursor {
 public:
  void Hourglass() override {}
  void Default() override {}
};

std::string Feed(int items) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<rss version=\"2.0\">\r\n<channel>\r\n"
      "<title>Forex news</title>\r\n";
  for (int i = 0; i < items; ++i) {
    const std::string n = std::to_string(i);
    xml += "<item>\r\n<title>EUR/USD: koruna posílila, kurz " + n +
           "</title>\r\n<description>The range of the last five days is 112 pips, analysts "
           "expect no move before the release at 14:30 CET.</description>\r\n"
           "<link>http://news.example/fx/2026/12/" +
           n + ".html</link>\r\n</item>\r\n";
  }
  return xml + "</channel>\r\n</rss>\r\n";
}

enum class TWay { Fresh, NotModified, WithinInterval };

void Fetch(benchmark::State& state, TWay way) {
  const int items = static_cast<int>(state.range(0));
  LoopbackServer server;
  TempDir dir;
  const std::string body = Feed(items);
  server.Serve("/feed.xml", body, 200, "application/rss+xml");
  if (way == TWay::NotModified) server.SetHeader("/feed.xml", "ETag", "\"v1\"");
  TSource source;
  source.url = server.Url("/feed.xml");
  source.title = "Feed";
  source.accept = kFeedAccept;
  source.expected = "a feed";
  source.cacheFolder = SourceCacheFolder(dir.Folder());
  if (way == TWay::WithinInterval) source.minInterval = std::chrono::hours(1);
  TNoCursor cursor;
  // The first fetch fills the cache; what is timed is every fetch after it.
  FetchWorkingFile(source, dir.Folder(), "local.xml", TMarkup::Xml, cursor);
  const std::size_t before = server.Requests().size();
  for (auto _ : state) {
    const TFetchedFile fetched =
        FetchWorkingFile(source, dir.Folder(), "local.xml", TMarkup::Xml, cursor);
    benchmark::DoNotOptimize(fetched.path.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
  state.counters["requests_per_fetch"] = static_cast<double>(server.Requests().size() - before) /
                                         static_cast<double>(state.iterations());
  if (dir.Read("local.xml") != body) state.SkipWithError("the working file is not the feed");
}

void Fresh(benchmark::State& state) { Fetch(state, TWay::Fresh); }
void NotModified(benchmark::State& state) { Fetch(state, TWay::NotModified); }
void WithinInterval(benchmark::State& state) { Fetch(state, TWay::WithinInterval); }

}  // namespace

BENCHMARK(Fresh)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(NotModified)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WithinInterval)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
