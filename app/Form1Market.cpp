#include <QStatusBar>
#include <filesystem>

#include "app/AppCursor.h"
#include "app/TForm1.h"
#include "app/WindowDownload.h"
#include "feeds/CalendarExport.h"
#include "feeds/FeedRows.h"
#include "html/HtmlText.h"
#include "market/IndicatorsExport.h"
#include "market/IndicatorsGrid.h"
#include "market/LocaleSeparators.h"
#include "market/MeasuredRisk.h"
#include "market/PairHistory.h"
#include "market/RateChart.h"
#include "market/RateReport.h"
#include "market/RateTable.h"
#include "market/ReferenceRateTable.h"
#include "market/StringGrid.h"
#include "retrieval/FetchSequence.h"
#include "text/TextLines.h"
#include "xml/DocumentElement.h"
#include "xml/ECXMLParser.h"
#include "xml/XMLNames.h"

void TForm1::Button4Click() {
  TAppCursor cursor;
  TShowAtEnd shown(*StringGrid1, StringGrid1Cells);
  const std::string folder = WorkFolder();
  TSource source = Source(RateHistoryUrl(endpoints_), "rates", "Rates", "the rates");
  source.readsPage = [](std::string_view page) {
    return page.find(RateTableStartMarker) != std::string_view::npos ||
           page.find(RateTableEndMarker) != std::string_view::npos;
  };
  const TFetchedFile fetched = FetchWorkingFile(source, folder, kRatePageFile, TMarkup::Html,
                                                cursor, TWindowDownload(StatusBar1));
  const std::string& page = fetched.path;
  if (LocalNameOf(DocumentElementNameOfFile(page)) == "Envelope") {
    ECXMLParser1->LoadFromFile(page);
    if (IsReferenceEnvelope(ECXMLParser1->RootItem())) {
      LoadReferenceRates(ReadReferenceHistory(ECXMLParser1->RootItem()));
      ShowFetchNote(fetched, MeasuredRatesFootnote);
      cursor.Default();
      return;
    }
  }
  const std::vector<std::string> table = CutRateTable(ReadTextLines(page));
  const std::string cut = folder + kRateCutFile;
  SaveTextLines(cut, table);
  std::string pending;
  std::vector<std::string> fields;
  ExtractTableFields(cut, pending, fields);
  StringGrid1Cells.ClearAll();
  const int tableRows = DealRateTable(StringGrid1Cells, fields);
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
  StringGrid1->SetExportName(QString::fromStdString(pair.base + pair.quote + ".csv"));
  Chart1->Show({pair.Name(), fixings, static_cast<int>(kShownFixings),
                TradeRangeLevels(ReferenceFigures(fixings), separators)});
}

void TForm1::Button11Click() { Reports(); }

void TForm1::Reports() {
  TAppCursor cursor;
  TShowAtEnd shown(*StringGrid1, StringGrid1Cells);
  const TFetchedFile fetched = FetchWorkingFile(
      Source(IndicatorsUrl(endpoints_), "indicators", "Indicators", "the indicators"), WorkFolder(),
      kFeedFile, TMarkup::Xml, cursor, TWindowDownload(StatusBar1));
  const std::string& path = fetched.path;
  StringGrid1Cells.ClearAll();
  WriteIndicatorHeaders(StringGrid1Cells);
  ECXMLParser1->LoadFromFile(path);
  const TXMLItem& root = ECXMLParser1->RootItem();
  if (IsCalendarExport(root)) {
    WriteExportIndicators(StringGrid1Cells, ExportEvents(root));
  } else {
    const int count = root.Count();
    for (int i = 0; i < count; ++i)
      WriteIndicatorRow(StringGrid1Cells, i + 1, root.Items(i).Text());
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  cursor.Default();
  ShowFetchNote(fetched, TimesFootnote);
}
