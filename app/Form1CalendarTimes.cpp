#include <QComboBox>
#include <QStatusBar>
#include <chrono>
#include <exception>

#include "app/AppCursor.h"
#include "app/TForm1.h"
#include "app/WindowDownload.h"
#include "calendar/CalendarRows.h"
#include "calendar/EventFilter.h"
#include "calendar/Form2.h"
#include "widgets/ListView.h"

namespace {

// Whether a refresh every `minutes` (0: never) is due at `now` after `last`.
bool Due(int minutes, const std::optional<std::int64_t>& last, std::int64_t now) {
  return minutes > 0 && last && now - *last >= std::int64_t{minutes} * 60;
}

// The note of a timed refresh that failed: the user did not ask for it, so no box.
QString FailureNote(const char* what, const std::exception& e) {
  return QString::fromStdString(std::string(what) + " not refreshed: " + e.what());
}

}  // namespace

std::int64_t TForm1::NowSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(ClockSource().time_since_epoch()).count();
}

void TForm1::CalendarTick() {
  const std::int64_t now = NowSeconds();
  if (Form2) Form2->UpdateCountdown(now);
  const TPairCodes codes = PairCodes(ShownPairIndex());
  for (const TReminder& reminder :
       reminders_.Due(zoneRows_, codes, ComboBox3->currentText().toStdString(),
                      calendar_.remindMinutes, now)) {
    Notifier.Notify(reminder.title, reminder.body);
  }
  // A refresh waits while a download of the user's runs, and runs one at a time.
  if (TWindowDownload::Running()) return;
  if (Due(calendar_.refreshMinutes, calendarLoadedAt_, now)) {
    RefreshCalendar();
  } else if (Due(calendar_.feedRefreshMinutes, feedLoadedAt_, now)) {
    RefreshFeed();
  }
}

void TForm1::RefreshCalendar() {
  // Counted from the try, so that a failing source is asked again only after a while.
  calendarLoadedAt_ = NowSeconds();
  try {
    TAppCursor cursor;
    KeepCalendarRows(FetchCalendarRows(cursor));
  } catch (const std::exception& e) {
    StatusBar1->showMessage(FailureNote("Calendar", e));
    return;
  }
  RedrawCalendar();
}

void TForm1::RefreshFeed() {
  feedLoadedAt_ = NowSeconds();
  // Only the feed the list shows: another feed or the calendar there stays.
  if (listContent_ != TListContent::Feed) return;
  const TListView::TView view = ListView1->View();
  try {
    TAppCursor cursor;
    LoadFeed(lastFeed_, cursor);
  } catch (const std::exception& e) {
    StatusBar1->showMessage(FailureNote("Feed", e));
    return;
  }
  ListView1->RestoreView(view, SameEvent);
}
