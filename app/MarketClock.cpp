/*
 * Turns a clock reading, already split into numbers, into two lines of text; nothing is padded, so
 * five past nine and three seconds reads "9:5:3.".
 */
#include "app/MarketClock.h"

namespace {

std::string N(int value) { return std::to_string(value); }

}  // namespace

TClockTexts ClockTexts(const TClockReading& reading) {
  TClockTexts texts;
  texts.dateLine = "Datum: " + N(reading.day) + "-" + N(reading.month) + "-" + N(reading.year);
  for (std::size_t i = 0; i < kCentreCount; ++i) {
    const TTimeOfDay& t = reading.centres[i];
    if (i > 0) texts.timesLine += " - ";
    texts.timesLine +=
        kMarketCentres[i].label + N(t.hour) + ":" + N(t.minute) + ":" + N(t.second) + ".";
  }
  return texts;
}
