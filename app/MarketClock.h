// The date line and the times line of the market clock.
#pragma once

#include <string>

struct TClockReading {
  int year, month, day, hour, minute, second;
};

struct TClockTexts {
  std::string dateLine;   // "Datum: D-Mo-Y"
  std::string timesLine;  // CET, GMT, London and ET, each H:Mi:S
};

// The machine's clock is taken to run on Central European time; the other
// centres are fixed hour offsets from it (northern summer), with no zone logic.
TClockTexts ClockTexts(const TClockReading& local);
