#include "app/FeedHistory.h"

#include <algorithm>

#include "text/Text.h"

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::ranges::find(list, s) != list.end();
}
}  // namespace

std::vector<std::string> WithFeedLoaded(std::vector<std::string> history,
                                        const std::string& address,
                                        const std::vector<std::string>& builtIn) {
  // Trimming serves this test only: addresses are compared and stored with their blanks.
  if (TrimView(address).empty() || Contains(builtIn, address)) return history;
  // Erasing first turns a repeat into a move: loading C in {A, B, C} gives {C, A, B}.
  std::erase(history, address);
  history.insert(history.begin(), address);
  if (history.size() > kFeedHistorySize) history.resize(kFeedHistorySize);
  return history;
}

std::vector<std::string> CleanFeedHistory(const std::vector<std::string>& history,
                                          const std::vector<std::string>& builtIn) {
  std::vector<std::string> clean;
  for (const std::string& address : history) {
    if (clean.size() == kFeedHistorySize) break;
    if (TrimView(address).empty() || Contains(builtIn, address) || Contains(clean, address)) {
      continue;
    }
    clean.push_back(address);
  }
  return clean;
}
