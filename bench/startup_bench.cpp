// Start-up of the program's window (construct, show, first paint) and its memory, each in a
// fresh process, beside a bare Qt program of its own (bench/startup_bare: the same controls
// from plain Qt Widgets, no program code and none of its libraries):
//   BareWindow          startup_bare
//   MainWindow          the program as built (bench/startup_window): no engine before a press
//   MainWindowOverBare  the two above spawned in turn, pair after pair; map_ratio and
//                       peak_rss_ratio are the program's median over the bare one's (goal
//                       at most 1.10 each)
//   MainWindowEngineAtStart  the program with the engine's libraries loaded before the
//                       application object, as linking them into the program would
//   MainWindowFirstPress  the program, then one press of "EUR/USD" until its page (from a
//                       loopback server) has loaded, timed from the press
// The time of a start is from the spawn to the end of the first paint; peak_rss_kB is the
// process's peak resident set then, rss_kB its resident set, tree_pss_kB the proportional
// set of the process and its children (the engine's helper processes), engine_loaded whether
// the engine's libraries were in the process (1) or not (0).
// Runs offscreen unless a display is set; the display changes the figures (graphics driver).
// Pin it to one processor (taskset -c N) on a shared machine.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/LoopbackServer.h"

extern char** environ;

namespace {

struct Figures {
  double ms = 0;
  long peakRssKb = 0;
  long rssKb = 0;
  long treePssKb = 0;
  int engineMapped = 0;
};

std::string Beside(const char* name) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// Runs `program` with `args` and reads the line of bench/StartupReport.h.
bool Spawn(const std::string& program, std::vector<std::string> args, Figures& figures) {
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  // The engine and Qt talk on stderr; keep the benchmark's table readable.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string path = program;
  std::vector<char*> argv{path.data()};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return false;
  }
  FILE* in = fdopen(out[0], "r");
  long long fromNs = 0, toNs = 0;
  const bool read = std::fscanf(in, "%lld %lld %ld %ld %ld %d", &fromNs, &toNs,
                                &figures.peakRssKb, &figures.rssKb, &figures.treePssKb,
                                &figures.engineMapped) == 6;
  std::fclose(in);
  int status = 0;
  waitpid(pid, &status, 0);
  const auto to = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(toNs));
  const auto from =
      fromNs ? std::chrono::steady_clock::time_point(std::chrono::nanoseconds(fromNs)) : start;
  figures.ms = std::chrono::duration<double, std::milli>(to - from).count();
  return read;
}

LoopbackServer& PageServer() {
  static LoopbackServer* server = [] {
    auto* s = new LoopbackServer;
    s->Serve("/charts/ChartStation.html",
             "<html><head><title>Chart station</title></head><body><h1>EUR/USD</h1>"
             "<p>1.0842 1.0851 1.0839 1.0847</p></body></html>");
    return s;
  }();
  return *server;
}

bool SpawnBare(Figures& f) { return Spawn(Beside("startup_bare"), {}, f); }

bool SpawnProgram(const std::string& mode, Figures& f) {
  std::vector<std::string> args{mode};
  if (mode == "first-press") args.push_back(PageServer().Base());
  return Spawn(Beside("startup_window"), args, f);
}

void Count(benchmark::State& state, const std::vector<Figures>& runs) {
  double peak = 0, rss = 0, pss = 0, mapped = 0;
  for (const Figures& f : runs) {
    peak += f.peakRssKb;
    rss += f.rssKb;
    pss += f.treePssKb;
    mapped += f.engineMapped;
  }
  const double n = std::max<std::size_t>(runs.size(), 1);
  state.counters["peak_rss_kB"] = peak / n;
  state.counters["rss_kB"] = rss / n;
  state.counters["tree_pss_kB"] = pss / n;
  state.counters["engine_loaded"] = mapped / n;
}

template <typename Start>
void Measure(benchmark::State& state, Start start) {
  std::vector<Figures> runs;
  for (auto _ : state) {
    Figures f;
    if (!start(f)) {
      state.SkipWithError("the child process gave no figures");
      return;
    }
    state.SetIterationTime(f.ms / 1e3);
    runs.push_back(f);
  }
  Count(state, runs);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BareWindow(benchmark::State& state) { Measure(state, SpawnBare); }
void MainWindow(benchmark::State& state) {
  Measure(state, [](Figures& f) { return SpawnProgram("as-built", f); });
}
void MainWindowEngineAtStart(benchmark::State& state) {
  Measure(state, [](Figures& f) { return SpawnProgram("engine-at-start", f); });
}
void MainWindowFirstPress(benchmark::State& state) {
  Measure(state, [](Figures& f) { return SpawnProgram("first-press", f); });
}

void MainWindowOverBare(benchmark::State& state) {
  std::vector<double> bareMs, programMs, bareKb, programKb;
  for (auto _ : state) {
    Figures bare, program;
    if (!SpawnBare(bare) || !SpawnProgram("as-built", program)) {
      state.SkipWithError("the child process gave no figures");
      return;
    }
    state.SetIterationTime(program.ms / 1e3);
    bareMs.push_back(bare.ms);
    programMs.push_back(program.ms);
    bareKb.push_back(bare.peakRssKb);
    programKb.push_back(program.peakRssKb);
  }
  state.counters["bare_ms"] = Median(bareMs);
  state.counters["program_ms"] = Median(programMs);
  state.counters["map_ratio"] = Median(programMs) / Median(bareMs);
  state.counters["bare_peak_rss_kB"] = Median(bareKb);
  state.counters["program_peak_rss_kB"] = Median(programKb);
  state.counters["peak_rss_ratio"] = Median(programKb) / Median(bareKb);
}

}  // namespace

BENCHMARK(BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(MainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(MainWindowOverBare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(MainWindowEngineAtStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(MainWindowFirstPress)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  // The children start as on a first run: no settings of the user's, none left behind.
  char config[] = "/tmp/startup_bench-XXXXXX";
  if (!mkdtemp(config)) return 1;
  setenv("XDG_CONFIG_HOME", config, 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(config);
  return 0;
}
