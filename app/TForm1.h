// The main window: every control through which the user starts an action.
// The handlers are defined in app/, one file for each subsystem they serve:
// Form1Feeds.cpp, Form1Calendar.cpp, Form1Market.cpp, Form1WebPanes.cpp; the rest in
// TForm1.cpp.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CalendarSettings.h"
#include "app/DesktopNotifier.h"
#include "app/Endpoints.h"
#include "app/MarketClockZones.h"
#include "calendar/Reminders.h"
#include "feeds/ListRow.h"
#include "market/Grid.h"
#include "market/ReferenceRates.h"
#include "retrieval/FetchSequence.h"

class TAppCursor;
class TDeferredWidget;
class TECXMLParser;
class TForm2;
class TListView;
class TSettings;
class TRateChartView;
class TStringGrid;
class TTabNotes;
class TWebPane;
struct TListRow;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // `workingFolder` (with its trailing "/") replaces the usual working folder; tests use it.
  // `settings`, when given, outlives the window and keeps the feed box's addresses.
  // `settings`, when given, also keeps how the window was left, from one run to the next.
  explicit TForm1(TEndpoints endpoints, std::string workingFolder = {},
                  TSettings* settings = nullptr);

  // The window's inside as designed; at this size with the designed font every control
  // keeps its designed place.
  static constexpr QSize kDesignedSize{808, 530};
  // What the status bar says on a double click of a calendar row without a page.
  static constexpr const char* kNoEventPage = "The calendar gives no page for this event.";
  ~TForm1() override;

  // The event panel that the event filter shows; built at its first showing unless one is
  // given here (tests give their own).
  TForm2* Form2 = nullptr;

  // Top strip.
  QFrame* Bevel1;
  QLabel* Label1;
  QComboBox* ComboBox1;
  QPushButton* Button1;
  QPushButton* Button3;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label6;
  QComboBox* ComboBox3;
  QLabel* Label4;
  QComboBox* ComboBox2;
  QPushButton* Button2;

  // Pages.
  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  TListView* ListView1;
  QWidget* TabSheet2;
  QFrame* Bevel5;
  QPushButton* Button4;
  QPushButton* Button11;
  // The grid above the chart of the rate history; the user moves the line between them.
  QSplitter* Splitter1;
  TStringGrid* StringGrid1;
  // The chart, built on the first call when the DATA tab has not shown it yet.
  TRateChartView* Chart1();
  QWidget* TabSheet3;
  QFrame* Bevel2;
  QPushButton* Button9;
  QPushButton* Button10;
  TWebPane* WebBrowser2;
  QWidget* TabSheet4;
  QFrame* Bevel4;
  QPushButton* Button5;
  QPushButton* Button6;
  QPushButton* Button7;
  QPushButton* Button8;
  TWebPane* WebBrowser1;
  QStatusBar* StatusBar1;

  // Components without a window.
  std::unique_ptr<TECXMLParser> ECXMLParser1;
  QTimer* Timer1;
  // The instant that each tick of the clock shows.
  TClockSource ClockSource = [] { return std::chrono::system_clock::now(); };
  // The cells that StringGrid1 shows.
  TGrid StringGrid1Cells;
  // Where the reminders go; tests point it at a bus of their own.
  TDesktopNotifier Notifier;

  void FormCreate();
  void Timer1Timer();
  void Time_procedure();

  void Button1Click();
  // Keeps an address that loaded well in the feed box, after the four feeds, for later runs.
  void RememberLoadedFeed(const std::string& address);
  // The settings key of a feed address: "feed_1" to "feed_4" for the box's four feeds, empty
  // for any other.
  std::string FeedKey(const std::string& address) const;
  void ListView1CustomDrawItem(int index, QStyleOptionViewItem& canvas);
  void ListView1DblClick();

  void Button3Click();
  // The calendar's rows (heading row first) as the source gave them, times in UTC, and in
  // the zone chosen when they were made.
  struct TCalendarRows {
    std::vector<TListRow> utc;
    std::vector<TListRow> inZone;
  };
  // Puts the calendar's rows in the main list, as a load does, and refills the date choices.
  void PutCalendarRows(TCalendarRows rows);
  // The same for rows in UTC alone, converted here to the user's zone.
  void PutCalendarRows(std::vector<TListRow> utcRows);
  void CreateComboData();
  void Button2Click();

  // Form1CalendarTimes.cpp: what each tick of the clock does for the calendar, besides the
  // clock: the panel's time left, the reminders and the timed refreshes of the calendar and
  // of the feed last loaded, each also kept for the user's sorting and selection.
  void CalendarTick();
  void RefreshCalendar();
  void RefreshFeed();

  void Button4Click();
  // The EUR/USD fixings of the central bank's reference rates and their report, in the grid.
  void LoadReferenceRates(const TReferenceHistory& history);
  void Button11Click();
  void Reports();

  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void Button10Click();

  const TEndpoints& Endpoints() const { return endpoints_; }
  // The working folder, computed afresh for every action.
  std::string WorkFolder() const;

  // A downloading action's source: `url` with the minimum interval of its settings `key`
  // (none for an address of no key), the feed Accept and the working folder's source cache.
  // `title` and `expected` name it in the notes and messages ("Calendar", "the calendar
  // data").
  TSource Source(std::string url, std::string_view key, std::string title,
                 std::string expected) const;
  // Shows the fetch's note followed by the action's own `footnote`. A fetch without a note
  // takes an earlier fetch's note away when the bar still shows it.
  void ShowFetchNote(const TFetchedFile& fetched, std::string_view footnote = {});

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildTopStrip();
  void BuildPages();
  void SetKeyboardOrder();
  void AddRememberedFeeds();
  void FitToFont();
  // Shows `link` in the status bar until the selection changes.
  void ShowLink(const std::string& link);
  void OpenCalendarEvent();
  // Defined in Form1State.cpp.
  void RestoreWindowState();
  void SaveWindowState();

  // The news rows in the main list under the headings they fill.
  void ShowNewsRows(const std::vector<TListRow>& rows);

  QString shownLink_;
  std::string lastLoadedFeed_;
  TTabNotes* tabNotes_ = nullptr;
  TDeferredWidget* chart1_ = nullptr;
  TRateChartView* chart1View_ = nullptr;

  // The calendar's rows from its source, the same fetch for the button and the refresh,
  // made in the user's zone on the download's worker.
  TCalendarRows FetchCalendarRows(TAppCursor& cursor);
  // Keeps the rows of a fetch.
  void KeepCalendarRows(TCalendarRows rows);
  // The feed at `address` in the main list, the same load for the button and the refresh.
  void LoadFeed(const std::string& address, TAppCursor& cursor);
  // The calendar rows in the user's zone, after the user chose another.
  void ConvertCalendarRows();
  // The calendar rows in the user's zone into the main list, and the status note.
  void ShowCalendarRows();
  // Fills the event panel and "data.txt" from the main list, the date and the pair.
  void FillEventPanel();
  // Builds the panel where none is given, and gives it its zones and handlers once.
  void PreparePanel();
  void ZoneChosen();
  void LowestImpactChosen();
  // Redraws what the calendar shows after a change of its rows or zone, keeping the user's
  // sorting, selection and date choice.
  void RedrawCalendar();
  std::int64_t NowSeconds() const;
  // The pair box's item that it shows; −1 when its text, maybe typed, is none of its items.
  int ShownPairIndex() const;

  enum class TListContent { About, Feed, Calendar };
  TEndpoints endpoints_;
  std::string workingFolder_;
  TSettings* settings_;

  TCalendarChoices calendar_;
  TListContent listContent_ = TListContent::About;
  // The calendar as its source gave it (times in UTC), and in the user's zone.
  std::vector<TListRow> calendarRows_;
  std::vector<TListRow> zoneRows_;
  std::string lastFeed_;
  // When each was last loaded, or tried by a refresh; none before its first load.
  std::optional<std::int64_t> calendarLoadedAt_;
  std::optional<std::int64_t> feedLoadedAt_;
  TReminderBook reminders_;
  TForm2* preparedPanel_ = nullptr;
  std::unique_ptr<TForm2> ownPanel_;  // the panel built here, when none was given
  QString fetchNote_;  // the last fetch note shown
  std::string calendarFetchNote_;  // the note of the calendar rows' fetch
};
