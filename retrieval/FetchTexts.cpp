/*
 * Words the errors and status bar notes of the fetch sequence. Longer texts are built from shorter
 * ones: RefusesUntilText joins SourceName and ClockText, and HttpRefusalText takes its status from
 * HttpStatusText. Nothing is remembered between calls, and the current time is passed in, so one
 * fetch can word its texts against a single moment.
 */
#include "retrieval/FetchTexts.h"

#include <time.h>

#include <cstdio>

namespace {

using namespace std::chrono;

struct TStatusReason {
  long status;
  const char* reason;
};

constexpr TStatusReason kReasons[] = {
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Content Too Large"},
    {414, "URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Range Not Satisfiable"},
    {417, "Expectation Failed"},
    {418, "I'm a teapot"},
    {421, "Misdirected Request"},
    {422, "Unprocessable Content"},
    {425, "Too Early"},
    {426, "Upgrade Required"},
    {428, "Precondition Required"},
    {429, "Too Many Requests"},
    {431, "Request Header Fields Too Large"},
    {451, "Unavailable For Legal Reasons"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
    {507, "Insufficient Storage"},
    {508, "Loop Detected"},
    {511, "Network Authentication Required"},
};

// localtime_r fills the caller's struct instead of the static one that localtime shares between
// threads.
tm LocalTime(TSysSeconds time) {
  const time_t t = static_cast<time_t>(time.time_since_epoch().count());
  tm local{};
  localtime_r(&t, &local);
  return local;
}

std::string Count(long long n, const char* unit) {
  return n == 1 ? std::string(unit) : std::to_string(n) + ' ' + unit + 's';
}

}  // namespace

std::string ClockText(TSysSeconds time, TSysSeconds now) {
  const tm at = LocalTime(time);
  const tm today = LocalTime(now);
  char text[64];
  // The day of the year alone would take the same day of another year for today. Both are local
  // days, so at 00:01 a time two minutes earlier is shown with its date.
  if (at.tm_year == today.tm_year && at.tm_yday == today.tm_yday) {
    std::snprintf(text, sizeof text, "%02d:%02d", at.tm_hour, at.tm_min);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", at.tm_year + 1900, at.tm_mon + 1,
                  at.tm_mday, at.tm_hour, at.tm_min);
  }
  return text;
}

// The largest unit that divides evenly is used: 7200 gives "2 hours", 5400 "90 minutes", 90 "90
// seconds". Zero divides by every unit, so the tests for s > 0 leave it as "0 seconds".
std::string IntervalText(seconds interval) {
  const long long s = interval.count();
  if (s > 0 && s % 3600 == 0) return Count(s / 3600, "hour");
  if (s > 0 && s % 60 == 0) return Count(s / 60, "minute");
  return Count(s, "second");
}

std::string HttpStatusText(long status) {
  for (const TStatusReason& r : kReasons) {
    if (r.status == status) return std::to_string(status) + ' ' + r.reason;
  }
  return std::to_string(status);
}

// The path is cut off before the search for "@", so one in the path is not taken for the end of a
// user name: "user@host:8080/a@b" gives "host:8080".
std::string UrlHost(std::string_view url) {
  const std::size_t scheme = url.find("://");
  std::string_view rest = scheme == std::string_view::npos ? url : url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  const std::size_t user = rest.rfind('@');
  if (user != std::string_view::npos) rest.remove_prefix(user + 1);
  return std::string(rest);
}

// The query goes first, as it may hold slashes: "host/data/week.xml?v=a/b" gives "week.xml at
// host".
std::string SourceName(std::string_view url) {
  const std::string host = UrlHost(url);
  const std::size_t scheme = url.find("://");
  std::string_view rest = scheme == std::string_view::npos ? url : url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("?#"));
  const std::size_t slash = rest.rfind('/');
  const std::string_view name =
      slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  return name.empty() ? host : std::string(name) + " at " + host;
}

std::string HttpRefusalText(long status, std::string_view url) {
  return "The server answered " + HttpStatusText(status) + " for " + std::string(url);
}

std::string WebPageText(std::string_view url, std::string_view expected) {
  return UrlHost(url) + " sent a web page instead of " + std::string(expected);
}

// Any status but 503 reads as too many requests, so callers should pass only 429 or 503.
std::string RefusalReason(long status) {
  return status == 503 ? "service unavailable" : "too many requests";
}

// Ends with a full stop, being a whole error message that nothing is appended to.
std::string RefusesUntilText(std::string_view url, TSysSeconds until, std::string_view reason,
                             TSysSeconds now) {
  return SourceName(url) + " refuses requests until " + ClockText(until, now) + " (" +
         std::string(reason) + ").";
}
