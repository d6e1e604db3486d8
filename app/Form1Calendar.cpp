#include <QComboBox>
#include <string>
#include <utility>
#include <vector>

#include "app/AppCursor.h"
#include "app/MarketClock.h"
#include "app/Settings.h"
#include "app/TForm1.h"
#include "app/WindowDownload.h"
#include "app/XmlFileReading.h"
#include "calendar/CalendarExportRows.h"
#include "calendar/CalendarHeadings.h"
#include "calendar/CalendarPage.h"
#include "calendar/CalendarRows.h"
#include "calendar/DateChoices.h"
#include "calendar/EventFilter.h"
#include "calendar/EventTime.h"
#include "calendar/Form2.h"
#include "calendar/ZoneRules.h"
#include "desktop/Browser.h"
#include "text/TextEncoding.h"
#include "text/TextLines.h"
#include "widgets/ActionGuard.h"
#include "widgets/ListView.h"
#include "xml/DocumentElement.h"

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

std::vector<std::string> CentreZones() {
  std::vector<std::string> zones;
  for (const TCentre& centre : kMarketCentres) zones.emplace_back(centre.zone);
  return zones;
}

}  // namespace

TForm1::TCalendarRows TForm1::FetchCalendarRows(TAppCursor& cursor) {
  const std::string folder = WorkFolder();
  TSource source = Source(CalendarUrl(endpoints_), "calendar", "Calendar", "the calendar data");
  source.ReadsPageWithMarkers(kCalendarStartMarker, kCalendarEndMarker);
  const bool crLf = ECXMLParser1->CrLfInAsString();
  const TFetched<TCalendarRows> fetched = TWindowDownload(StatusBar1).Fetch(
      source, folder, kCalendarPageFile, TMarkup::Html, cursor,
      [folder, crLf, zone = calendar_.zone](const std::string& page) {
        TCalendarRows rows;
        if (DocumentElementNameOfFile(page) == kCalendarExportElement) {
          rows.utc = ReadXmlFile(
              page, crLf, [](TXMLItem& root) { return CalendarExportRows(ExportEvents(root)); });
        } else {
          const std::string cut = folder + kCalendarCutFile;
          CutCalendarPage(page, cut);
          rows.utc = ReadCalendarRows(cut);
        }
        rows.inZone = RowsInZone(rows.utc, zone);
        return rows;
      },
      {kCalendarCutFile});
  calendarFetchNote_ = fetched.note;
  return fetched.Read();
}

void TForm1::Button3Click() {
  TAppCursor cursor;
  PutCalendarRows(FetchCalendarRows(cursor));
  cursor.Default();
}

void TForm1::KeepCalendarRows(TCalendarRows rows) {
  calendarRows_ = std::move(rows.utc);
  zoneRows_ = std::move(rows.inZone);
}

void TForm1::PutCalendarRows(std::vector<TListRow> utcRows) {
  std::vector<TListRow> inZone = RowsInZone(utcRows, calendar_.zone);
  PutCalendarRows({std::move(utcRows), std::move(inZone)});
}

void TForm1::PutCalendarRows(TCalendarRows rows) {
  KeepCalendarRows(std::move(rows));
  listContent_ = TListContent::Calendar;
  calendarLoadedAt_ = NowSeconds();
  // The list's note belongs to the RSS tab.
  PageControl1->setCurrentWidget(TabSheet1);
  ShowCalendarRows();
  ListView1->FitColumnsToContents();
  CreateComboData();
}

void TForm1::ConvertCalendarRows() { zoneRows_ = RowsInZone(calendarRows_, calendar_.zone); }

void TForm1::ShowCalendarRows() {
  const QTimeZone zone = ZoneNamed(calendar_.zone);
  ListView1->Clear();
  ListView1->AddRows(zoneRows_);
  // Row 0 holds the source's own headings, which every reader of the rows skips.
  ListView1->SetHeadingRow(!zoneRows_.empty());
  ListView1->SetHeadings(CalendarHeadings());
  const std::string note = TimesNote(calendar_.zone, ZoneAbbreviation(zone, NowSeconds()));
  ShowFetchNote({{}, calendarFetchNote_}, note);
}

void TForm1::OpenCalendarEvent() {
  const int selected = ListView1->Selected();
  const std::string page = selected > 0 ? ListView1->Row(selected).url : std::string();
  if (page.empty()) {
    StatusBar1->showMessage(kNoEventPage);
    return;
  }
  ShowLink(page);
  OpenUrlInBrowser(page);
}

void TForm1::CreateComboData() {
  ComboBox2->clear();
  for (const std::string& date : DateChoices(ListView1->Rows())) {
    ComboBox2->addItem(QString::fromStdString(ScreenText(date)));
  }
  // An empty list of dates leaves the box without a selection.
  ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
}

void TForm1::Button2Click() {
  const std::string folder = WorkFolder();
  const TCalendarFilesRemoval removal(folder);
  TAppCursor cursor;
  cursor.Hourglass();
  PreparePanel();
  FillEventPanel();
  Form2->ShowInFront();
  cursor.Default();
}

void TForm1::FillEventPanel() {
  const std::string key = DateKey(ComboBox2->currentText().toStdString());
  const TPairCodes codes = PairCodes(ShownPairIndex());
  const std::vector<TListRow> matching =
      MatchingRows(ListView1->Rows(), key, codes, calendar_.lowestImpact);
  SaveTextLines(WorkFolder() + kEventFieldsFile, FieldsOf(matching));
  Form2->ShowEvents(PanelRows(matching), NowSeconds());
}

int TForm1::ShownPairIndex() const {
  return ComboBox3->findText(ComboBox3->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TForm1::PreparePanel() {
  // Built at its first showing: most runs never show it.
  if (!Form2) {
    ownPanel_ = std::make_unique<TForm2>();
    Form2 = ownPanel_.get();
  }
  if (preparedPanel_ == Form2) return;
  preparedPanel_ = Form2;
  Form2->SetZones(ZoneChoices(MachineZoneId(), CentreZones(), calendar_.zone), calendar_.zone);
  Form2->SetLowestImpact(calendar_.lowestImpact);
  Form2->OnZoneChanged = Guarded([this] { ZoneChosen(); });
  Form2->OnLowestImpactChanged = Guarded([this] { LowestImpactChosen(); });
}

void TForm1::ZoneChosen() {
  calendar_.zone = Form2->Zone();
  if (settings_) settings_->CalendarChosen(calendar_.zone, calendar_.lowestImpact);
  ConvertCalendarRows();
  RedrawCalendar();
}

void TForm1::LowestImpactChosen() {
  calendar_.lowestImpact = Form2->LowestImpact();
  if (settings_) settings_->CalendarChosen(calendar_.zone, calendar_.lowestImpact);
  RedrawCalendar();
}

void TForm1::RedrawCalendar() {
  if (listContent_ == TListContent::Calendar) {
    const TListView::TView view = ListView1->View();
    const QString date = ComboBox2->currentText();
    ShowCalendarRows();
    ListView1->RestoreView(view, SameEvent);
    CreateComboData();
    const int index = ComboBox2->findText(date, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) ComboBox2->setCurrentIndex(index);
  }
  if (Form2 && Form2->isVisible()) {
    const TListView::TView view = Form2->ListView2->View();
    FillEventPanel();
    Form2->ListView2->RestoreView(view, SameEvent);
  }
}
