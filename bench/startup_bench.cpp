// Start-up of the main window (construct, show, first paint) and its memory, each in a fresh
// process, beside a program with no web engine at all:
//   NoEngineWindow      a plain Qt window of the same layout, no engine code anywhere
//   MainWindow          the program's window as built: the engine is not loaded before a press
//   MainWindowEngineAtStart  the same window with the engine's libraries loaded before the
//                       application object, as linking them into the program would
//   MainWindowFirstPress  the program's window, then one press of "Dailyfx" until its page
//                       (from a loopback server) has loaded
// Counters: rss_kB is the process's resident set at the measured point, tree_pss_kB the
// proportional set of the process and its children (the engine's helper processes),
// engine_loaded whether the engine's libraries were in the process then (1) or not (0).
// Runs offscreen unless a display is set; the display changes the figures (graphics driver).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFont>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "app/EngineSandbox.h"
#include "app/TForm1.h"
#include "app/WebPane.h"
#include "tests/support/LoopbackServer.h"

extern char** environ;

namespace {

// ---- Memory of a process tree, from /proc.

long ProcField(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  }
  return 0;
}

std::vector<pid_t> TreeOf(pid_t root) {
  std::multimap<pid_t, pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    char state;
    pid_t parent;
    rest >> state >> parent;
    children.emplace(parent, std::stoi(name));
  }
  std::vector<pid_t> tree{root};
  for (std::size_t i = 0; i < tree.size(); ++i) {
    auto [from, to] = children.equal_range(tree[i]);
    for (auto it = from; it != to; ++it) tree.push_back(it->second);
  }
  return tree;
}

long TreePssKb() {
  long sum = 0;
  for (pid_t pid : TreeOf(getpid())) {
    sum += ProcField("/proc/" + std::to_string(pid) + "/smaps_rollup", "Pss:");
  }
  return sum;
}

// ---- The child processes: each shows its window and prints one line of figures.

// A window of the main window's layout built from plain Qt controls only.
QWidget* MakeNoEngineWindow() {
  auto* window = new QWidget;
  QFont font("MS Sans Serif");
  font.setPixelSize(11);
  window->setFont(font);
  window->resize(808, 530);
  auto* layout = new QVBoxLayout(window);
  auto* strip = new QWidget;
  strip->setFixedHeight(89);
  for (int i = 0; i < 3; ++i) (new QComboBox(strip))->setGeometry(136 + 200 * i, 8, 180, 21);
  for (int i = 0; i < 3; ++i) (new QPushButton("OK", strip))->setGeometry(592, 8 + 24 * i, 161, 25);
  layout->addWidget(strip);
  auto* pages = new QTabWidget;
  auto* list = new QTreeWidget;
  list->setHeaderLabels({"Titulek", "Popis", "URL", "Datum", "Data1", "Data2"});
  list->addTopLevelItem(new QTreeWidgetItem(QStringList{"Autor:", "x", "mailto:x", "2006"}));
  pages->addTab(list, "RSS");
  pages->addTab(new QTableWidget(50, 20), "DATA");
  pages->addTab(new QWidget, "Chart");
  pages->addTab(new QWidget, "Inet");
  layout->addWidget(pages, 1);
  layout->addWidget(new QStatusBar);
  return window;
}

// Calls `then` once, right after the first paint of `window` has been handled.
void AfterFirstPaint(QWidget* window, std::function<void()> then) {
  struct Filter : QObject {
    std::function<void()> then;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && then) QTimer::singleShot(0, std::exchange(then, {}));
      return false;
    }
  };
  auto* filter = new Filter;
  filter->then = std::move(then);
  filter->setParent(window);
  window->installEventFilter(filter);
}

bool EngineMapped() {
  std::ifstream in("/proc/self/maps");
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("libQt6WebEngineCore") != std::string::npos) return true;
  }
  return false;
}

void Report(double ms) {
  std::printf("%.3f %ld %ld %d\n", ms, ProcField("/proc/self/status", "VmRSS:"), TreePssKb(),
              EngineMapped());
  std::fflush(stdout);
}

// Shows the window of `mode` and reports once: at the first paint, or for "first-press"
// when the pressed page has loaded, timed from the press.
int RunChild(const std::string& mode, const std::string& base, char** argv) {
  int argc = 1;
  QElapsedTimer clock;
  clock.start();
  TurnOffEngineSandboxForRoot();
  // What linking the engine into the program would do before main: load its libraries and
  // run their start-up code, which asks Qt for the shared graphics context.
  if (mode == "engine-at-start") dlopen("libQt6WebEngineWidgets.so.6", RTLD_NOW | RTLD_GLOBAL);
  TApplication app(argc, argv);
  TForm1* form = mode == "no-engine" ? nullptr : new TForm1(EndpointsAt(base));
  std::unique_ptr<QWidget> window(form ? form : MakeNoEngineWindow());
  AfterFirstPaint(window.get(), [&] {
    if (mode != "first-press") {
      Report(clock.nsecsElapsed() / 1e6);
      app.quit();
      return;
    }
    clock.restart();
    form->PageControl1->setCurrentWidget(form->TabSheet3);
    form->Button9->click();
    QObject::connect(form->WebBrowser2->View(), SIGNAL(loadFinished(bool)), &app, SLOT(quit()));
  });
  window->show();
  app.exec();
  if (mode == "first-press") Report(clock.nsecsElapsed() / 1e6);
  return 0;
}

// ---- The benchmark side: one fresh child process per iteration.

struct Figures {
  double wallMs = 0;   // from the spawn to the child's report
  double childMs = 0;  // as the child timed itself
  long rssKb = 0;
  long treePssKb = 0;
  int engineMapped = 0;
};

bool Spawn(const std::string& mode, const std::string& base, Figures& figures) {
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  // The engine and Qt talk on stderr; keep the benchmark's table readable.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string modeArg = "--child=" + mode;
  std::string baseArg = "--base=" + base;
  char* argv[] = {self.data(), modeArg.data(), baseArg.data(), nullptr};

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return false;
  }
  FILE* in = fdopen(out[0], "r");
  const bool read = std::fscanf(in, "%lf %ld %ld %d", &figures.childMs, &figures.rssKb,
                                &figures.treePssKb, &figures.engineMapped) == 4;
  figures.wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::fclose(in);
  int status = 0;
  waitpid(pid, &status, 0);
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

void Measure(benchmark::State& state, const std::string& mode) {
  const std::string base = PageServer().Base();
  double rss = 0, pss = 0, inProcess = 0, mapped = 0;
  for (auto _ : state) {
    Figures f;
    if (!Spawn(mode, base, f)) {
      state.SkipWithError("the child process gave no figures");
      return;
    }
    state.SetIterationTime((mode == "first-press" ? f.childMs : f.wallMs) / 1e3);
    rss += f.rssKb;
    pss += f.treePssKb;
    inProcess += f.childMs;
    mapped += f.engineMapped;
  }
  using benchmark::Counter;
  state.counters["rss_kB"] = Counter(rss, Counter::kAvgIterations);
  state.counters["tree_pss_kB"] = Counter(pss, Counter::kAvgIterations);
  state.counters["engine_loaded"] = Counter(mapped, Counter::kAvgIterations);
  if (mode != "first-press") {
    state.counters["in_process_ms"] = Counter(inProcess, Counter::kAvgIterations);
  }
}

void NoEngineWindow(benchmark::State& state) { Measure(state, "no-engine"); }
void MainWindow(benchmark::State& state) { Measure(state, "as-built"); }
void MainWindowEngineAtStart(benchmark::State& state) { Measure(state, "engine-at-start"); }
void MainWindowFirstPress(benchmark::State& state) { Measure(state, "first-press"); }

}  // namespace

BENCHMARK(NoEngineWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(MainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(MainWindowEngineAtStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(MainWindowFirstPress)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  std::string mode, base;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--child=", 0) == 0) mode = arg.substr(8);
    if (arg.rfind("--base=", 0) == 0) base = arg.substr(7);
  }
  if (!mode.empty()) return RunChild(mode, base, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
