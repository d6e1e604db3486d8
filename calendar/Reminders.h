// Reminders of the High-impact events of the chosen pair, a few minutes before each.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "calendar/EventFilter.h"
#include "feeds/ListRow.h"

struct TReminder {
  std::string title;  // "EUR/USD in 5 min: High impact"
  std::string body;   // "13:30 US: CPI (forecast 0.2%, previous 0.1%)"
};

// Remembers which events it has announced, so that each comes once in a run, whatever the
// refreshes of the calendar bring.
class TReminderBook {
 public:
  // The reminders due at `now` among `rows` (calendar rows in the user's zone, with their
  // instants): every High-impact event of the pair (`codes`, named `pairName` in the title;
  // empty codes take every pair, named by the event's own) that starts within `minutes`
  // after `now` and has not been announced yet. Nothing when `minutes` is 0.
  std::vector<TReminder> Due(const std::vector<TListRow>& rows, const TPairCodes& codes,
                             const std::string& pairName, int minutes, std::int64_t now);

 private:
  // The instant, pair and description of each event announced.
  std::set<std::string> announced_;
};
