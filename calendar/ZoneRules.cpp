/*
 * Answers the calendar's questions about zones from Qt's zone data, and wraps a zone as the plain
 * offset function that RowInZone takes.
 */
#include "calendar/ZoneRules.h"

#include <QDateTime>

namespace {

QDateTime AtInstant(std::int64_t utcSeconds) {
  return QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone::utc());
}

}  // namespace

QTimeZone ZoneNamed(const std::string& zoneId) {
  // Names of UTC are settled before the system's data is asked, so they work even where it lacks
  // them.
  if (IsUtcZone(zoneId)) return QTimeZone::utc();
  QTimeZone zone(QByteArray::fromStdString(zoneId));
  return zone.isValid() ? zone : QTimeZone::utc();
}

bool IsKnownZone(const std::string& zoneId) {
  return IsUtcZone(zoneId) || QTimeZone::isTimeZoneIdAvailable(QByteArray::fromStdString(zoneId));
}

std::string MachineZoneId() {
  const QByteArray id = QTimeZone::systemTimeZoneId();
  return id.isEmpty() ? std::string("UTC") : id.toStdString();
}

TZoneOffset ZoneOffset(const QTimeZone& zone) {
  // The lambda holds its own copy of the zone and may outlive the argument. It asks per instant,
  // so rows on either side of a clock change get different offsets.
  return [zone](std::int64_t utcSeconds) { return zone.offsetFromUtc(AtInstant(utcSeconds)); };
}

std::vector<TListRow> RowsInZone(const std::vector<TListRow>& utcRows, const std::string& zoneId) {
  const TZoneOffset offset = ZoneOffset(ZoneNamed(zoneId));
  std::vector<TListRow> rows;
  rows.reserve(utcRows.size());
  for (const TListRow& row : utcRows) rows.push_back(RowInZone(row, offset));
  return rows;
}

std::string ZoneAbbreviation(const QTimeZone& zone, std::int64_t utcSeconds) {
  return zone.abbreviation(AtInstant(utcSeconds)).toStdString();
}
