#include "retrieval/HttpDate.h"

#include <array>

#include "text/Text.h"

namespace {

using namespace std::chrono;

// A Retry-After of more than this is a server's mistake rather than its wish.
constexpr seconds kLongestRetryAfter = hours(24);

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the fields of a date left to right; any mismatch makes it fail for good.
class TReader {
 public:
  explicit TReader(std::string_view text) : text_(TrimView(text)) {}

  bool Failed() const { return failed_; }
  bool AtEnd() const { return text_.empty(); }

  // Exactly `width` digits, or 1 to `width` when `exact` is false.
  int Number(std::size_t width, bool exact = true) {
    std::size_t n = 0;
    int value = 0;
    while (n < width && n < text_.size() && IsDigit(text_[n])) {
      value = value * 10 + (text_[n] - '0');
      ++n;
    }
    if (n == 0 || (exact && n != width)) failed_ = true;
    text_.remove_prefix(n);
    return value;
  }
  void Literal(std::string_view literal) {
    if (!text_.starts_with(literal)) failed_ = true;
    text_.remove_prefix(std::min(literal.size(), text_.size()));
  }
  void Spaces() {
    if (text_.empty() || text_.front() != ' ') failed_ = true;
    while (!text_.empty() && text_.front() == ' ') text_.remove_prefix(1);
  }
  // A month's three letters, as 1 to 12.
  unsigned Month() {
    for (std::size_t m = 0; m < kMonths.size(); ++m) {
      if (text_.size() >= 3 && SameText(text_.substr(0, 3), kMonths[m])) {
        text_.remove_prefix(3);
        return static_cast<unsigned>(m + 1);
      }
    }
    failed_ = true;
    return 0;
  }
  // Letters of a weekday's name, which say nothing the date does not.
  void Weekday() {
    std::size_t n = 0;
    while (n < text_.size() &&
           ((text_[n] >= 'A' && text_[n] <= 'Z') || (text_[n] >= 'a' && text_[n] <= 'z'))) {
      ++n;
    }
    if (n < 3) failed_ = true;
    text_.remove_prefix(n);
  }
  char Peek() const { return text_.empty() ? '\0' : text_.front(); }

 private:
  std::string_view text_;
  bool failed_ = false;
};

std::optional<TSysSeconds> Instant(int year, unsigned month, unsigned day, int hour, int minute,
                                   int second) {
  const year_month_day date{std::chrono::year(year), std::chrono::month(month),
                            std::chrono::day(day)};
  if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  return sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
}

}  // namespace

std::optional<TSysSeconds> ParseHttpDate(std::string_view text) {
  TReader r(text);
  r.Weekday();
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  int hour = 0, minute = 0, second = 0;
  const auto time = [&] {
    hour = r.Number(2);
    r.Literal(":");
    minute = r.Number(2);
    r.Literal(":");
    second = r.Number(2);
  };
  if (r.Peek() == ',') {
    r.Literal(",");
    r.Spaces();
    day = static_cast<unsigned>(r.Number(2));
    if (r.Peek() == '-') {
      // RFC 850: "06-Nov-94", a two-digit year read as the nearest to our time.
      r.Literal("-");
      month = r.Month();
      r.Literal("-");
      year = r.Number(2);
      year += year < 70 ? 2000 : 1900;
    } else {
      r.Spaces();
      month = r.Month();
      r.Spaces();
      year = r.Number(4);
    }
    r.Spaces();
    time();
    r.Spaces();
    r.Literal("GMT");
  } else {
    // asctime: "Nov  6 08:49:37 1994".
    r.Spaces();
    month = r.Month();
    r.Spaces();
    day = static_cast<unsigned>(r.Number(2, false));
    r.Spaces();
    time();
    r.Spaces();
    year = r.Number(4);
  }
  if (r.Failed() || !r.AtEnd()) return std::nullopt;
  return Instant(year, month, day, hour, minute, second);
}

std::optional<TSysSeconds> RetryAfterUntil(std::string_view value, TSysSeconds now) {
  const std::string_view trimmed = TrimView(value);
  if (!trimmed.empty() && std::all_of(trimmed.begin(), trimmed.end(), IsDigit)) {
    // Long runs of digits only need to pass the longest wait.
    if (trimmed.size() > 6) return now + kLongestRetryAfter;
    seconds wait(std::stoll(std::string(trimmed)));
    return now + std::min(wait, kLongestRetryAfter);
  }
  const std::optional<TSysSeconds> date = ParseHttpDate(trimmed);
  if (!date) return std::nullopt;
  return std::min(*date, now + kLongestRetryAfter);
}
