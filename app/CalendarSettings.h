// The calendar's part of the settings file: the user's zone, the lowest impact the event
// panel shows, the reminders and the timed refreshes.
//
//   [calendar]
//   zone = Europe/Prague        ; an IANA zone or UTC; the machine's zone by default
//   lowest_impact = High        ; All, Low, Medium or High; All by default
//   remind_minutes = 5          ; before each High-impact event of the pair; 0: none
//   refresh_minutes = 60        ; reload the calendar this often; 0: never
//   [feeds]
//   refresh_minutes = 0         ; reload the feed last loaded this often; 0: never
#pragma once

#include <functional>
#include <string>

#include "calendar/Impact.h"

class QSettings;

struct TCalendarChoices {
  std::string zone = "UTC";
  TLowestImpact lowestImpact = TLowestImpact::All;
  int remindMinutes = 5;
  int refreshMinutes = 60;
  int feedRefreshMinutes = 0;
};

// The longest a reminder comes ahead or a refresh waits: a day.
inline constexpr int kMaxCalendarMinutes = 24 * 60;

// The choices' defaults, the zone the machine's.
TCalendarChoices DefaultCalendarChoices();

// The choices of `settings`, each bad value replaced by its default and named in one line
// given to `warn` ("[calendar] zone: not a zone the system knows; the default is used").
TCalendarChoices ReadCalendarChoices(QSettings& settings,
                                     const std::function<void(const std::string&)>& warn);

// Writes the two choices that the event panel makes into `settings`.
void WriteCalendarChoices(QSettings& settings, const TCalendarChoices& choices);
