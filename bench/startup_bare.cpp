// The peer of the program's start in startup_bench: a Qt Widgets program of its own that
// builds the main window's controls from plain Qt classes only (no Qt Charts, no D-Bus, no
// program code), shows the window and reports at the first paint (bench/StartupReport.h).
// Like the program, it leaves the event panel for later.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

#include "bench/StartupReport.h"

namespace {

// An editable combo box creates a line edit inside itself, so each call costs more than one
// widget. The box has no parent yet; the layout it is added to gives it one.
QComboBox* Box() {
  auto* box = new QComboBox;
  box->setEditable(true);
  return box;
}

QTreeView* List(const QStringList& headings) {
  auto* list = new QTreeView;
  // The view is the model's parent because setModel() takes no ownership; without it the model
  // would outlive the view.
  auto* model = new QStandardItemModel(0, headings.size(), list);
  model->setHorizontalHeaderLabels(headings);
  list->setModel(model);
  list->setRootIsDecorated(false);
  return list;
}

// A tab page: a strip of buttons above a control that fills the rest.
QWidget* Page(const QStringList& buttons, QWidget* filling) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  // With no captions the row is left out entirely, so the RSS page holds just its list, with no
  // empty strip above.
  if (!buttons.isEmpty()) {
    auto* row = new QHBoxLayout;
    for (const QString& caption : buttons) row->addWidget(new QPushButton(caption));
    // The stretch takes the spare width, which keeps the buttons at their own size on the left.
    row->addStretch(1);
    layout->addLayout(row);
  }
  layout->addWidget(filling, 1);
  return page;
}

// Returns a window without a parent, which the caller must delete; the layouts and containers make
// every other widget its descendant, so they go with it.
QWidget* MainWindow() {
  auto* window = new QWidget;
  window->setWindowTitle("Dravelt");
  window->resize(808, 530);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* strip = new QFrame;
  auto* grid = new QGridLayout(strip);
  auto* feeds = Box();
  for (const char* feed : {"https://a.example/rss", "https://b.example/rss",
                           "https://c.example/rss", "https://d.example/rss"}) {
    feeds->addItem(feed);
  }
  auto* pairs = Box();
  pairs->addItems({"EUR/USD", "USD/JPY", "GBP/USD", "USD/CHF", "All"});
  grid->addWidget(new QLabel("URL adresa RRS kanálu:"), 0, 0);
  // Spans one row and three columns, 1 to 3, which leaves column 4 free for the buttons.
  grid->addWidget(feeds, 0, 1, 1, 3);
  grid->addWidget(new QPushButton("&OK"), 0, 4);
  grid->addWidget(new QPushButton("&Economic Calendar"), 1, 4);
  grid->addWidget(new QLabel("Monday 28 December 2026"), 1, 0);
  grid->addWidget(new QLabel("Sydney 23:58:58  Tokyo 23:58:58"), 2, 0);
  grid->addWidget(new QLabel("Select pair"), 1, 2);
  grid->addWidget(pairs, 2, 2);
  grid->addWidget(new QLabel("Select date for events"), 1, 3);
  grid->addWidget(Box(), 2, 3);
  // The mnemonic is K here and O on the button in row 0, so the two OK buttons answer to different
  // keys.
  grid->addWidget(new QPushButton("O&K"), 2, 4);
  layout->addWidget(strip);

  auto* pages = new QTabWidget;
  auto* list = List({"Titulek", "Popis", "URL", "Datum", "Data1", "Data2"});
  // The cast is unchecked and holds because List() installs a QStandardItemModel; change the two
  // together.
  auto* rows = static_cast<QStandardItemModel*>(list->model());
  // Four items for six headings: the last two cells stay empty. The model takes ownership of the
  // items.
  rows->appendRow({new QStandardItem("Autor:"), new QStandardItem("x"),
                   new QStandardItem("mailto:x"), new QStandardItem("2006.10.10")});
  pages->addTab(Page({}, list), "RSS");
  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->addWidget(new QTableWidget(0, 7));
  splitter->addWidget(new QWidget);
  pages->addTab(Page({"&Load Rates", "Economic &indicators"}, splitter), "DATA");
  pages->addTab(Page({"EUR/&USD", "Dukas&Copy"}, new QWidget), "Chart");
  pages->addTab(Page({"Inde&x", "&ForexFactory", "Latest &News", "Li&ve Rates"}, new QWidget),
                "Inet");
  layout->addWidget(pages, 1);
  layout->addWidget(new QStatusBar);
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Declared after the application object, so it is destroyed first; widgets must not outlive
  // QApplication.
  std::unique_ptr<QWidget> window(MainWindow());
  QTimer clock;
  clock.start(1000);
  // Set up before show(), so the first paint cannot come before the callback is in place. It
  // reports first, then quits, which ends exec() below.
  AfterFirstPaint(window.get(), [&](auto paintedAt) {
    ReportStart(paintedAt);
    app.quit();
  });
  window->show();
  return app.exec();
}
