// Fuzz target of the calendar path, from the page's bytes to the rows: the cut, the
// extraction, the deal, then the date choices and the filter over the rows. Besides
// surviving any page, every row must hold six trimmed, non-empty fields, consecutive
// choices must differ, and "All" must give one panel row per event of the chosen day.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calendar/CalendarPage.h"
#include "calendar/CalendarRows.h"
#include "calendar/DateChoices.h"
#include "calendar/EventFilter.h"
#include "retrieval/Text.h"

namespace {

constexpr int kAllPairs = 4;

class TWorkingFolder {
 public:
  TWorkingFolder() {
    char name[] = "/tmp/fuzz_calendar.XXXXXX";
    if (!::mkdtemp(name)) std::abort();
    folder_ = std::string(name) + "/";
  }
  ~TWorkingFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
};

void Check(bool holds) {
  if (!holds) std::abort();
}

bool IsField(const std::string& field) { return !field.empty() && TrimView(field) == field; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TWorkingFolder working;
  const std::string page = working.Folder() + kCalendarPageFile;
  const std::string cut = working.Folder() + kCalendarCutFile;
  {
    std::ofstream out(page, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  CutCalendarPage(page, cut);
  const std::vector<TListRow> rows = ReadCalendarRows(cut);
  for (const TListRow& row : rows) {
    Check(IsField(row.caption) && row.subItems.size() == 5);
    for (const std::string& field : row.subItems) Check(IsField(field));
  }

  const std::vector<std::string> choices = DateChoices(rows);
  for (std::size_t i = 1; i < choices.size(); ++i) Check(choices[i] != choices[i - 1]);

  const std::string key = choices.empty() ? std::string() : DateKey(choices.front());
  const std::vector<TListRow> panel =
      DealPanelRows(CollectedFields(rows, key, PairCodes(kAllPairs)));
  std::size_t next = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const TListRow& row = rows[i];
    if (DateKey(RowDate(row)) != key) continue;
    Check(next < panel.size());
    const TListRow& shown = panel[next++];
    Check(shown.caption == RowDate(row) && shown.subItems.size() == 5 &&
          shown.subItems[0] == row.caption && shown.subItems[1] == RowPair(row));
  }
  Check(next == panel.size());
  RemoveCalendarWorkingFiles(working.Folder());
  return 0;
}
