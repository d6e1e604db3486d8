// The clock's labels under every zone the machine may run on: the centres' times follow
// their own zones' rules, only the date line follows the machine.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "app/TForm1.h"
#include "tests/support/TempDir.h"

using namespace std::chrono;

namespace {

// One row per zone the tests pretend to run in. The two offsets differ where the zone has summer
// time: Los Angeles goes from -28800 (8 hours) to -25200 (7 hours), while Tokyo stays at 32400.
struct MachineZone {
  const char* name;
  const char* tz;
  int januaryOffset;  // seconds east of UTC
  int julyOffset;
};

// The position of a row is the test parameter and also the index into ClockCase::dates, so a new
// or moved row needs the same change in the dates of every case.
const MachineZone kMachineZones[] = {
    {"UTC", "UTC", 0, 0},
    {"Prague", "Europe/Prague", 3600, 7200},
    {"Tokyo", "Asia/Tokyo", 32400, 32400},
    {"LosAngeles", "America/Los_Angeles", -28800, -25200},
};

struct ClockCase {
  const char* name;
  // A moment in UTC, so a case means the same moment under each machine zone.
  sys_seconds instant;
  std::string timesLine;
  std::string dates[4];  // the date line's date under each machine zone, in kMachineZones order
};

// Takes the time of day as UTC: At(2026y / January / 15, 12, 5, 3) is 12:05:03 UTC, shown as
// 13:5:3 in Prague.
constexpr sys_seconds At(year_month_day day, int h, int mi, int s) {
  return sys_days(day) + hours(h) + minutes(mi) + seconds(s);
}

// Each case has a single times line, which must come out the same under all four machine zones,
// and four dates, which may differ. Take 13 July, 23:00 UTC: Prague is 2 hours ahead and Tokyo 9,
// so both already have the 14th, while UTC and Los Angeles (16:00) still have the 13th. The cases
// around 29 March and 25 October sit one second apart on either side of 01:00 UTC, when Europe
// changes its clocks: Prague jumps from 1:59:59 to 3:0:0, and in autumn falls from 2:59:59 back to
// 2:0:0.
const ClockCase kCases[] = {
    {"January",
     At(2026y / January / 15, 12, 5, 3),
     "CET: 13:5:3. - GMT: 12:5:3. - London: 12:5:3. - ET: 7:5:3.",
     {"15-1-2026", "15-1-2026", "15-1-2026", "15-1-2026"}},
    {"July: 9:5:3 in Prague",
     At(2026y / July / 14, 7, 5, 3),
     "CET: 9:5:3. - GMT: 7:5:3. - London: 8:5:3. - ET: 3:5:3.",
     {"14-7-2026", "14-7-2026", "14-7-2026", "14-7-2026"}},
    {"July: one o'clock in Prague is yesterday's 23 in Greenwich",
     At(2026y / July / 13, 23, 0, 0),
     "CET: 1:0:0. - GMT: 23:0:0. - London: 0:0:0. - ET: 19:0:0.",
     {"13-7-2026", "14-7-2026", "14-7-2026", "13-7-2026"}},
    {"July: before six in Prague the Eastern hour is 23",
     At(2026y / July / 14, 3, 59, 59),
     "CET: 5:59:59. - GMT: 3:59:59. - London: 4:59:59. - ET: 23:59:59.",
     {"14-7-2026", "14-7-2026", "14-7-2026", "13-7-2026"}},
    {"second week of March: the United States on summer time, Europe not yet",
     At(2026y / March / 10, 12, 0, 0),
     "CET: 13:0:0. - GMT: 12:0:0. - London: 12:0:0. - ET: 8:0:0.",
     {"10-3-2026", "10-3-2026", "10-3-2026", "10-3-2026"}},
    {"first week of November: Europe back on winter time, the United States not yet",
     At(2027y / November / 3, 12, 0, 0),
     "CET: 13:0:0. - GMT: 12:0:0. - London: 12:0:0. - ET: 8:0:0.",
     {"3-11-2027", "3-11-2027", "3-11-2027", "3-11-2027"}},
    {"second week of November: both on winter time",
     At(2027y / November / 8, 12, 0, 0),
     "CET: 13:0:0. - GMT: 12:0:0. - London: 12:0:0. - ET: 7:0:0.",
     {"8-11-2027", "8-11-2027", "8-11-2027", "8-11-2027"}},
    {"the last second of European winter time",
     At(2026y / March / 29, 0, 59, 59),
     "CET: 1:59:59. - GMT: 0:59:59. - London: 0:59:59. - ET: 20:59:59.",
     {"29-3-2026", "29-3-2026", "29-3-2026", "28-3-2026"}},
    {"the first second of European summer time",
     At(2026y / March / 29, 1, 0, 0),
     "CET: 3:0:0. - GMT: 1:0:0. - London: 2:0:0. - ET: 21:0:0.",
     {"29-3-2026", "29-3-2026", "29-3-2026", "28-3-2026"}},
    {"the last second of European summer time",
     At(2026y / October / 25, 0, 59, 59),
     "CET: 2:59:59. - GMT: 0:59:59. - London: 1:59:59. - ET: 20:59:59.",
     {"25-10-2026", "25-10-2026", "25-10-2026", "24-10-2026"}},
    {"the first second of European winter time",
     At(2026y / October / 25, 1, 0, 0),
     "CET: 2:0:0. - GMT: 1:0:0. - London: 1:0:0. - ET: 21:0:0.",
     {"25-10-2026", "25-10-2026", "25-10-2026", "24-10-2026"}},
    {"23:30 UTC: the centres on two dates",
     At(2026y / January / 15, 23, 30, 0),
     "CET: 0:30:0. - GMT: 23:30:0. - London: 23:30:0. - ET: 18:30:0.",
     {"15-1-2026", "16-1-2026", "16-1-2026", "15-1-2026"}},
};

// The parameter indexes kMachineZones and each case's dates.
class MarketClockUnderZone : public ::testing::TestWithParam<int> {
 protected:
  // The form is a member and already built when this runs, so the date line can be right only if
  // the zone is looked up at the tick and not at construction.
  void SetUp() override {
    // Copied at once, because setenv() may invalidate the pointer from getenv(). An empty optional
    // records that TZ was not set.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    setenv("TZ", Zone().tz, 1);
    // Makes the C library take up the new TZ; it has to follow each change of the variable.
    tzset();
    // The date line is only as right as Qt's view of the machine's zone.
    const auto offset = [](sys_seconds t) {
      return QDateTime::fromSecsSinceEpoch(t.time_since_epoch().count()).offsetFromUtc();
    };
    // A failure here skips the test body, but TearDown still runs and puts TZ back.
    ASSERT_EQ(offset(At(2026y / January / 15, 12, 0, 0)), Zone().januaryOffset);
    ASSERT_EQ(offset(At(2026y / July / 15, 12, 0, 0)), Zone().julyOffset);
  }
  void TearDown() override {
    // A variable that was unset has to be removed again, since an empty TZ does not mean the same
    // as none, which selects the system's zone.
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  static const MachineZone& Zone() { return kMachineZones[GetParam()]; }

  // Declared before the form, which takes its folder, and so destroyed after it.
  TempDir dir;
  TForm1 form{EndpointsAt("http://127.0.0.1:9"), dir.Folder()};

 private:
  std::optional<std::string> saved_;
};

TEST_P(MarketClockUnderZone, ShowsEachCentreInItsOwnZone) {
  for (const ClockCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The lambda refers to an element of kCases, which lives as long as the program, so the source
    // stays valid if the timer fires later.
    form.ClockSource = [&c] { return c.instant; };
    // Calls the tick handler directly, so a dozen instants are checked without waiting for the
    // timer.
    form.Timer1Timer();
    EXPECT_EQ(form.Label3->text().toStdString(), c.timesLine);
    // The one expectation that depends on the machine zone; the times line above does not use the
    // parameter.
    EXPECT_EQ(form.Label2->text().toStdString(), "Datum: " + c.dates[GetParam()]);
  }
}

TEST_P(MarketClockUnderZone, TheTimerShowsTheInstantOfTheSource) {
  // The source keeps returning one instant, so the text is the same however many ticks have passed
  // when it is compared.
  const ClockCase& c = kCases[0];
  form.ClockSource = [&c] { return c.instant; };
  QTRY_VERIFY_WITH_TIMEOUT(!form.Label3->text().isEmpty(), 3000);
  EXPECT_EQ(form.Label3->text().toStdString(), c.timesLine);
}

// Range() leaves out its end, so the parameters are 0 to 3, the valid indexes of kMachineZones.
INSTANTIATE_TEST_SUITE_P(MachineZones, MarketClockUnderZone,
                         ::testing::Range(0, static_cast<int>(std::size(kMachineZones))),
                         [](const auto& info) {
                           // Becomes part of the test's name, where GoogleTest accepts no spaces
                           // or slashes; hence LosAngeles and not the zone's own name.
                           return std::string(kMachineZones[info.param].name);
                         });

}  // namespace
