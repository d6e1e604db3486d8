// Reading the market clock from an instant: the machine's date and each centre's time
// of day under its zone's rules, summer time included, whatever zone the machine runs on.
#pragma once

#include <chrono>
#include <functional>

#include "app/MarketClock.h"

// Where the clock takes the current instant from; tests set one of their own.
using TClockSource = std::function<std::chrono::system_clock::time_point()>;

TClockReading ReadMarketClock(std::chrono::system_clock::time_point instant);
