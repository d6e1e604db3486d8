/*
 * Converts between impact names, ranks and the panel's choice, and decides which events pass that
 * choice.
 */
#include "calendar/Impact.h"

#include "text/Text.h"

std::string_view LowestImpactName(TLowestImpact lowest) {
  return kLowestImpactNames[static_cast<std::size_t>(lowest)];
}

std::optional<TLowestImpact> LowestImpactNamed(std::string_view name) {
  for (std::size_t i = 0; i < kLowestImpactNames.size(); ++i) {
    if (SameText(name, kLowestImpactNames[i])) return static_cast<TLowestImpact>(i);
  }
  return std::nullopt;
}

int ImpactRank(const std::string& impact) {
  if (impact == "Low") return 1;
  if (impact == "Medium") return 2;
  if (impact == "High") return 3;
  return 0;
}

bool ShownAtImpact(const std::string& impact, TLowestImpact lowest) {
  // Ranks and enum values share one scale, Low 1 to High 3: "Medium" fails under High as 2 < 3,
  // and "Holiday" with rank 0 fails under Low.
  return lowest == TLowestImpact::All || ImpactRank(impact) >= static_cast<int>(lowest);
}
