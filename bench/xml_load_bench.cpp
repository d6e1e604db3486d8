// LoadFromFile of generated RSS 2.0 feeds of about 1, 10 and 100 MB, beside pugixml
// and tinyxml2 loading the same files into their trees: feeds whose texts are full
// of entities, with CR LF and with LF line ends, and a plain-text feed with few.
// Reload is a load into a parser that already holds the same tree, as the feed
// button does, beside pugixml's load_file into a document that holds one; Clear
// is the freeing of the loaded tree alone, unedited and edited, beside pugixml's
// reset. The tokenizer alone runs over the same files. Each figure is the median
// of five runs, on a warm heap: malloc returns no freed memory to the system. The
// rss2 feed is a typical RSS 2.0 feed of 10 MB.
//
// Scaling: a tag with N attributes, and an element with N empty children for
// comparison, loaded, written and freed; a document nested N deep, loaded, written
// with indentation and freed. Each should grow linearly in N; pugixml beside each does
// the same, its text written without indentation, and shows the machine's own growth
// (caches and fresh pages) on the shape. The feed-text rows load
// an RSS 2.0 feed whose one description (in CDATA) is N bytes of one shape and make its
// news rows, which shows it as text: plain words beside runs of "&", of "<", of "&#",
// of "]]" and of quoted values inside one tag, at two sizes ten times apart.
//
// Memory, taken in one more load outside the timed ones: every operator new and
// delete of this program (the libraries' included) and pugixml's allocations,
// through its hooks, add up the block sizes malloc hands out (malloc_usable_size),
// so malloc's rounding is counted. Counters, as multiples of the file's size:
// peak_x, the most held at once during the load; tree_x, what the loaded tree
// holds when the load returns. peak_KB is the peak in KB, which shows the
// tokenizer's flat window.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <fstream>
#include <new>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "feeds/FeedRows.h"
#include "xml/ECXMLParser.h"
#include "xml/ECXMLTokenizer.h"

namespace fs = std::filesystem;

namespace {

bool heapCounting = false;
std::size_t heapLive = 0;
std::size_t heapPeak = 0;

void* Counted(void* block) {
  if (block == nullptr || !heapCounting) return block;
  heapLive += malloc_usable_size(block);
  if (heapLive > heapPeak) heapPeak = heapLive;
  return block;
}

void Uncount(void* block) {
  if (block != nullptr && heapCounting) heapLive -= malloc_usable_size(block);
}

void Release(void* block) {
  Uncount(block);
  std::free(block);
}

void* CountedOrThrow(void* block) {
  if (block == nullptr) throw std::bad_alloc();
  return Counted(block);
}

void* AlignedBlock(std::size_t size, std::align_val_t alignment) {
  const auto align = static_cast<std::size_t>(alignment);
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}

}  // namespace

// The replaced operators pair malloc with free on purpose; GCC's -O2 inlining then
// reports the library's own new/delete pairs as mismatched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) { return CountedOrThrow(std::malloc(size ? size : 1)); }
void* operator new[](std::size_t size) { return CountedOrThrow(std::malloc(size ? size : 1)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Counted(std::malloc(size ? size : 1));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Counted(std::malloc(size ? size : 1));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return CountedOrThrow(AlignedBlock(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return CountedOrThrow(AlignedBlock(size, alignment));
}
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Release(block); }

namespace {

void* PugiAllocate(std::size_t size) { return Counted(std::malloc(size)); }

// An RSS 2.0 feed of about `size` bytes: lines under 200 bytes, entities and
// numeric references in the texts, descriptions over three lines.
std::string Feed(std::size_t size, const std::string& eol) {
  std::string feed = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + eol +
                     "<rss version=\"2.0\">" + eol + "<channel>" + eol +
                     "  <title>Forex News &amp; Analysis</title>" + eol +
                     "  <link>https://news.example.test/forex/</link>" + eol +
                     "  <description>Currency markets, every hour</description>" + eol;
  for (int i = 0; feed.size() < size; ++i) {
    const std::string n = std::to_string(i);
    feed += "  <item>" + eol;
    feed += "    <title>EUR/USD climbs as traders weigh the ECB&#039;s outlook &amp; data #" + n +
            "</title>" + eol;
    feed += "    <link>https://news.example.test/forex/2024/01/15/eur-usd-outlook-" + n +
            ".html</link>" + eol;
    feed += "    <description>&lt;p&gt;The euro rose 0.4% against the dollar on Monday as" + eol;
    feed += "      investors priced in a slower path of rate cuts &#x2013; analysts at the" + eol;
    feed +=
        "      bank said the move could extend to 1.10 &amp; beyond.&lt;/p&gt;</description>" + eol;
    feed += "    <pubDate>Mon, 15 Jan 2024 " + std::to_string(10 + i % 12) + ":" +
            std::to_string(10 + i % 50) + ":00 GMT</pubDate>" + eol;
    feed += "    <guid isPermaLink=\"false\">fx-news-" + n + "</guid>" + eol;
    feed += "    <category>Forex</category>" + eol;
    feed += "  </item>" + eol;
  }
  return feed + "</channel>" + eol + "</rss>" + eol;
}

// The same shape with plain texts: no entities, no references.
std::string PlainFeed(std::size_t size) {
  std::string feed =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n<channel>\n"
      "  <title>Forex News and Analysis</title>\n"
      "  <link>https://news.example.test/forex/</link>\n"
      "  <description>Currency markets, every hour</description>\n";
  for (int i = 0; feed.size() < size; ++i) {
    const std::string n = std::to_string(i);
    feed += "  <item>\n    <title>EUR/USD climbs as traders weigh the outlook and data " + n +
            "</title>\n";
    feed += "    <link>https://news.example.test/forex/2024/01/15/eur-usd-outlook-" + n +
            ".html</link>\n";
    feed += "    <description>The euro rose 0.4 percent against the dollar on Monday as\n";
    feed += "      investors priced in a slower path of rate cuts, and analysts at the\n";
    feed += "      bank said the move could extend to 1.10 and beyond.</description>\n";
    feed += "    <pubDate>Mon, 15 Jan 2024 " + std::to_string(10 + i % 12) + ":" +
            std::to_string(10 + i % 50) + ":00 GMT</pubDate>\n";
    feed += "    <guid isPermaLink=\"false\">fx-news-" + n + "</guid>\n";
    feed += "    <category>Forex</category>\n  </item>\n";
  }
  return feed + "</channel>\n</rss>\n";
}

// A typical RSS 2.0 feed, LF line ends: each item's title, link, a description of
// one paragraph with a few entities, pubDate, a guid with isPermaLink and three
// categories.
std::string Rss2Feed(std::size_t size) {
  std::string feed =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n<channel>\n"
      "  <title>Markets Desk</title>\n  <link>https://desk.example.test/</link>\n"
      "  <description>Rates, currencies and the calendar</description>\n"
      "  <language>en-us</language>\n";
  for (int i = 0; feed.size() < size; ++i) {
    const std::string n = std::to_string(i);
    feed += "    <item>\n      <title>Sterling steadies after jobs data, story " + n +
            "</title>\n      <link>https://desk.example.test/news/" + n + "</link>\n";
    feed += "      <description>The pound held near 1.27 against the dollar &amp; 0.86 "
            "against the euro after wage growth slowed, while traders said &quot;the "
            "next move&quot; rests on Thursday&#8217;s inflation print.</description>\n";
    feed += "      <pubDate>Tue, 16 Jan 2024 0" + std::to_string(i % 10) + ":30:00 +0000</pubDate>\n";
    feed += "      <guid isPermaLink=\"true\">https://desk.example.test/news/" + n + "</guid>\n";
    feed += "      <category>Forex</category>\n      <category>GBP</category>\n"
            "      <category>Economy</category>\n    </item>\n";
  }
  return feed + "</channel>\n</rss>\n";
}

struct FeedFile {
  std::string label;
  std::string path;
  std::size_t size;
};

class FeedFolder {
 public:
  FeedFolder() {
    std::string pattern = (fs::temp_directory_path() / "dravelt-xml-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    const struct {
      const char* name;
      std::size_t size;
    } sizes[] = {{"1MB", 1u << 20}, {"10MB", 10u << 20}, {"100MB", 100u << 20}};
    for (const auto& s : sizes) {
      Add(std::string(s.name) + "/entities-CRLF", Feed(s.size, "\r\n"));
      Add(std::string(s.name) + "/entities-LF", Feed(s.size, "\n"));
      Add(std::string(s.name) + "/plain-LF", PlainFeed(s.size));
    }
    Add("10MB/rss2-LF", Rss2Feed(10u << 20));
  }
  ~FeedFolder() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  const std::vector<FeedFile>& Files() const { return files_; }

 private:
  void Add(const std::string& label, const std::string& bytes) {
    std::string name = label;
    for (char& c : name) {
      if (c == '/') c = '-';
    }
    const std::string path = (folder_ / (name + ".xml")).string();
    std::ofstream(path, std::ios::binary) << bytes;
    files_.push_back({label, path, bytes.size()});
  }

  fs::path folder_;
  std::vector<FeedFile> files_;
};

// Times the load alone; building the loader and freeing its tree stay outside.
template <typename Loader>
void MeasureLoads(benchmark::State& state, const FeedFile& file, Loader load) {
  heapCounting = true;
  heapLive = heapPeak = 0;
  std::size_t held = 0;
  {
    const auto tree = load(file.path);
    benchmark::DoNotOptimize(tree);
    held = heapLive;
  }
  heapCounting = false;
  for (auto _ : state) {
    auto tree = load(file.path);
    state.PauseTiming();
    benchmark::DoNotOptimize(tree);
    tree = {};
    state.ResumeTiming();
  }
  const double size = static_cast<double>(file.size);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size));
  state.counters["peak_x"] = static_cast<double>(heapPeak) / size;
  state.counters["tree_x"] = static_cast<double>(held) / size;
  state.counters["peak_KB"] = static_cast<double>(heapPeak) / 1024.0;
}

// Loads into one document again and again; the first load stays outside the timing.
template <typename Document, typename LoadInto>
void MeasureReloads(benchmark::State& state, const FeedFile& file, LoadInto loadInto) {
  Document document;
  loadInto(document, file.path);
  for (auto _ : state) {
    loadInto(document, file.path);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size));
}

// Frees a loaded tree; the load before each free stays outside the timing.
template <typename Document, typename LoadInto, typename Free>
void MeasureFrees(benchmark::State& state, const FeedFile& file, LoadInto loadInto, Free free) {
  Document document;
  for (auto _ : state) {
    state.PauseTiming();
    loadInto(document, file.path);
    state.ResumeTiming();
    free(document);
    benchmark::ClobberMemory();
  }
}

void DraveltLoadInto(TECXMLParser& parser, const std::string& path) {
  parser.LoadFromFile(path);
  if (parser.RootItem().Name() != "rss") std::abort();
}

void PugixmlLoadInto(pugi::xml_document& document, const std::string& path) {
  if (!document.load_file(path.c_str())) std::abort();
}

std::unique_ptr<TECXMLParser> DraveltLoad(const std::string& path) {
  auto parser = std::make_unique<TECXMLParser>();
  parser->SetCrLfInAsString(true);
  parser->LoadFromFile(path);
  if (parser->RootItem().Name() != "rss") std::abort();
  return parser;
}

std::unique_ptr<pugi::xml_document> PugixmlLoad(const std::string& path) {
  auto document = std::make_unique<pugi::xml_document>();
  if (!document->load_file(path.c_str())) std::abort();
  return document;
}

std::unique_ptr<tinyxml2::XMLDocument> Tinyxml2Load(const std::string& path) {
  auto document = std::make_unique<tinyxml2::XMLDocument>();
  if (document->LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) std::abort();
  return document;
}

// Every token through the window LoadFromFile reads with, and its normalised text,
// viewed where it needs no change, building nothing.
std::size_t TokenizeOnly(const std::string& path) {
  std::ifstream in;
  in.rdbuf()->pubsetbuf(nullptr, 0);
  in.open(path, std::ios::binary);
  TXMLFileTokenizer tokenizer(in);
  std::string scratch;
  std::size_t bytes = 0;
  for (auto kind = tokenizer.TokenKind(); kind != xtEnd; kind = tokenizer.ReadToken()) {
    bytes += tokenizer.TokenView(scratch).size();
  }
  return bytes;
}

std::string Repeated(std::string_view piece, std::int64_t count) {
  std::string text;
  text.reserve(piece.size() * static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) text += piece;
  return text;
}

// Loads the document from memory through one window, writes it and frees it.
void LoadWriteFree(benchmark::State& state, const std::string& document, bool indented) {
  for (auto _ : state) {
    auto parser = std::make_unique<TECXMLParser>();
    parser->SetCrLfInAsString(indented);
    std::istringstream in(document);
    parser->RootItem().LoadFromLargeStream(in);
    benchmark::DoNotOptimize(parser->RootItem().AsString(2).size());
    parser.reset();
  }
  state.counters["N"] = static_cast<double>(state.range(0));
}

// pugixml's side: the same document loaded from memory, written into one string and freed.
// It writes without indentation: its indented text has no depth cap, so deep nesting would
// make the text grow with the square of the depth.
void PugixmlLoadWriteFree(benchmark::State& state, const std::string& document) {
  struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override {
      text.append(static_cast<const char*>(data), size);
    }
  };
  for (auto _ : state) {
    auto parsed = std::make_unique<pugi::xml_document>();
    parsed->load_buffer(document.data(), document.size());
    StringWriter writer;
    parsed->save(writer, "", pugi::format_raw);
    benchmark::DoNotOptimize(writer.text.size());
    parsed.reset();
  }
  state.counters["N"] = static_cast<double>(state.range(0));
}

std::string ManyAttributes(std::int64_t count) {
  std::string document = "<a";
  for (std::int64_t i = 0; i < count; ++i) {
    document += " k" + std::to_string(i) + "=\"v" + std::to_string(i) + "\"";
  }
  return document + "/>";
}

std::string ManyChildren(std::int64_t count) {
  return "<a>" + Repeated("<b k=\"v\"/>", count) + "</a>";
}

std::string DeepNesting(std::int64_t count) {
  return Repeated("<e>", count) + Repeated("</e>", count);
}

struct FeedText {
  const char* name;
  std::string_view head;
  std::string_view piece;
};

// A feed whose one description is the head and the piece repeated to N bytes, loaded
// from memory, and its news rows.
void FeedTextRows(benchmark::State& state, const FeedText& text) {
  const std::string document =
      "<rss version=\"2.0\"><channel><title>T</title><item><title>I</title>"
      "<description><![CDATA[" +
      std::string(text.head) +
      Repeated(text.piece, state.range(0) / static_cast<std::int64_t>(text.piece.size())) +
      "]]></description></item></channel></rss>";
  for (auto _ : state) {
    TECXMLParser parser;
    std::istringstream in(document);
    parser.RootItem().LoadFromLargeStream(in);
    benchmark::DoNotOptimize(FeedRows(parser.RootItem()).size());
  }
  state.counters["N"] = static_cast<double>(state.range(0));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // A warm heap for every library alike: malloc keeps what a freed tree gave back,
  // instead of handing it to the system and faulting it in again at the next load.
  // Left to itself, malloc raises its thresholds only after a large block is freed,
  // so whether the heap stays warm would depend on a library's largest buffer.
  // Blocks of the largest sizes come from the heap too: mapped apart, each would be
  // handed back when freed and faulted in again, page by page, when next asked for.
  // The threshold is the largest malloc takes: after the smaller rows, the nesting
  // row's freed heap passed 1 GiB, and a threshold there trimmed it after every run.
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  mallopt(M_MMAP_MAX, 0);
  pugi::set_memory_management_functions(PugiAllocate, Release);
  const FeedFolder feeds;
  for (const FeedFile& file : feeds.Files()) {
    const auto add = [&](const std::string& name, auto load) {
      benchmark::RegisterBenchmark(
          ("Load/" + file.label + "/" + name).c_str(),
          [&file, load](benchmark::State& state) { MeasureLoads(state, file, load); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
    };
    add("Dravelt", DraveltLoad);
    add("pugixml", PugixmlLoad);
    add("tinyxml2", Tinyxml2Load);
    add("TokenizerOnly", TokenizeOnly);
    const auto addRun = [&](const std::string& row, const std::string& name, auto measure) {
      return benchmark::RegisterBenchmark(
                 (row + "/" + file.label + "/" + name).c_str(),
                 [&file, measure](benchmark::State& state) { measure(state, file); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
    };
    addRun("Reload", "Dravelt", [](benchmark::State& state, const FeedFile& f) {
      MeasureReloads<TECXMLParser>(state, f, DraveltLoadInto);
    });
    addRun("Reload", "pugixml", [](benchmark::State& state, const FeedFile& f) {
      MeasureReloads<pugi::xml_document>(state, f, PugixmlLoadInto);
    });
    // A free can be far shorter than the untimed load before it, so the count of
    // runs is fixed rather than grown to a minimum time.
    addRun("Clear", "Dravelt", [](benchmark::State& state, const FeedFile& f) {
      MeasureFrees<TECXMLParser>(state, f, DraveltLoadInto,
                                 [](TECXMLParser& parser) { parser.Clear(); });
    })->Iterations(10);
    // The same after a look-up of a missing child, which adds it: the tree is then
    // no longer as its load left it and is freed element by element.
    addRun("Clear", "Dravelt-edited", [](benchmark::State& state, const FeedFile& f) {
      MeasureFrees<TECXMLParser>(
          state, f,
          [](TECXMLParser& parser, const std::string& path) {
            DraveltLoadInto(parser, path);
            parser.RootItem().Items(0).ItemByName("Priority");
          },
          [](TECXMLParser& parser) { parser.Clear(); });
    })->Iterations(10);
    addRun("Clear", "pugixml", [](benchmark::State& state, const FeedFile& f) {
      MeasureFrees<pugi::xml_document>(state, f, PugixmlLoadInto,
                                       [](pugi::xml_document& document) { document.reset(); });
    })->Iterations(10);
  }
  struct Shape {
    const char* name;
    std::string (*document)(std::int64_t);
    bool indented;  // written with indentation, as a deep document is most often looked at
  };
  static constexpr Shape shapes[] = {{"Scaling/Attributes", ManyAttributes, false},
                                     {"Scaling/Children", ManyChildren, false},
                                     {"Scaling/Nesting", DeepNesting, true}};
  for (const Shape& shape : shapes) {
    const auto add = [&](const char* reader, auto measure) {
      benchmark::RegisterBenchmark((std::string(shape.name) + "/" + reader).c_str(),
                                   [&shape, measure](benchmark::State& state) {
                                     measure(state, shape.document(state.range(0)));
                                   })
          ->RangeMultiplier(10)
          ->Range(10'000, 1'000'000)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Iterations(1)
          ->Repetitions(3)
          ->ReportAggregatesOnly(true);
    };
    add("Dravelt", [&shape](benchmark::State& state, const std::string& document) {
      LoadWriteFree(state, document, shape.indented);
    });
    add("pugixml", PugixmlLoadWriteFree);
  }
  static constexpr FeedText texts[] = {
      {"Scaling/FeedText/plain", "", "Rates rose. "},
      {"Scaling/FeedText/ampersands", "", "&"},
      {"Scaling/FeedText/less-thans", "", "<"},
      {"Scaling/FeedText/numeric-starts", "", "&#"},
      {"Scaling/FeedText/brackets", "", "]]"},
      {"Scaling/FeedText/quotes-in-tag", "<a", " q=\"'\" r='\"'"},
  };
  for (const FeedText& text : texts) {
    benchmark::RegisterBenchmark(text.name, [&text](benchmark::State& state) {
      FeedTextRows(state, text);
    })
        ->Arg(200'000)
        ->Arg(2'000'000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
