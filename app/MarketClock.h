// The date line and the times line of the market clock.
#pragma once

#include <array>
#include <iterator>
#include <string>

// A trading centre: its label on the times line and the zone whose rules give its time.
struct TCentre {
  const char* label;
  const char* zone;  // IANA name
};

// In the order of the times line.
inline constexpr TCentre kMarketCentres[] = {{"CET: ", "Europe/Prague"},
                                             {"GMT: ", "UTC"},
                                             {"London: ", "Europe/London"},
                                             {"ET: ", "America/New_York"}};
inline constexpr std::size_t kCentreCount = std::size(kMarketCentres);

struct TTimeOfDay {
  int hour, minute, second;
};

// One instant as the clock shows it.
struct TClockReading {
  int year, month, day;                          // the machine's own date
  std::array<TTimeOfDay, kCentreCount> centres;  // as kMarketCentres orders them
};

struct TClockTexts {
  std::string dateLine;   // "Datum: D-Mo-Y"
  std::string timesLine;  // CET, GMT, London and ET, each H:Mi:S
};

// Both lines, every number without leading zeros.
TClockTexts ClockTexts(const TClockReading& reading);
