#include <QComboBox>
#include <string>
#include <utility>
#include <vector>

#include "app/AppCursor.h"
#include "app/TForm1.h"
#include "app/WindowDownload.h"
#include "calendar/CalendarExportRows.h"
#include "calendar/CalendarPage.h"
#include "calendar/CalendarRows.h"
#include "calendar/DateChoices.h"
#include "calendar/EventFilter.h"
#include "calendar/Form2.h"
#include "market/IndicatorsGrid.h"
#include "text/TextEncoding.h"
#include "text/TextLines.h"
#include "widgets/ListView.h"
#include "xml/DocumentElement.h"
#include "xml/ECXMLParser.h"

namespace {

// Deletes the calendar's working files when the event filter ends, also by an error.
class TCalendarFilesRemoval {
 public:
  explicit TCalendarFilesRemoval(std::string folder) : folder_(std::move(folder)) {}
  ~TCalendarFilesRemoval() { RemoveCalendarWorkingFiles(folder_); }
  TCalendarFilesRemoval(const TCalendarFilesRemoval&) = delete;
  TCalendarFilesRemoval& operator=(const TCalendarFilesRemoval&) = delete;

 private:
  std::string folder_;
};

// The item the box shows; −1 when its text, maybe typed, is none of its items.
int ShownItemIndex(const QComboBox* box) {
  return box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

}  // namespace

void TForm1::Button3Click() {
  TAppCursor cursor;
  const std::string folder = WorkFolder();
  const std::string page = FetchWorkingFile(CalendarUrl(endpoints_), folder, kCalendarPageFile,
                                            TMarkup::Html, cursor, TWindowDownload(StatusBar1));
  std::vector<TListRow> rows;
  if (DocumentElementNameOfFile(page) == kCalendarExportElement) {
    ECXMLParser1->LoadFromFile(page);
    rows = CalendarExportRows(ExportEvents(ECXMLParser1->RootItem()));
  } else {
    const std::string cut = folder + kCalendarCutFile;
    CutCalendarPage(page, cut);
    rows = ReadCalendarRows(cut);
  }
  ListView1->Clear();
  ListView1->AddRows(rows);
  cursor.Default();
  StatusBar1->showMessage(QString::fromUtf8(TimesFootnote.data(), TimesFootnote.size()));
  CreateComboData();
}

void TForm1::CreateComboData() {
  ComboBox2->clear();
  for (const std::string& date : DateChoices(ListView1->Rows())) {
    ComboBox2->addItem(QString::fromStdString(ScreenText(date)));
  }
  ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
}

void TForm1::Button2Click() {
  const std::string folder = WorkFolder();
  const TCalendarFilesRemoval removal(folder);
  TAppCursor cursor;
  cursor.Hourglass();
  const std::string key = DateKey(ComboBox2->currentText().toStdString());
  const TPairCodes codes = PairCodes(ShownItemIndex(ComboBox3));
  const std::vector<TListRow> listRows = ListView1->Rows();
  const std::vector<std::string> fields = CollectedFields(listRows, key, codes);
  SaveTextLines(folder + kEventFieldsFile, fields);
  Form2->ListView2->Clear();
  std::vector<TListRow> panelRows = DealPanelRows(fields);
  AddPanelImpacts(panelRows, listRows, key, codes);
  Form2->ListView2->AddRows(panelRows);
  Form2->ShowInFront();
  cursor.Default();
}
