// The time left until an event, as the event panel's "In" column shows it.
#pragma once

#include <cstdint>
#include <string>

enum class TEventPhase { Ahead, Now, Passed };

// Ahead before the event's instant, Now during its minute, Passed after it.
TEventPhase EventPhase(std::int64_t event, std::int64_t now);

// "2 h 05 min", "4 min", "1 d 03 h" ahead of the event, whole minutes rounded up so that
// "1 min" is the last text before "now"; "now" for the event's minute, "passed" after it.
// Instants are seconds since 1970 UTC.
std::string CountdownText(std::int64_t event, std::int64_t now);
