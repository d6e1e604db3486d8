// The times that HTTP headers carry.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

using TSysSeconds = std::chrono::sys_seconds;

// An HTTP date in any of the three forms servers send: "Sun, 06 Nov 1994 08:49:37 GMT",
// "Sunday, 06-Nov-94 08:49:37 GMT" and "Sun Nov  6 08:49:37 1994"; nothing for any other
// text. The weekday is not checked.
std::optional<TSysSeconds> ParseHttpDate(std::string_view text);

// Until when a Retry-After value asks a client to wait, answered at `now`: a number of
// seconds (at most a day is taken) or an HTTP date; nothing when the value is neither.
//
//   RetryAfterUntil("120", now);  // now + 120 s
std::optional<TSysSeconds> RetryAfterUntil(std::string_view value, TSysSeconds now);
