// Fuzz target of the weekly calendar export's way to the calendar rows, the date choices,
// the event panel and the indicators grid: the text converted as the calendar's download
// converts it, the document element told, the tree loaded, the events read. Whatever the
// bytes, a load gives rows or the reader's error; every row has the heading's shape, each
// event one row with its impact, every time is either "HH:MM" or the text as written, and
// "All" gives a panel row, with its impact, for each event of the day.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "calendar/CalendarExportRows.h"
#include "calendar/DateChoices.h"
#include "calendar/EventFilter.h"
#include "feeds/CalendarExport.h"
#include "fuzz/WorkingFile.h"
#include "market/IndicatorsExport.h"
#include "xml/DocumentElement.h"
#include "xml/ECXMLParser.h"

namespace {

constexpr int kAllPairs = 4;

void Check(bool holds) {
  if (!holds) std::abort();
}

bool IsClockTime(const std::string& t) {
  return t.size() == 5 && t[2] == ':' && t[0] >= '0' && t[0] <= '2' && t[3] >= '0' && t[3] <= '5';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static const TFuzzWorkingFile file;
  const std::string text = file.Converted(bytes, "", TMarkup::Html);
  if (DocumentElementName(text) != kCalendarExportElement) return 0;

  TECXMLParser parser;
  std::istringstream in(text);
  try {
    parser.RootItem().LoadFromLargeStream(in);
  } catch (const EParserError&) {
    return 0;  // expected of arbitrary bytes
  }
  const TXMLItem& document = parser.RootItem();
  if (!IsCalendarExport(document)) return 0;
  const std::vector<TExportEvent> events = ExportEvents(document);
  const std::vector<TListRow> rows = CalendarExportRows(events);
  Check(rows.size() == events.size() + 1);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const TListRow& row = rows[i];
    const TExportEvent& event = events[i - 1];
    Check(row.subItems.size() == 5);
    Check(row.impact == event.impact);
    Check(IsClockTime(row.caption) || row.caption == event.time);
  }
  const std::vector<std::string> choices = DateChoices(rows);
  for (std::size_t i = 1; i < choices.size(); ++i) Check(choices[i] != choices[i - 1]);
  if (!choices.empty()) {
    const std::string key = DateKey(choices.front());
    const TPairCodes codes = PairCodes(kAllPairs);
    std::vector<TListRow> panel = DealPanelRows(CollectedFields(rows, key, codes));
    AddPanelImpacts(panel, rows, key, codes);
    std::size_t matching = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) matching += RowMatches(rows[i], key, codes);
    Check(panel.size() == matching);
  }
  TGrid grid;
  WriteExportIndicators(grid, events);
  Check(grid.Cells(8, 0) == ImpactHeader);
  return 0;
}
