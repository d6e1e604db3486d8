// The weekly calendar export: a "weeklyevents" document of "event" elements, each with
// its title, country (a currency code, or "All"), date (MM-DD-YYYY), time (h:mmam or
// h:mmpm in UTC, or a word such as "All Day", or nothing), impact, forecast, previous and
// maybe the event's page. Both the calendar and the indicators read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TXMLItem;

inline constexpr std::string_view kCalendarExportElement = "weeklyevents";

// One event, each field trimmed and otherwise as written (CDATA and entities decoded).
struct TExportEvent {
  std::string title;
  std::string country;
  std::string date;
  std::string time;
  std::string impact;
  std::string forecast;
  std::string previous;
  std::string url;
};

// Whether the document element is the export's.
bool IsCalendarExport(const TXMLItem& document);

// The "event" children of the document element, in document order; a missing field is
// empty. Other children are passed over.
std::vector<TExportEvent> ExportEvents(const TXMLItem& document);

// The date in the calendar's form, month/day/year without leading zeros: "01-05-2027"
// gives "1/5/2027". A text that is not such a date stays as written.
std::string ExportDate(std::string_view date);

// The time on a 24-hour clock, "HH:MM": "12:05am" gives "00:05", "1:30pm" gives "13:30".
// A word ("All Day", "Tentative"), an empty text or anything else stays as written.
std::string ExportTime(std::string_view time);
