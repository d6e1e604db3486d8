// Fuzz target of the central bank's reference rates on their way to the grid: the
// document element told, the tree loaded, the envelope known by its namespace, the days
// read, the EUR/USD fixings taken and written with their changes and the report block.
// Whatever the bytes, a load gives the grid or a message; every day read has a date, every
// fixing a currency and a rate, and the grid shows at most ten fixings, oldest first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/WorkingFile.h"
#include "market/PairHistory.h"
#include "market/RateReport.h"
#include "market/ReferenceRateTable.h"
#include "market/ReferenceRates.h"
#include "text/ActionError.h"
#include "xml/DocumentElement.h"
#include "xml/ECXMLParser.h"
#include "xml/XMLNames.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static const TFuzzWorkingFile file;
  const std::string text = file.Converted(bytes, "", TMarkup::Html);
  if (LocalNameOf(DocumentElementName(text)) != "Envelope") return 0;

  TECXMLParser parser;
  std::istringstream in(text);
  try {
    parser.RootItem().LoadFromLargeStream(in);
  } catch (const EParserError&) {
    return 0;  // expected of arbitrary bytes
  }
  if (!IsReferenceEnvelope(parser.RootItem())) return 0;
  const TReferenceHistory history = ReadReferenceHistory(parser.RootItem());
  for (const TReferenceDay& day : history) {
    Check(!day.date.empty());
    for (const auto& [currency, rate] : day.rates) Check(!currency.empty() && !rate.empty());
  }
  std::vector<TFixing> fixings;
  try {
    fixings = PairFixings(history, PairOfBox("EUR/USD"));
  } catch (const EActionError&) {
    return 0;  // no USD, one fixing, or a rate that is no number
  }
  Check(fixings.size() >= 2);
  for (std::size_t i = 1; i < fixings.size(); ++i) Check(fixings[i - 1].date <= fixings[i].date);
  TGrid grid;
  WriteReferenceRates(grid, fixings, PairOfBox("EUR/USD"), {".", ","});
  Check(grid.RowCount() >= ReportMinRowCount);
  Check(grid.Cells(0, 0) == "Date");
  const std::size_t shown = std::min(fixings.size(), kShownFixings);
  Check(grid.Cells(0, static_cast<int>(shown)) == fixings.back().date);
  int rangeRow = 0;
  while (rangeRow < grid.RowCount() && grid.Cells(5, rangeRow) != "Trade Range for:") ++rangeRow;
  Check(rangeRow < grid.RowCount() && grid.Cells(6, rangeRow) == "EUR/USD " + fixings.back().date);
  return 0;
}
