// Any record text gives one field for each separator, overlapping ones
// included, each field standing right before a separator; the row it fills
// stays inside the grid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "market/IndicatorFields.h"
#include "market/IndicatorsGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view record(reinterpret_cast<const char*>(data), size);
  std::size_t separators = 0;
  for (std::size_t p = record.find(IndicatorFieldSeparator); p != std::string_view::npos;
       p = record.find(IndicatorFieldSeparator, p + 1)) {
    ++separators;
  }
  const std::vector<std::string> fields = SplitIndicatorFields(record);
  if (fields.size() != separators) std::abort();
  for (const std::string& field : fields) {
    if (record.find(field + std::string(IndicatorFieldSeparator)) == std::string_view::npos) {
      std::abort();
    }
  }
  TGrid grid;
  WriteIndicatorRow(grid, 1, record);
  if (grid.RowCount() != 2) std::abort();
  return 0;
}
