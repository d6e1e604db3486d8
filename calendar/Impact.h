// The impact of calendar events: the lowest one that the event panel shows.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class TLowestImpact { All, Low, Medium, High };

// The choice's names, in the order of the panel's box and of TLowestImpact.
inline constexpr std::array<std::string_view, 4> kLowestImpactNames = {"All", "Low", "Medium",
                                                                       "High"};

std::string_view LowestImpactName(TLowestImpact lowest);
// The choice named `name`, letter case ignored; none for any other text.
std::optional<TLowestImpact> LowestImpactNamed(std::string_view name);

// 1 for "Low", 2 for "Medium", 3 for "High"; 0 for "Holiday", an empty impact or any other.
int ImpactRank(const std::string& impact);

// Whether an event of `impact` is shown when the lowest impact to show is `lowest`: under
// All every event, else only events rated at least that high, so that holidays and
// events without a rating show under All alone.
bool ShownAtImpact(const std::string& impact, TLowestImpact lowest);
