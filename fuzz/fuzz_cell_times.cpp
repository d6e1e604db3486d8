// The sort key and the zone rules read cells of outside pages: any text gives a key whose
// order is strict, and a row whose date and time read as an instant moves by the offset
// and reads back as that instant moved.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calendar/EventTime.h"
#include "text/SortKey.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = text.find('\n');
  const std::string time(text.substr(0, cut));
  const std::string date(cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1));
  const TSortKey a = SortKey(time);
  const TSortKey b = SortKey(date);
  if ((a < b && b < a) || a < a) std::abort();
  const TListRow row = RowInZone({time, {date, "US"}}, [](std::int64_t) { return 3600; });
  const auto instant = EventInstant(date, time);
  if (row.instant != instant) std::abort();
  if (instant) {
    const auto shifted = EventInstant(row.subItems.at(0), row.caption);
    if (!shifted || *shifted != *instant + 3600) std::abort();
  } else if (row.caption != time || row.subItems.at(0) != date) {
    std::abort();
  }
  return 0;
}
