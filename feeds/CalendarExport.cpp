/*
 * Turns the weekly calendar export's XML tree into flat event records, and rewrites date and time
 * texts in the calendar's forms. ExportEvents copies the fields without judging them; ExportDate
 * and ExportTime take one text each and share NumberIn for the range checks. Neither reports an
 * error: a text that fails a check comes back unchanged.
 */
#include "feeds/CalendarExport.h"

#include <charconv>
#include <optional>

#include "text/Text.h"
#include "xml/XMLItem.h"

namespace {

std::string FieldOf(const TXMLItem& event, std::string_view name) {
  const int index = event.IndexOfName(name, 0);
  return index < 0 ? std::string() : Trim(event.Items(index).Text());
}

// The number written by all of `digits` (one to `maxDigits` of them), if it lies in
// `low` to `high`.
std::optional<int> NumberIn(std::string_view digits, std::size_t maxDigits, int low, int high) {
  if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
  int value = 0;
  // from_chars stops at the first character that is no digit, so "5x" would read as 5; comparing
  // `end` with the text's end rejects it.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Holds for 0 to 99 only: 7 gives "07".
std::string TwoDigits(int n) {
  return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

bool IsCalendarExport(const TXMLItem& document) {
  return document.Name() == kCalendarExportElement;
}

std::vector<TExportEvent> ExportEvents(const TXMLItem& document) {
  std::vector<TExportEvent> events;
  for (int i = 0; i < document.Count(); ++i) {
    const TXMLItem& event = document.Items(i);
    if (event.Name() != "event") continue;
    // The values fill TExportEvent by position and all are strings, so a changed order on either
    // side would still compile and mix up the fields.
    events.push_back({FieldOf(event, "title"), FieldOf(event, "country"), FieldOf(event, "date"),
                      FieldOf(event, "time"), FieldOf(event, "impact"), FieldOf(event, "forecast"),
                      FieldOf(event, "previous"), FieldOf(event, "url")});
  }
  return events;
}

std::string ExportDate(std::string_view date) {
  const std::size_t first = date.find('-');
  const std::size_t second = first == std::string_view::npos ? first : date.find('-', first + 1);
  if (second == std::string_view::npos) return std::string(date);
  const auto month = NumberIn(date.substr(0, first), 2, 1, 12);
  const auto day = NumberIn(date.substr(first + 1, second - first - 1), 2, 1, 31);
  const std::string_view yearText = date.substr(second + 1);
  const auto year = yearText.size() == 4 ? NumberIn(yearText, 4, 0, 9999) : std::nullopt;
  if (!month || !day || !year) return std::string(date);
  return std::to_string(*month) + "/" + std::to_string(*day) + "/" + std::string(yearText);
}

std::string ExportTime(std::string_view time) {
  const std::size_t colon = time.find(':');
  // Leaves room for two minute digits and two letters after the colon, which also keeps the substr
  // calls below within the text.
  if (colon == std::string_view::npos || time.size() < colon + 5) return std::string(time);
  const auto hour = NumberIn(time.substr(0, colon), 2, 1, 12);
  const std::string_view minuteText = time.substr(colon + 1, 2);
  const auto minute = minuteText.size() == 2 ? NumberIn(minuteText, 2, 0, 59) : std::nullopt;
  // "am" or "pm", in any letter case, maybe after a blank.
  const std::string_view half = TrimView(time.substr(colon + 3));
  const bool am = SameText(half, "am");
  if (!hour || !minute || (!am && !SameText(half, "pm"))) return std::string(time);
  // The remainder turns 12 into 0 before the half day is added: 12am gives 0, 12pm gives 12, 1pm
  // gives 13.
  const int hour24 = *hour % 12 + (am ? 0 : 12);
  return TwoDigits(hour24) + ":" + TwoDigits(*minute);
}
