#include "market/IndicatorFields.h"

std::vector<std::string> SplitIndicatorFields(std::string_view record) {
  std::vector<std::string> fields;
  std::size_t fieldStart = 0;
  for (std::size_t p = 0; p + IndicatorFieldSeparator.size() <= record.size(); ++p) {
    if (record.compare(p, IndicatorFieldSeparator.size(), IndicatorFieldSeparator) != 0) continue;
    // Two separators that share a bar leave the start behind the match: an empty field.
    fields.emplace_back(p > fieldStart ? record.substr(fieldStart, p - fieldStart)
                                       : std::string_view());
    fieldStart = p + IndicatorFieldSeparator.size();
  }
  return fields;
}
