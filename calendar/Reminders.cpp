/*
 * Picks the High-impact events about to start, words a reminder for each and records it so that
 * later calls pass over it.
 */
#include "calendar/Reminders.h"

#include "calendar/CalendarRows.h"
#include "calendar/Countdown.h"

namespace {

const std::string& SubItem(const TListRow& row, std::size_t index) {
  // A static empty string, so that the returned reference stays valid for a row with too few
  // cells.
  static const std::string none;
  return index < row.subItems.size() ? row.subItems[index] : none;
}

std::string Body(const TListRow& row) {
  std::string body = row.caption + " " + RowPair(row) + ": " + SubItem(row, 2);
  const std::string& forecast = SubItem(row, 3);
  const std::string& previous = SubItem(row, 4);
  std::string figures;
  if (!forecast.empty()) figures = "forecast " + forecast;
  if (!previous.empty()) figures += (figures.empty() ? "" : ", ") + ("previous " + previous);
  return figures.empty() ? body : body + " (" + figures + ")";
}

}  // namespace

std::vector<TReminder> TReminderBook::Due(const std::vector<TListRow>& rows,
                                          const TPairCodes& codes, const std::string& pairName,
                                          int minutes, std::int64_t now) {
  std::vector<TReminder> due;
  if (minutes <= 0) return due;
  for (const TListRow& row : rows) {
    if (!row.instant || row.impact != "High") continue;
    const std::int64_t start = *row.instant;
    // The window includes its beginning but not the start itself: with 5 minutes and a start at
    // 1000, reminders are due from 700 to 999.
    if (now >= start || now < start - std::int64_t{minutes} * 60) continue;
    const std::string& pair = RowPair(row);
    if (!PairMatches(pair, codes)) continue;
    // Recorded only after every other test, so an event skipped for its pair or time can still be
    // announced later.
    if (!announced_.insert(std::to_string(start) + "\t" + pair + "\t" + SubItem(row, 2)).second) {
      continue;
    }
    const std::string& name = codes.a.empty() ? pair : pairName;
    due.push_back({name + " in " + CountdownText(start, now) + ": High impact", Body(row)});
  }
  return due;
}
