// The feed addresses that the feed box remembers across runs.
#pragma once

#include <string>
#include <vector>

// How many loaded addresses the feed box keeps besides the four of the build.
inline constexpr std::size_t kFeedHistorySize = 20;

// `history` (most recent first) after a successful load of `address`: the address first,
// its earlier place dropped, at most kFeedHistorySize entries. A blank address and one of
// the `builtIn` feeds, which the box always holds, leave it as it is.
std::vector<std::string> WithFeedLoaded(std::vector<std::string> history,
                                        const std::string& address,
                                        const std::vector<std::string>& builtIn);

// `history` as read from a file that someone may have edited: blank entries, built-in
// feeds and repeats dropped, at most kFeedHistorySize entries.
std::vector<std::string> CleanFeedHistory(const std::vector<std::string>& history,
                                          const std::vector<std::string>& builtIn);
