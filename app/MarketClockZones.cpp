#include "app/MarketClockZones.h"

#include <QDateTime>
#include <QTimeZone>
#include <vector>

namespace {

// Loaded once from the system's zone data; the machine's own zone is not among them, so
// that the date line follows a change of it.
const std::vector<QTimeZone>& CentreZones() {
  static const std::vector<QTimeZone> zones = [] {
    std::vector<QTimeZone> loaded;
    for (const TCentre& centre : kMarketCentres) loaded.emplace_back(QByteArray(centre.zone));
    return loaded;
  }();
  return zones;
}

}  // namespace

TClockReading ReadMarketClock(std::chrono::system_clock::time_point instant) {
  const qint64 ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count();
  const QDate date = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).date();
  TClockReading reading{date.year(), date.month(), date.day(), {}};
  for (std::size_t i = 0; i < kCentreCount; ++i) {
    const QTime time = QDateTime::fromMSecsSinceEpoch(ms, CentreZones()[i]).time();
    reading.centres[i] = {time.hour(), time.minute(), time.second()};
  }
  return reading;
}
