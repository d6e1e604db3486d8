/*
 * Maps an impact word, matched exactly and with its case, to a colour, or to nothing.
 */
#include "widgets/ImpactMark.h"

std::optional<QColor> ImpactColour(std::string_view impact) {
  if (impact == "High") return QColor(214, 39, 40);
  if (impact == "Medium") return QColor(245, 140, 20);
  if (impact == "Low") return QColor(240, 205, 40);
  if (impact == "Holiday") return QColor(150, 150, 150);
  return std::nullopt;
}
