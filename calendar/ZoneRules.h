// The user's zone from the system's zone data, as the calendar's rules take it.
#pragma once

#include <QTimeZone>
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/EventTime.h"

// The zone named `zoneId` (an IANA name or "UTC"); UTC when the system knows no such zone.
QTimeZone ZoneNamed(const std::string& zoneId);
// Whether the system's zone data knows `zoneId`.
bool IsKnownZone(const std::string& zoneId);
// The machine's own zone, by its IANA name.
std::string MachineZoneId();

// The offsets of `zone`, summer time included.
TZoneOffset ZoneOffset(const QTimeZone& zone);
// The calendar rows of the main list (times in UTC) in the zone named `zoneId`, as
// RowInZone gives each. Plain data and the system's zone data only, so that a
// download's worker can make them.
std::vector<TListRow> RowsInZone(const std::vector<TListRow>& utcRows, const std::string& zoneId);
// The zone's abbreviation at an instant: "CET" or "CEST" for Europe/Prague.
std::string ZoneAbbreviation(const QTimeZone& zone, std::int64_t utcSeconds);
