#include "app/CalendarSettings.h"

#include <QSettings>

#include "calendar/ZoneRules.h"

namespace {

constexpr const char* kZoneKey = "calendar/zone";
constexpr const char* kLowestImpactKey = "calendar/lowest_impact";
constexpr const char* kRemindKey = "calendar/remind_minutes";
constexpr const char* kRefreshKey = "calendar/refresh_minutes";
constexpr const char* kFeedRefreshKey = "feeds/refresh_minutes";

// The key's text; none when it is missing or not one text (a value with a comma).
std::optional<std::string> Text(const QSettings& settings, const char* key) {
  const QVariant value = settings.value(key);
  if (!value.isValid()) return std::nullopt;
  if (value.typeId() != QMetaType::QString) return std::string(",");
  return value.toString().trimmed().toStdString();
}

std::string Shown(const char* key) {
  const std::string k = key;
  const std::size_t slash = k.find('/');
  return "[" + k.substr(0, slash) + "] " + k.substr(slash + 1);
}

void ReadMinutes(const QSettings& settings, const char* key, int& minutes,
                 const std::function<void(const std::string&)>& warn) {
  const auto text = Text(settings, key);
  if (!text) return;
  bool ok = false;
  const int value = QString::fromStdString(*text).toInt(&ok);
  if (!ok || value < 0 || value > kMaxCalendarMinutes) {
    warn(Shown(key) + ": not a number of minutes from 0 to " + std::to_string(kMaxCalendarMinutes) +
         "; the default is used");
    return;
  }
  minutes = value;
}

}  // namespace

TCalendarChoices DefaultCalendarChoices() {
  TCalendarChoices choices;
  choices.zone = MachineZoneId();
  return choices;
}

TCalendarChoices ReadCalendarChoices(QSettings& settings,
                                     const std::function<void(const std::string&)>& warn) {
  TCalendarChoices choices = DefaultCalendarChoices();
  if (const auto zone = Text(settings, kZoneKey)) {
    if (IsKnownZone(*zone)) {
      choices.zone = *zone;
    } else {
      warn(Shown(kZoneKey) + ": not a zone the system knows; the default is used");
    }
  }
  if (const auto impact = Text(settings, kLowestImpactKey)) {
    if (const auto lowest = LowestImpactNamed(*impact)) {
      choices.lowestImpact = *lowest;
    } else {
      warn(Shown(kLowestImpactKey) + ": not All, Low, Medium or High; the default is used");
    }
  }
  ReadMinutes(settings, kRemindKey, choices.remindMinutes, warn);
  ReadMinutes(settings, kRefreshKey, choices.refreshMinutes, warn);
  ReadMinutes(settings, kFeedRefreshKey, choices.feedRefreshMinutes, warn);
  return choices;
}

void WriteCalendarChoices(QSettings& settings, const TCalendarChoices& choices) {
  settings.setValue(kZoneKey, QString::fromStdString(choices.zone));
  settings.setValue(
      kLowestImpactKey,
      QString::fromUtf8(LowestImpactName(choices.lowestImpact).data(),
                        static_cast<qsizetype>(LowestImpactName(choices.lowestImpact).size())));
}
