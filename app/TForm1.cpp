#include "app/TForm1.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/Settings.h"
#include "app/WebPane.h"
#include "calendar/Form2.h"
#include "market/StringGrid.h"
#include "retrieval/WorkingFolder.h"
#include "widgets/ListView.h"
#include "widgets/NarrowArrowStyle.h"
#include "widgets/WindowFont.h"
#include "xml/ECXMLParser.h"

namespace {

constexpr int kTopStripHeight = 89;
constexpr int kButtonRowHeight = 25;
constexpr int kStatusBarHeight = 18;
// Narrow enough for "EUR/USD" to fit whole in the pair box's designed 73 pixels, wide
// enough to hit.
constexpr int kPairBoxArrowWidth = 15;

template <typename Widget>
Widget* Make(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* w = new Widget(parent);
  w->setObjectName(name);
  w->setGeometry(left, top, width, height);
  return w;
}

// A button whose click runs `handler` of the main window.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, TForm1* form, void (TForm1::*handler)()) {
  auto* b = Make<QPushButton>(parent, name, left, top, width, kButtonRowHeight);
  b->setText(caption);
  QObject::connect(b, &QPushButton::clicked, form, handler);
  return b;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                  int width, int height = 13) {
  auto* l = Make<QLabel>(parent, name, left, top, width, height);
  l->setText(caption);
  // Another face may need a few more pixels than the designed width.
  if (l->sizeHint().width() > width) l->resize(l->sizeHint().width(), height);
  return l;
}

QComboBox* MakeBox(QWidget* parent, const char* name, int left, int top, int width) {
  auto* box = Make<QComboBox>(parent, name, left, top, width, 21);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

QFrame* MakeStrip(QWidget* parent, const char* name, int height) {
  auto* strip = new QFrame(parent);
  strip->setObjectName(name);
  strip->setFrameShape(QFrame::NoFrame);
  strip->setFixedHeight(height);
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
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  resize(808, 530);
  move(118, 165);

  BuildTopStrip();
  BuildPages();
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setFixedHeight(kStatusBarHeight);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Bevel1);
  layout->addWidget(PageControl1, 1);
  layout->addWidget(StatusBar1);

  QWidget::setTabOrder(ComboBox1, Button1);
  QWidget::setTabOrder(Button1, ComboBox2);
  QWidget::setTabOrder(ComboBox2, ComboBox3);
  QWidget::setTabOrder(ComboBox3, Button2);
  QWidget::setTabOrder(Button2, Button3);
  QWidget::setTabOrder(Button3, PageControl1);
  UseWindowFont(*this);

  ECXMLParser1->SetCrLfInAsString(true);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  Timer1->start();

  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::BuildTopStrip() {
  Bevel1 = MakeStrip(this, "Bevel1", kTopStripHeight);
  Label1 = MakeLabel(Bevel1, "Label1", "URL adresa RRS kanálu:", 8, 8, 121, 13);
  Label1->setAlignment(Qt::AlignCenter);
  ComboBox1 = MakeBox(Bevel1, "ComboBox1", 136, 8, 449);
  Button1 = MakeButton(Bevel1, "Button1", "OK", 592, 8, 161, this, &TForm1::Button1Click);
  // Enter in the feed box is the box's OK.
  connect(ComboBox1->lineEdit(), &QLineEdit::returnPressed, Button1, &QPushButton::click);
  Button3 =
      MakeButton(Bevel1, "Button3", "Economic Calendar", 592, 32, 161, this, &TForm1::Button3Click);
  Label2 = MakeLabel(Bevel1, "Label2", {}, 8, 40, 380);
  Label3 = MakeLabel(Bevel1, "Label3", {}, 8, 56, 380);
  Label6 = MakeLabel(Bevel1, "Label6", "Select pair", 392, 40, 50, 13);
  ComboBox3 = MakeBox(Bevel1, "ComboBox3", 392, 56, 73);
  auto* pairBoxStyle = new TNarrowArrowStyle(kPairBoxArrowWidth);
  pairBoxStyle->setParent(ComboBox3);
  ComboBox3->setStyle(pairBoxStyle);
  Label4 = MakeLabel(Bevel1, "Label4", "Select date for events", 472, 40, 104, 13);
  ComboBox2 = MakeBox(Bevel1, "ComboBox2", 472, 56, 113);
  Button2 = MakeButton(Bevel1, "Button2", "OK", 592, 56, 161, this, &TForm1::Button2Click);
}

void TForm1::BuildPages() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");

  ListView1 = new TListView({{"Titulek", 250},
                             {"Popis", 200},
                             {"URL", 50},
                             {"Datum", 150},
                             {"Data1", 50},
                             {"Data2", 50}});
  ListView1->setObjectName("ListView1");
  // The heading row of the calendar, the channel of a feed, the About row.
  ListView1->SetKeepFirstRow(true);
  ListView1->OnCustomDrawItem = [this](int index, QStyleOptionViewItem& canvas) {
    ListView1CustomDrawItem(index, canvas);
  };
  ListView1->OnDblClick = [this] { ListView1DblClick(); };
  TabSheet1 = MakePage(PageControl1, "TabSheet1", "RSS", nullptr, ListView1);

  Bevel5 = MakeStrip(nullptr, "Bevel5", kButtonRowHeight);
  Button4 = MakeButton(Bevel5, "Button4", "Load Rates", 0, 0, 97, this, &TForm1::Button4Click);
  Button11 = MakeButton(Bevel5, "Button11", "Economic indicators", 96, 0, 113, this,
                        &TForm1::Button11Click);
  StringGrid1 = new TStringGrid;
  StringGrid1->setObjectName("StringGrid1");
  TabSheet2 = MakePage(PageControl1, "TabSheet2", "DATA", Bevel5, StringGrid1);

  Bevel2 = MakeStrip(nullptr, "Bevel2", kButtonRowHeight);
  // The chart station that the caption once named is gone; the button shows a EUR/USD chart.
  Button9 = MakeButton(Bevel2, "Button9", "EUR/USD Chart", 0, 0, 75, this, &TForm1::Button9Click);
  Button10 = MakeButton(Bevel2, "Button10", "DukasCopy", 72, 0, 75, this, &TForm1::Button10Click);
  WebBrowser2 = new TWebPane;
  WebBrowser2->setObjectName("WebBrowser2");
  TabSheet3 = MakePage(PageControl1, "TabSheet3", "Chart", Bevel2, WebBrowser2);

  Bevel4 = MakeStrip(nullptr, "Bevel4", kButtonRowHeight);
  Button5 = MakeButton(Bevel4, "Button5", "Index", 0, 0, 81, this, &TForm1::Button5Click);
  Button6 = MakeButton(Bevel4, "Button6", "ForexFactory", 80, 0, 81, this, &TForm1::Button6Click);
  Button7 = MakeButton(Bevel4, "Button7", "Latest News", 160, 0, 81, this, &TForm1::Button7Click);
  Button8 = MakeButton(Bevel4, "Button8", "Live Rates", 240, 0, 81, this, &TForm1::Button8Click);
  WebBrowser1 = new TWebPane;
  WebBrowser1->setObjectName("WebBrowser1");
  TabSheet4 = MakePage(PageControl1, "TabSheet4", "Inet", Bevel4, WebBrowser1);

  PageControl1->setCurrentIndex(0);
}

void TForm1::FormCreate() {
  for (const std::string& address : FeedAddresses(endpoints_)) {
    ComboBox1->addItem(QString::fromStdString(address));
  }
  AddRememberedFeeds();
  ComboBox1->setCurrentIndex(0);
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

void TForm1::Time_procedure() {
  const TClockTexts texts = ClockTexts(ReadMarketClock(ClockSource()));
  Label2->setText(QString::fromStdString(texts.dateLine));
  Label3->setText(QString::fromStdString(texts.timesLine));
}

std::string TForm1::WorkFolder() const {
  return workingFolder_.empty() ? WorkingFolder() : workingFolder_;
}

void TForm1::closeEvent(QCloseEvent* event) {
  // The panel must not keep the program alive once the main window is gone.
  if (Form2) Form2->close();
  QWidget::closeEvent(event);
}
