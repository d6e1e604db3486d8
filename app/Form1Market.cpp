/*
 * Fills the one grid, StringGrid1Cells, with either exchange rates or indicators. Button4Click
 * fetches the rates and takes one of two paths by what ReadRatePage found: reference rates go to
 * the grid and the chart through LoadReferenceRates, while table fields are dealt into the grid
 * for a report. Reports fetches the indicators and replaces the grid with what IndicatorCells
 * built. Both change the cells only after Fetch has returned, so an exception from it leaves the
 * old ones.
 */
#include <QStatusBar>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AppCursor.h"
#include "app/TForm1.h"
#include "app/WindowDownload.h"
#include "app/XmlFileReading.h"
#include "feeds/CalendarExport.h"
#include "feeds/FeedRows.h"
#include "html/HtmlText.h"
#include "market/IndicatorsExport.h"
#include "market/IndicatorsGrid.h"
#include "market/LocaleSeparators.h"
#include "market/MeasuredRisk.h"
#include "market/PairHistory.h"
#include "market/RateChartView.h"
#include "market/RateReport.h"
#include "market/RateTable.h"
#include "market/ReferenceRateTable.h"
#include "market/StringGrid.h"
#include "retrieval/FetchSequence.h"
#include "text/TextLines.h"
#include "xml/DocumentElement.h"
#include "xml/XMLNames.h"

namespace {

// What the rate history's document holds: the central bank's reference rates, or else the
// fields of the rate page's table.
struct TRatePage {
  std::optional<TReferenceHistory> reference;
  std::vector<std::string> fields;
};

// The page's content decides, not its address: a document element with the local name "Envelope"
// is tried as reference rates first. If IsReferenceEnvelope refuses it, the page is still read as
// a table.
TRatePage ReadRatePage(const std::string& page, const std::string& folder, bool crLf) {
  TRatePage read;
  if (LocalNameOf(DocumentElementNameOfFile(page)) == "Envelope") {
    read.reference =
        ReadXmlFile(page, crLf, [](TXMLItem& root) -> std::optional<TReferenceHistory> {
          if (!IsReferenceEnvelope(root)) return std::nullopt;
          return ReadReferenceHistory(root);
        });
    if (read.reference) return read;
  }
  const std::vector<std::string> table = CutRateTable(ReadTextLines(page));
  // The cut table goes through a file, which ExtractTableFields reads back, so it has to be saved
  // first. The name is joined to the folder without adding a separator.
  const std::string cut = folder + kRateCutFile;
  SaveTextLines(cut, table);
  std::string pending;
  ExtractTableFields(cut, pending, read.fields);
  return read;
}

// The indicators' headers and rows in place of what `cells` held.
TGrid IndicatorCells(TGrid cells, const TXMLItem& root) {
  cells.ClearAll();
  WriteIndicatorHeaders(cells);
  if (IsCalendarExport(root)) {
    WriteExportIndicators(cells, ExportEvents(root));
  } else {
    const int count = root.Count();
    // The first child, i = 0, is written with index 1, the second with 2.
    for (int i = 0; i < count; ++i) WriteIndicatorRow(cells, i + 1, root.Items(i).Text());
  }
  return cells;
}

}  // namespace

void TForm1::Button4Click() {
  TAppCursor cursor;
  TShowAtEnd shown(*StringGrid1, StringGrid1Cells);
  const std::string folder = WorkFolder();
  TSource source = Source(RateHistoryUrl(endpoints_), "rates", "Rates", "the rates");
  source.ReadsPageWithMarkers(RateTableStartMarker, RateTableEndMarker);
  const bool crLf = ECXMLParser1->CrLfInAsString();
  const TFetched<TRatePage> fetched = TWindowDownload(StatusBar1).Fetch(
      source, folder, kRatePageFile, TMarkup::Html, cursor,
      [folder, crLf](const std::string& page) { return ReadRatePage(page, folder, crLf); },
      {kRateCutFile});
  const TRatePage& read = fetched.Read();
  if (read.reference) {
    LoadReferenceRates(*read.reference);
    ShowFetchNote(fetched, MeasuredRatesFootnote);
    cursor.Default();
    return;
  }
  // Reached only when there are no reference rates; clearing comes after Read, so an exception
  // there keeps the old cells.
  StringGrid1Cells.ClearAll();
  const int tableRows = DealRateTable(StringGrid1Cells, read.fields);
  WriteRateReport(StringGrid1Cells, tableRows, SystemSeparators());
  ShowFetchNote(fetched, RatesFootnote);
  cursor.Default();
}

void TForm1::LoadReferenceRates(const TReferenceHistory& history) {
  const TCurrencyPair pair = PairOfBox(ComboBox3->currentText().trimmed().toStdString());
  // Checked before the grid is touched, so that a document without them leaves it as it was.
  const std::vector<TFixing> fixings = PairFixings(history, pair);
  const TSeparators separators = SystemSeparators();
  StringGrid1Cells.ClearAll();
  WriteReferenceRates(StringGrid1Cells, fixings, pair, separators);
  // A pair with base EUR and quote USD gets the export name EURUSD.csv.
  StringGrid1->SetExportName(QString::fromStdString(pair.base + pair.quote + ".csv"));
  Chart1()->Show({pair.Name(), fixings, static_cast<int>(kShownFixings),
                TradeRangeLevels(ReferenceFigures(fixings), separators)});
}

void TForm1::Button11Click() { Reports(); }

void TForm1::Reports() {
  TAppCursor cursor;
  TShowAtEnd shown(*StringGrid1, StringGrid1Cells);
  const bool crLf = ECXMLParser1->CrLfInAsString();
  // The reader captures a copy of the cells, so building the new grid leaves StringGrid1Cells
  // untouched.
  const TFetched<TGrid> fetched = TWindowDownload(StatusBar1).Fetch(
      Source(IndicatorsUrl(endpoints_), "indicators", "Indicators", "the indicators"), WorkFolder(),
      kFeedFile, TMarkup::Xml, cursor, [crLf, cells = StringGrid1Cells](const std::string& path) {
        return ReadXmlFile(path, crLf, [&cells](TXMLItem& root) { return IndicatorCells(cells, root); });
      });
  const std::string& path = fetched.path;
  // Should Read throw, the cells are left with the headers alone; otherwise the assignment below
  // replaces all of them.
  StringGrid1Cells.ClearAll();
  WriteIndicatorHeaders(StringGrid1Cells);
  StringGrid1Cells = fetched.Read();
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  cursor.Default();
  ShowFetchNote(fetched, TimesFootnote);
}
