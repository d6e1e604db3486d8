// The small coloured mark that shows a calendar event's impact before its time.
#pragma once

#include <QColor>
#include <optional>
#include <string_view>

// High red, Medium orange, Low yellow, Holiday grey; no mark for any other word.
std::optional<QColor> ImpactColour(std::string_view impact);
