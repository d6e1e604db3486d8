/*
 * Gathers memory figures from Linux's /proc and prints them with two clock readings as one line.
 * The process's own figures come from its status file, while the tree's total adds up the Pss of
 * each process TreeOf finds. A field that is not found counts as 0.
 */
#include "bench/StartupReport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The key must open the line and include its colon, so "Pss:" does not match "Pss_Anon:". From
// "VmRSS:   5120 kB" stol skips the blanks, stops at the unit and gives 5120.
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
    // The name in parentheses may itself hold blanks and parentheses, so the last one counts: "42
    // (a) b) S 7" leaves "S 7", parent 7.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    char state;
    pid_t parent;
    rest >> state >> parent;
    children.emplace(parent, std::stoi(name));
  }
  std::vector<pid_t> tree{root};
  // Goes by index because push_back may move the elements; the list grows until no process in it
  // has unlisted children.
  for (std::size_t i = 0; i < tree.size(); ++i) {
    auto [from, to] = children.equal_range(tree[i]);
    for (auto it = from; it != to; ++it) tree.push_back(it->second);
  }
  return tree;
}

// The proportional set of this process and its children (the engine's helper processes).
long TreePssKb() {
  long sum = 0;
  for (pid_t pid : TreeOf(getpid())) {
    sum += ProcField("/proc/" + std::to_string(pid) + "/smaps_rollup", "Pss:");
  }
  return sum;
}

bool EngineMapped() {
  std::ifstream in("/proc/self/maps");
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("libQt6WebEngineCore") != std::string::npos) return true;
  }
  return false;
}

long long Ns(std::chrono::steady_clock::time_point at) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

}  // namespace

void ReportStart(std::chrono::steady_clock::time_point to,
                 std::chrono::steady_clock::time_point from) {
  std::printf("%lld %lld %ld %ld %ld %d\n", Ns(from), Ns(to), ProcField("/proc/self/status", "VmHWM:"),
              ProcField("/proc/self/status", "VmRSS:"), TreePssKb(), EngineMapped());
  // Stdout into a pipe is buffered, so the line is pushed out at once.
  std::fflush(stdout);
}
