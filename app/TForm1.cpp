#include "app/TForm1.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/MarketClock.h"
#include "app/RateChartLoader.h"
#include "app/Settings.h"
#include "app/TabNotes.h"
#include "app/TopStripLayout.h"
#include "app/WebPane.h"
#include "calendar/Form2.h"
#include "market/StringGrid.h"
#include "retrieval/SourceCache.h"
#include "retrieval/WorkingFolder.h"
#include "widgets/ActionGuard.h"
#include "widgets/ButtonRowLayout.h"
#include "widgets/DeferredWidget.h"
#include "widgets/ListView.h"
#include "widgets/NarrowArrowStyle.h"
#include "widgets/ProgramIcon.h"
#include "widgets/WindowFont.h"
#include "xml/ECXMLParser.h"

namespace {

constexpr int kStatusBarHeight = 18;
// The grid's header and fourteen rows of 15 pixels: the rate table, the report and the
// measured rows below it, with the frame.
constexpr int kGridHeight = 15 * 15 + 2;
// Narrow enough for "EUR/USD" to fit whole in the pair box's designed 73 pixels, wide
// enough to hit.
constexpr int kPairBoxArrowWidth = 15;

// The widest texts the clock lines, the pair box and the date box show.
TTopStripLayout::TWidestTexts WidestTexts() {
  TClockReading widest{2026, 12, 28, {}};
  widest.centres.fill({23, 58, 58});
  const TClockTexts clock = ClockTexts(widest);
  return {QString::fromStdString(clock.dateLine), QString::fromStdString(clock.timesLine),
          "EUR/USD", "12/28/2026"};
}

// The Qt parent owns the new widget, so callers keep the raw pointer and must not delete it. The
// position is relative to that parent.
template <typename Widget>
Widget* Make(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* w = new Widget(parent);
  w->setObjectName(name);
  // The designed place, until a layout places it.
  w->setGeometry(left, top, width, height);
  return w;
}

// A button whose click runs `handler` of the main window inside the action's guard; `caption`
// marks its mnemonic.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, TForm1* form, void (TForm1::*handler)()) {
  auto* b = Make<QPushButton>(parent, name, left, top, width, kDesignedButtonHeight);
  b->setText(caption);
  QObject::connect(b, &QPushButton::clicked, form,
                   Guarded([form, handler] { (form->*handler)(); }));
  return b;
}

// `width` is a minimum that is checked against the caption only here. Text set later does not
// widen the label, so one that starts empty needs its full width from the start.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                  int width, int height = 13) {
  auto* l = Make<QLabel>(parent, name, left, top, width, height);
  l->setText(caption);
  // Another face may need a few more pixels than the designed width.
  if (l->sizeHint().width() > width) l->resize(l->sizeHint().width(), height);
  return l;
}

QComboBox* MakeBox(QWidget* parent, const char* name, int left, int top, int width,
                   const QString& accessibleName) {
  auto* box = Make<QComboBox>(parent, name, left, top, width, 21);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setAccessibleName(accessibleName);
  return box;
}

QFrame* MakeStrip(QWidget* parent, const char* name) {
  auto* strip = new QFrame(parent);
  strip->setObjectName(name);
  strip->setFrameShape(QFrame::NoFrame);
  strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return strip;
}

// A tab page: a strip of buttons (when `strip` is given) above a control that fills the rest.
QWidget* MakePage(QTabWidget* pages, const char* name, const QString& caption, QFrame* strip,
                  QWidget* filling) {
  auto* page = new QWidget;
  page->setObjectName(name);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (strip) layout->addWidget(strip);
  // The stretch of 1 gives this control all the height that the strip leaves free.
  layout->addWidget(filling, 1);
  pages->addTab(page, caption);
  return page;
}

}  // namespace

TForm1::TForm1(TEndpoints endpoints, std::string workingFolder, TSettings* settings)
    : ECXMLParser1(std::make_unique<TECXMLParser>()),
      endpoints_(std::move(endpoints)),
      workingFolder_(std::move(workingFolder)),
      settings_(settings),
      calendar_(settings ? settings->Calendar() : TCalendarChoices()) {
  setObjectName("Form1");
  setWindowTitle("Dravelt");
  setWindowIcon(ProgramIcon());
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  resize(kDesignedSize);
  move(118, 165);

  BuildTopStrip();
  BuildPages();
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setAccessibleName("Status");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Bevel1);
  layout->addWidget(PageControl1, 1);
  layout->addWidget(StatusBar1);

  SetKeyboardOrder();
  UseWindowFont(*this);
  FitToFont();
  tabNotes_ = new TTabNotes(PageControl1, StatusBar1);
  connect(ListView1, &TListView::itemSelectionChanged, this, [this] {
    if (!shownLink_.isEmpty() && StatusBar1->currentMessage() == shownLink_) {
      StatusBar1->clearMessage();
    }
    shownLink_.clear();
  });

  ECXMLParser1->SetCrLfInAsString(true);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, Guarded([this] { Timer1Timer(); }));
  Timer1->start();

  FormCreate();
  RestoreWindowState();
}

TRateChartView* TForm1::Chart1() {
  chart1_->Widget();
  return chart1View_;
}

TForm1::~TForm1() {
  // The list outlives this part of the window while the widgets go: no handler of a window
  // half taken down may run.
  ListView1->OnCustomDrawItem = nullptr;
  ListView1->OnDblClick = nullptr;
}

void TForm1::BuildTopStrip() {
  Bevel1 = MakeStrip(this, "Bevel1");
  Label1 = MakeLabel(Bevel1, "Label1", "URL adresa RRS kanálu:", 8, 8, 121, 13);
  Label1->setAlignment(Qt::AlignCenter);
  ComboBox1 = MakeBox(Bevel1, "ComboBox1", 136, 8, 449, "Feed address");
  Button1 = MakeButton(Bevel1, "Button1", "&OK", 592, 8, 161, this, &TForm1::Button1Click);
  Button1->setToolTip("Load the feed");
  Button1->setAccessibleName("Load the feed");
  // Enter in the feed box is the box's OK.
  connect(ComboBox1->lineEdit(), &QLineEdit::returnPressed, Button1, &QPushButton::click);
  Button3 = MakeButton(Bevel1, "Button3", "&Economic Calendar", 592, 32, 161, this,
                       &TForm1::Button3Click);
  Label2 = MakeLabel(Bevel1, "Label2", {}, 8, 40, 380);
  Label3 = MakeLabel(Bevel1, "Label3", {}, 8, 56, 380);
  Label6 = MakeLabel(Bevel1, "Label6", "Select pair", 392, 40, 50, 13);
  ComboBox3 = MakeBox(Bevel1, "ComboBox3", 392, 56, 73, "Currency pair");
  auto* pairBoxStyle = new TNarrowArrowStyle(kPairBoxArrowWidth);
  pairBoxStyle->setParent(ComboBox3);
  ComboBox3->setStyle(pairBoxStyle);
  Label4 = MakeLabel(Bevel1, "Label4", "Select date for events", 472, 40, 104, 13);
  ComboBox2 = MakeBox(Bevel1, "ComboBox2", 472, 56, 113, "Date of the events");
  Button2 = MakeButton(Bevel1, "Button2", "O&K", 592, 56, 161, this, &TForm1::Button2Click);
  Button2->setToolTip("Show the events of the day and pair");
  Button2->setAccessibleName("Show the events of the day and pair");
  Label6->setBuddy(ComboBox3);
  Label4->setBuddy(ComboBox2);
  Label1->setBuddy(ComboBox1);
  new TTopStripLayout(Bevel1,
                      {Label1, ComboBox1, Button1, Button3, Label2, Label3, Label6, ComboBox3,
                       Label4, ComboBox2, Button2},
                      WidestTexts(), [this] { return size() == kDesignedSize; });
}

void TForm1::BuildPages() {
  const auto atDesignedSize = [this] { return size() == kDesignedSize; };
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");

  ListView1 = new TListView({{"Titulek", 250},
                             {"Popis", 200},
                             {"URL", 50},
                             {"Datum", 150},
                             {"Data1", 50},
                             {"Data2", 50}});
  ListView1->setObjectName("ListView1");
  ListView1->setAccessibleName("News and calendar events");
  // The heading row of the calendar, the channel of a feed, the About row.
  ListView1->SetKeepFirstRow(true);
  ListView1->OnCustomDrawItem = Guarded(
      [this](int index, QStyleOptionViewItem& canvas) { ListView1CustomDrawItem(index, canvas); });
  ListView1->OnDblClick = Guarded([this] { ListView1DblClick(); });
  TabSheet1 = MakePage(PageControl1, "TabSheet1", "RSS", nullptr, ListView1);

  Bevel5 = MakeStrip(nullptr, "Bevel5");
  auto* dataRow = new TButtonRowLayout(Bevel5, atDesignedSize);
  Button4 = MakeButton(Bevel5, "Button4", "&Load Rates", 0, 0, 97, this, &TForm1::Button4Click);
  Button11 = MakeButton(Bevel5, "Button11", "Economic &indicators", 96, 0, 113, this,
                        &TForm1::Button11Click);
  dataRow->AddButton(Button4, 0, 97);
  dataRow->AddButton(Button11, 96, 113);
  Splitter1 = new QSplitter(Qt::Vertical);
  Splitter1->setObjectName("Splitter1");
  Splitter1->setChildrenCollapsible(false);
  StringGrid1 = new TStringGrid;
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->setAccessibleName("Indicators and rates");
  // Built when the DATA tab first shows or the rates arrive: most starts never show it.
  chart1_ = new TDeferredWidget([this] {
    chart1View_ = NewRateChart();
    QWidget* chart = chart1View_->Widget();
    chart->setObjectName("Chart1");
    chart->setAccessibleName("Rate chart");
    return chart;
  });
  Splitter1->addWidget(StringGrid1);
  Splitter1->addWidget(chart1_);
  // The grid keeps the height that shows the rate table and its report; the chart takes the
  // rest, and what a larger window adds.
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({kGridHeight, kGridHeight});
  TabSheet2 = MakePage(PageControl1, "TabSheet2", "DATA", Bevel5, Splitter1);

  Bevel2 = MakeStrip(nullptr, "Bevel2");
  auto* chartRow = new TButtonRowLayout(Bevel2, atDesignedSize);
  // The chart station that the caption once named is gone; the button shows a EUR/USD chart.
  Button9 = MakeButton(Bevel2, "Button9", "EUR/&USD", 0, 0, 75, this, &TForm1::Button9Click);
  Button10 = MakeButton(Bevel2, "Button10", "Dukas&Copy", 72, 0, 75, this, &TForm1::Button10Click);
  chartRow->AddButton(Button9, 0, 75);
  chartRow->AddButton(Button10, 72, 75);
  WebBrowser2 = new TWebPane;
  WebBrowser2->setObjectName("WebBrowser2");
  WebBrowser2->setAccessibleName("Chart page");
  TabSheet3 = MakePage(PageControl1, "TabSheet3", "Chart", Bevel2, WebBrowser2);

  Bevel4 = MakeStrip(nullptr, "Bevel4");
  auto* inetRow = new TButtonRowLayout(Bevel4, atDesignedSize);
  Button5 = MakeButton(Bevel4, "Button5", "Inde&x", 0, 0, 81, this, &TForm1::Button5Click);
  Button6 = MakeButton(Bevel4, "Button6", "&ForexFactory", 80, 0, 81, this, &TForm1::Button6Click);
  Button7 = MakeButton(Bevel4, "Button7", "Latest &News", 160, 0, 81, this, &TForm1::Button7Click);
  Button8 = MakeButton(Bevel4, "Button8", "Li&ve Rates", 240, 0, 81, this, &TForm1::Button8Click);
  inetRow->AddButton(Button5, 0, 81);
  inetRow->AddButton(Button6, 80, 81);
  inetRow->AddButton(Button7, 160, 81);
  inetRow->AddButton(Button8, 240, 81);
  WebBrowser1 = new TWebPane;
  WebBrowser1->setObjectName("WebBrowser1");
  WebBrowser1->setAccessibleName("Inet page");
  TabSheet4 = MakePage(PageControl1, "TabSheet4", "Inet", Bevel4, WebBrowser1);

  PageControl1->setCurrentIndex(0);
}

void TForm1::SetKeyboardOrder() {
  // Reading order: the top strip line by line, then the tabs, then each page's strip and
  // what fills the page.
  QWidget* order[] = {ComboBox1, Button1, Button3,  ComboBox3,   ComboBox2,  Button2,  PageControl1,
                      ListView1, Button4, Button11, StringGrid1, Button9,    Button10, WebBrowser2,
                      Button5,   Button6, Button7,  Button8,     WebBrowser1};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
}

void TForm1::FitToFont() { StatusBar1->setFixedHeight(kStatusBarHeight + HeightGrowth(font())); }

void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitToFont();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Whether the window is at its designed size decides the strips' places, also when
  // their own size stays the same.
  for (QFrame* strip : {Bevel1, Bevel5, Bevel2, Bevel4}) {
    strip->layout()->invalidate();
    strip->layout()->activate();
  }
}

// Needs the boxes and the list already built. The built-in addresses go in before the remembered
// ones, so index 0 selects the first built-in feed.
void TForm1::FormCreate() {
  for (const std::string& address : FeedAddresses(endpoints_)) {
    ComboBox1->addItem(QString::fromStdString(address));
  }
  AddRememberedFeeds();
  ComboBox1->setCurrentIndex(0);
  // Shows the address from its beginning when it is longer than the box, rather than scrolled to
  // its end.
  ComboBox1->lineEdit()->setCursorPosition(0);
  ComboBox3->addItems({"EUR/USD", "USD/JPY", "GBP/USD", "USD/CHF", "All"});
  ComboBox3->setCurrentIndex(0);
  ComboBox3->lineEdit()->setCursorPosition(0);
  ListView1->AddRow({"Autor:", {endpoints_.makerName, AboutLink(endpoints_), "2006.10.10"}});
}

void TForm1::Timer1Timer() {
  Time_procedure();
  CalendarTick();
}

// ClockSource is called anew on each tick, so a replaced source shows from the next tick on.
void TForm1::Time_procedure() {
  const TClockTexts texts = ClockTexts(ReadMarketClock(ClockSource()));
  Label2->setText(QString::fromStdString(texts.dateLine));
  Label3->setText(QString::fromStdString(texts.timesLine));
}

// An empty workingFolder_ means no override, and the folder is then worked out again on each call.
std::string TForm1::WorkFolder() const {
  return workingFolder_.empty() ? WorkingFolder() : workingFolder_;
}

TSource TForm1::Source(std::string url, std::string_view key, std::string title,
                       std::string expected) const {
  TSource source;
  source.url = std::move(url);
  source.title = std::move(title);
  source.accept = kFeedAccept;
  source.expected = std::move(expected);
  if (!key.empty())
    source.minInterval = settings_ ? settings_->MinInterval(key) : DefaultMinInterval(key);
  source.cacheFolder = SourceCacheFolder(WorkFolder());
  return source;
}

void TForm1::ShowFetchNote(const TFetchedFile& fetched, std::string_view footnote) {
  std::string text = fetched.note;
  if (!text.empty() && !footnote.empty()) text += "  ";
  text += footnote;
  if (!text.empty()) {
    StatusBar1->showMessage(QString::fromStdString(text));
  } else if (!fetchNote_.isEmpty() && StatusBar1->currentMessage() == fetchNote_) {
    StatusBar1->clearMessage();
  }
  fetchNote_ = fetched.note.empty() ? QString() : StatusBar1->currentMessage();
}

void TForm1::closeEvent(QCloseEvent* event) {
  SaveWindowState();
  // The panel must not keep the program alive once the main window is gone.
  if (Form2) Form2->close();
  QWidget::closeEvent(event);
}
