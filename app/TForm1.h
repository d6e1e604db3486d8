// The main window: every control through which the user starts an action.
// The handlers are defined in app/, one file for each subsystem they serve:
// Form1Feeds.cpp, Form1Calendar.cpp, Form1Market.cpp, Form1WebPanes.cpp; the rest in
// TForm1.cpp.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "app/Endpoints.h"
#include "app/MarketClockZones.h"
#include "market/Grid.h"
#include "market/ReferenceRates.h"

class TECXMLParser;
class TForm2;
class TListView;
class TSettings;
class TStringGrid;
class TWebPane;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // `workingFolder` (with its trailing "/") replaces the usual working folder; tests use it.
  // `settings`, when given, outlives the window and keeps the feed box's addresses.
  explicit TForm1(TEndpoints endpoints, std::string workingFolder = {},
                  TSettings* settings = nullptr);
  ~TForm1() override;

  // The event panel, created after this window; the event filter shows it.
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
  TStringGrid* StringGrid1;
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

  void FormCreate();
  void Timer1Timer();
  void Time_procedure();

  void Button1Click();
  // Keeps an address that loaded well in the feed box, after the four feeds, for later runs.
  void RememberLoadedFeed(const std::string& address);
  void ListView1CustomDrawItem(int index, QStyleOptionViewItem& canvas);
  void ListView1DblClick();

  void Button3Click();
  void CreateComboData();
  void Button2Click();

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

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildTopStrip();
  void BuildPages();
  void AddRememberedFeeds();

  TEndpoints endpoints_;
  std::string workingFolder_;
  TSettings* settings_;
};
