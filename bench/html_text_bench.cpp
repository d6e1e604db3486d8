// ExtractHtmlText on generated table pages of 1 to 100 MB, beside the least any
// extractor must do: one memchr-driven pass over the same bytes collecting the same text
// runs. The file variants include reading the page; the memory variants scan bytes in
// memory. Each figure is the median of five repetitions.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "retrieval/HtmlScan.h"
#include "retrieval/HtmlText.h"
#include "retrieval/Text.h"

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
  // The page of about `megabytes` MB, in memory and as a file.
  const std::pair<std::string, std::string>& Page(int megabytes) {
    auto [at, made] = pages_.try_emplace(megabytes);
    if (made) {
      at->second.first = TablePage(static_cast<std::size_t>(megabytes) << 20);
      at->second.second = (folder_ / ("page" + std::to_string(megabytes) + ".html")).string();
      std::ofstream(at->second.second, std::ios::binary) << at->second.first;
    }
    return at->second;
  }

 private:
  fs::path folder_;
  std::map<int, std::pair<std::string, std::string>> pages_;  // bytes, path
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
  const auto& [bytes, path] = AllPages().Page(static_cast<int>(state.range(0)));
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
  const auto& [bytes, path] = AllPages().Page(static_cast<int>(state.range(0)));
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
  const std::string& bytes = AllPages().Page(static_cast<int>(state.range(0))).first;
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
  const std::string& bytes = AllPages().Page(static_cast<int>(state.range(0))).first;
  std::vector<std::string> runs;
  for (auto _ : state) {
    runs.clear();
    MemchrScan(bytes, runs);
    benchmark::DoNotOptimize(runs.data());
  }
  Report(state, bytes.size(), runs.size());
}

void BM_ScanHtml_Count(benchmark::State& state) {
  const std::string& bytes = AllPages().Page(static_cast<int>(state.range(0))).first;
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
  const std::string& bytes = AllPages().Page(static_cast<int>(state.range(0))).first;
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
  const std::string& bytes = AllPages().Page(static_cast<int>(state.range(0))).first;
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
  bench->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
  bench->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_SamePieces)->Arg(1)->Arg(10)->Arg(100)->Iterations(1);
BENCHMARK(BM_ExtractHtmlText_File)->Apply(PageSizes);
BENCHMARK(BM_MemchrScan_File)->Apply(PageSizes);
BENCHMARK(BM_ScanHtmlText_Memory)->Apply(PageSizes);
BENCHMARK(BM_MemchrScan_Memory)->Apply(PageSizes);
BENCHMARK(BM_ScanHtml_Count)->Apply(PageSizes);
BENCHMARK(BM_MemchrScan_Count)->Apply(PageSizes);

}  // namespace

BENCHMARK_MAIN();
