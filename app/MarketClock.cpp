#include "app/MarketClock.h"

namespace {

struct TCentre {
  const char* label;
  int offset;
};
constexpr TCentre kCentres[] = {{"CET: ", 0}, {"GMT: ", 2}, {"London: ", 1}, {"ET: ", 6}};

std::string N(int value) { return std::to_string(value); }

}  // namespace

TClockTexts ClockTexts(const TClockReading& t) {
  TClockTexts texts;
  texts.dateLine = "Datum: " + N(t.day) + "-" + N(t.month) + "-" + N(t.year);
  const std::string minSec = ":" + N(t.minute) + ":" + N(t.second) + ".";
  for (const TCentre& centre : kCentres) {
    int hour = t.hour - centre.offset;
    if (hour < 0) hour += 24;
    if (!texts.timesLine.empty()) texts.timesLine += " - ";
    texts.timesLine += centre.label + N(hour) + minSec;
  }
  return texts;
}
