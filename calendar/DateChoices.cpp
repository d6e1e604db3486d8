/*
 * Each row's date is compared with the last choice alone, so an empty date after a first choice is
 * kept.
 */
#include "calendar/DateChoices.h"

#include "calendar/CalendarRows.h"

std::vector<std::string> DateChoices(const std::vector<TListRow>& listRows) {
  std::vector<std::string> choices;
  for (std::size_t i = 1; i < listRows.size(); ++i) {
    const std::string& date = RowDate(listRows[i]);
    if (date != (choices.empty() ? std::string() : choices.back())) choices.push_back(date);
  }
  return choices;
}
