// ExtractHtmlText on generated pages of 1 to 100 MB, a table and an article, beside the
// least any extractor must do: one memchr-driven pass over the same bytes collecting the
// same text runs. The file variants include reading the page; the memory variants scan
// bytes in memory; the count variants make no string of a piece. Each figure is the
// median of five repetitions.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "html/HtmlScan.h"
#include "html/HtmlText.h"
#include "text/Text.h"

namespace fs = std::filesystem;

namespace {

// A rate-history-like table: one row a line, CR LF, attributes, cells of every kind.
std::string TablePage(std::size_t size) {
  std::string page = "<html><head><title>Rates</title></head><body>\r\n<table id=\"tabla\">\r\n";
  for (int row = 0; page.size() < size; ++row) {
    page += "<tr class=\"r";
    page += std::to_string(row % 2);
    page += "\"><td class=\"date\">12/";
    page += std::to_string(10 + row % 18);
    page += "/2006</td><td align=\"right\">1.";
    page += std::to_string(2000 + row % 7919);
    page += "</td><td>EUR/USD</td><td><b>Non-Farm &amp; Payrolls</b></td><td></td></tr>\r\n";
  }
  return page + "</table>\r\n</body></html>\r\n";
}

// A news-article-like page: long paragraphs and long attribute lists, LF lines.
std::string ArticlePage(std::size_t size) {
  std::string page =
      "<html><head><title>Markets</title><style>body { font-family: sans-serif; margin: 0 auto; "
      "max-width: 60em; }</style></head><body>\n";
  for (int story = 0; page.size() < size; ++story) {
    page += "<div class=\"article-body story-text\" data-story=\"";
    page += std::to_string(story);
    page +=
        "\" style=\"margin: 0 0 1em 0; line-height: 1.5\">\n"
        "<p>The euro rose against the dollar on Tuesday after data showed German producer "
        "prices fell for a third month, while traders awaited the minutes of the central "
        "bank's December meeting for signs of the next move.</p>\n"
        "<p>Analysts said the single currency could test resistance near 1.2100 if US "
        "consumer confidence disappoints; a break lower would put 1.1900 in play.</p>\n</div>\n";
  }
  return page + "</body></html>\n";
}

enum TPageKind { kTable, kArticle };

class Pages {
 public:
  Pages() {
    std::string pattern = (fs::temp_directory_path() / "dravelt-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
  }
  ~Pages() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // The page that a benchmark's arguments name: about range(0) MB of the kind range(1),
  // in memory and as a file.
  const std::pair<std::string, std::string>& Page(benchmark::State& state) {
    const auto megabytes = static_cast<std::size_t>(state.range(0));
    const auto kind = static_cast<TPageKind>(state.range(1));
    state.SetLabel(kind == kTable ? "table" : "article");
    auto [at, made] = pages_.try_emplace({megabytes, kind});
    if (made) {
      const std::size_t size = megabytes << 20;
      at->second.first = kind == kTable ? TablePage(size) : ArticlePage(size);
      at->second.second =
          (folder_ / ("page" + std::to_string(megabytes) + "-" + std::to_string(kind) + ".html"))
              .string();
      std::ofstream(at->second.second, std::ios::binary) << at->second.first;
    }
    return at->second;
  }

 private:
  fs::path folder_;
  std::map<std::pair<std::size_t, TPageKind>, std::pair<std::string, std::string>>
      pages_;  // bytes, path
};

Pages& AllPages() {
  static Pages pages;
  return pages;
}

// From each tag end to the next tag start and on to the next tag end, each found by
// memchr: the run between ">" and "<" goes to `keep`, trimmed, when it holds text or
// when a td cell starts; this gives the extraction's pieces on these pages.
template <typename Keep>
void MemchrScan(std::string_view bytes, Keep&& keep) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  for (;;) {
    const auto* close = static_cast<const char*>(std::memchr(p, '>', end - p));
    if (!close) return;
    const auto* open = static_cast<const char*>(std::memchr(close + 1, '<', end - close - 1));
    if (!open) return;
    const std::string_view run = TrimView(std::string_view(close + 1, open));
    if (!run.empty() || (end - open > 2 && open[1] == 't' && open[2] == 'd')) keep(run);
    p = open + 1;
  }
}

void MemchrScan(std::string_view bytes, std::vector<std::string>& runs) {
  MemchrScan(bytes, [&](std::string_view run) { runs.emplace_back(run); });
}

// Counts what either scan finds, so that the count variants time the scanning alone,
// without making a string of each piece.
struct TCount {
  std::size_t pieces = 0;
  std::size_t bytes = 0;
  void Piece(std::string_view text) {
    ++pieces;
    bytes += text.size();
  }
  void TagStart(std::string_view) {}
};

std::string ReadPlainly(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(0, std::ios::end);
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void Report(benchmark::State& state, std::size_t bytes, std::size_t pieces) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["pieces"] = static_cast<double>(pieces);
}

void BM_ExtractHtmlText_File(benchmark::State& state) {
  const auto& [bytes, path] = AllPages().Page(state);
  std::string pending;
  for (auto _ : state) {
    if (!ExtractHtmlText(path, pending)) state.SkipWithError("cannot read the page");
    benchmark::DoNotOptimize(HtmlTextList().data());
  }
  Report(state, bytes.size(), HtmlTextList().size());
}

// Kept and released as ExtractHtmlText keeps and releases its list, so that both
// sides meet the allocator in the same way.
std::vector<std::string>& MemchrRuns() {
  static std::vector<std::string> runs;
  return runs;
}

void BM_MemchrScan_File(benchmark::State& state) {
  const auto& [bytes, path] = AllPages().Page(state);
  for (auto _ : state) {
    MemchrRuns() = {};
    MemchrScan(ReadPlainly(path), MemchrRuns());
    benchmark::DoNotOptimize(MemchrRuns().data());
  }
  Report(state, bytes.size(), MemchrRuns().size());
}

// The memory variants keep their list's storage from one round to the next, so that
// they time the scan and the pieces, not the page faults of a fresh list.
void BM_ScanHtmlText_Memory(benchmark::State& state) {
  const std::string& bytes = AllPages().Page(state).first;
  std::vector<std::string> pieces;
  std::string pending;
  for (auto _ : state) {
    pieces.clear();
    ScanHtmlText(bytes, pieces, pending);
    benchmark::DoNotOptimize(pieces.data());
  }
  Report(state, bytes.size(), pieces.size());
}

void BM_MemchrScan_Memory(benchmark::State& state) {
  const std::string& bytes = AllPages().Page(state).first;
  std::vector<std::string> runs;
  for (auto _ : state) {
    runs.clear();
    MemchrScan(bytes, runs);
    benchmark::DoNotOptimize(runs.data());
  }
  Report(state, bytes.size(), runs.size());
}

void BM_ScanHtml_Count(benchmark::State& state) {
  const std::string& bytes = AllPages().Page(state).first;
  std::string pending;
  TCount count;
  for (auto _ : state) {
    count = {};
    ScanHtml(bytes, count, pending);
    benchmark::DoNotOptimize(count);
  }
  Report(state, bytes.size(), count.pieces);
}

void BM_MemchrScan_Count(benchmark::State& state) {
  const std::string& bytes = AllPages().Page(state).first;
  TCount count;
  for (auto _ : state) {
    count = {};
    MemchrScan(bytes, [&](std::string_view run) { count.Piece(run); });
    benchmark::DoNotOptimize(count);
  }
  Report(state, bytes.size(), count.pieces);
}

// Both sides must collect the same runs, or the comparison says nothing.
void BM_SamePieces(benchmark::State& state) {
  const std::string& bytes = AllPages().Page(state).first;
  std::vector<std::string> scanned;
  std::vector<std::string> plain;
  std::string pending;
  ScanHtmlText(bytes, scanned, pending);
  MemchrScan(bytes, plain);
  if (scanned != plain) state.SkipWithError("the two scans collect different runs");
  for (auto _ : state) benchmark::DoNotOptimize(scanned.data());
  Report(state, 0, scanned.size());
}

void PageSizes(benchmark::internal::Benchmark* bench) {
  bench->ArgsProduct({{1, 10, 100}, {kTable, kArticle}})->Unit(benchmark::kMillisecond);
  bench->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_SamePieces)->ArgsProduct({{1, 10, 100}, {kTable, kArticle}})->Iterations(1);
BENCHMARK(BM_ExtractHtmlText_File)->Apply(PageSizes);
BENCHMARK(BM_MemchrScan_File)->Apply(PageSizes);
BENCHMARK(BM_ScanHtmlText_Memory)->Apply(PageSizes);
BENCHMARK(BM_MemchrScan_Memory)->Apply(PageSizes);
BENCHMARK(BM_ScanHtml_Count)->Apply(PageSizes);
BENCHMARK(BM_MemchrScan_Count)->Apply(PageSizes);

}  // namespace

BENCHMARK_MAIN();
