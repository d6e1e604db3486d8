// Calendar times in the user's zone: the source writes each event's Date (M/D/YYYY) and
// Time (HH:MM) in UTC; the rows the user sees carry them in a zone of his choice.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "feeds/ListRow.h"

// A zone's offset from UTC, in seconds east of Greenwich, at a UTC instant (seconds since
// 1970). The window layer supplies one from the system's zone data; tests write their own.
using TZoneOffset = std::function<int(std::int64_t utcSeconds)>;

// The instant of a Date and a clock Time read as UTC; none when the date is not
// month/day/year or the time is a word ("All Day", "Tentative") or empty.
//
//   EventInstant("3/29/2026", "01:30")  // 1774747800
std::optional<std::int64_t> EventInstant(const std::string& date, const std::string& time);

// A calendar row of the main list (caption the Time, first sub-item the Date) with its Date
// and Time as `offset` gives them, and its instant; a row whose time is a word keeps the
// source's texts and has no instant. Padding follows the source: "08:30" gives "09:30",
// "8:30" gives "9:30"; "01/05/2026" keeps two digits, "1/5/2026" none.
TListRow RowInZone(const TListRow& utcRow, const TZoneOffset& offset);

// The zones of the event panel's box: the machine's, UTC, then `centres` (the market
// clock's), and `chosen` where none of them is it; each once, in that order.
std::vector<std::string> ZoneChoices(const std::string& machine,
                                     const std::vector<std::string>& centres,
                                     const std::string& chosen);

// The zone names that mean UTC itself, whose times need no note beyond the source's.
bool IsUtcZone(const std::string& zoneId);

// The status bar's note on the times shown: "* Times are listed GTM." for UTC, else
// "* Times are listed in Europe/Prague (CET)." with the zone's abbreviation at the moment.
std::string TimesNote(const std::string& zoneId, const std::string& abbreviation);
