/*
 * Drives the main window through downloads that are slow, cancelled, refused or cut off by
 * closing, and checks what the user sees and which files remain. A click returns only when its
 * action is over, because the window runs its event loop inside the handler. Whatever a test does
 * in mid-download is therefore armed before the click, as a timer or a posted event. Most tests
 * take a snapshot with ViewOf before the action and compare it with ExpectSameView afterwards. One
 * fixture downloads from a slow or stalled server; the other reloads a feed that is already kept,
 * so that only the parse takes time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "app/TForm1.h"
#include "calendar/Form2.h"
#include "market/StringGrid.h"
#include "tests/app/ErrorBoxRecorder.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"
#include "widgets/ListView.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;
using namespace std::chrono_literals;

namespace {

// Loads as two list rows: the channel title "Slow news" in row 0 and the item "One" in row 1.
const std::string kFeed =
    "<rss><channel><title>Slow news</title>\r\n"
    "<item><title>One</title><link>http://n/1</link></item>\r\n"
    "</channel></rss>\r\n";
// Put in the working file before an action, so that reading it back shows whether a failed or
// cancelled action overwrote it.
const std::string kEarlier = "earlier working file\r\n";

// A downloading action: its button, the address it fetches and its working file.
struct TAction {
  const char* name;
  // A pointer to member, so one table serves every window: form.*action.button picks that window's
  // own button.
  QPushButton* TForm1::*button;
  // A function rather than a fixed string, because the address depends on the endpoints of the
  // server the test has just started.
  std::string (*url)(const TEndpoints&);
  const char* file;
};

// Gives the feed action the same signature as the other address functions. The list must not be
// empty, as front() is taken unchecked.
std::string FirstFeed(const TEndpoints& e) { return FeedAddresses(e).front(); }

const TAction kActions[] = {
    {"news feed", &TForm1::Button1, FirstFeed, "local.xml"},
    {"economic calendar", &TForm1::Button3, CalendarUrl, "calendar.html"},
    {"rate history", &TForm1::Button4, RateHistoryUrl, "data.html"},
    {"economic indicators", &TForm1::Button11, IndicatorsUrl, "local.xml"},
};

std::string PathOf(const std::string& url) {
  return QUrl(QString::fromStdString(url)).path().toStdString();
}

// Directory order is unspecified, so a test that expects more than one name has to compare without
// regard to order.
std::vector<std::string> FilesIn(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// What the user sees: the list, the grid, the date choices and the status bar.
struct TView {
  std::vector<std::string> list;
  std::vector<std::string> grid;
  std::vector<std::string> dates;
  std::string status;
};

// Flattens the widgets into plain strings, so that a snapshot stays as it was while the window
// changes.
TView ViewOf(const TForm1& form) {
  TView view;
  for (const TListRow& row : form.ListView1->Rows()) {
    std::string line = row.caption;
    for (const std::string& cell : row.subItems) line += '|' + cell;
    view.list.push_back(line);
  }
  // The bound is inclusive: with a rowCount() of 3 this reads rows 0 to 3, where row 0 is the one
  // the fixture gives its header.
  for (int r = 0; r <= form.StringGrid1->rowCount(); ++r) {
    for (int c = 0; c < form.StringGrid1->columnCount(); ++c) {
      view.grid.push_back(form.StringGrid1->ShownText(c, r).toStdString());
    }
  }
  for (int i = 0; i < form.ComboBox2->count(); ++i) {
    view.dates.push_back(form.ComboBox2->itemText(i).toStdString());
  }
  view.status = form.StatusBar1->currentMessage().toStdString();
  return view;
}

void ExpectSameView(const TView& after, const TView& before) {
  EXPECT_EQ(after.list, before.list);
  EXPECT_EQ(after.grid, before.grid);
  EXPECT_EQ(after.dates, before.dates);
  EXPECT_EQ(after.status, before.status);
}

// Runs `step` once on the window's thread as soon as `ready` holds, looking every 10 ms.
class TOnceReady {
 public:
  // Needs a running event loop to tick, which the window supplies while its action waits. The
  // object must stay in scope until the click returns; its destruction ends the polling, even if
  // the step never ran.
  TOnceReady(std::function<bool()> ready, std::function<void()> step) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, ready, step] {
      if (!ready()) return;
      // Stopped before the step, which may itself run events; a tick during it would run the step
      // a second time.
      timer_.stop();
      step();
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

// Counts the paint events a widget receives.
class TPaintCount : public QObject {
 public:
  explicit TPaintCount(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // False passes the event on, so the widget still paints while being counted.
    return false;
  }
};

// A main window against a loopback server whose view holds something of every kind
// before the action runs.
class WindowDownloads : public ::testing::Test {
 protected:
  // The form is declared last because it uses the server's address and the folder. It is also
  // destroyed first, before the panel it points to.
  WindowDownloads() : form(EndpointsAt(server.Base()), dir.Folder()) {
    form.Form2 = &panel;
    form.ListView1->AddRow({"Earlier row", {"kept", "http://kept/"}});
    TGrid cells;
    cells.SetCells(0, 0, "Earlier header");
    cells.SetCells(2, 3, "earlier cell");
    form.StringGrid1Cells = cells;
    form.StringGrid1->Show(cells);
    form.ComboBox2->addItem("1/23/2006");
    form.StatusBar1->showMessage("Earlier status");
  }

  static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // The server has answered the action's request and is still sending.
  std::function<bool()> Downloading(std::size_t before = 0) const {
    // The count is passed in by value when the condition is built, so it must be read before the
    // click. With 2 requests logged earlier, the condition holds from the third on.
    return [this, before] { return server.Requests().size() > before; };
  }

  LoopbackServer server;
  TempDir dir;
  ErrorBoxRecorder errors;
  TForm2 panel;
  TForm1 form;
};

}  // namespace

TEST_F(WindowDownloads, TheClockTicksAndTheWindowPaintsWhileAFeedTrickles) {
  // The trailing spaces are legal after the root element; they stretch the transfer over seconds
  // without changing what the feed loads.
  server.Trickle(PathOf(FirstFeed(form.Endpoints())), kFeed + std::string(60000, ' '), 3s,
                 "application/xml");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  std::set<std::string> clock;
  std::vector<std::string> statuses;
  QTimer watch;
  watch.setInterval(50);
  // Samples the window from its own event loop, so ticks during the click show that the loop kept
  // running. A download that blocked the thread would leave both collections empty.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    clock.insert(form.Label3->text().toStdString());
    statuses.push_back(form.StatusBar1->currentMessage().toStdString());
  });
  watch.start();
  TPaintCount clockPaints(form.Label3);

  Click(form.Button1);
  watch.stop();

  EXPECT_THAT(errors.Messages(), IsEmpty());
  // Text sampled before the clock was first set does not count as a tick.
  clock.erase("");
  EXPECT_GE(clock.size(), 2u) << "the market clock went on during the download";
  EXPECT_GE(clockPaints.paints, 2) << "and the window painted it";
  ASSERT_FALSE(statuses.empty());
  // The first sample still finds the old status, so the progress note comes with a delay; the last
  // one shows it staying until the download ends.
  EXPECT_EQ(statuses.front(), "Earlier status");
  EXPECT_THAT(statuses, testing::Contains(StartsWith("Downloading… ")));
  EXPECT_THAT(statuses.back(), StartsWith("Downloading… "));
  EXPECT_EQ(form.StatusBar1->currentMessage(), "Earlier status") << "the feed writes none";
  // The earlier row is replaced: one row for the channel title and one for the item.
  ASSERT_EQ(form.ListView1->Count(), 2);
  EXPECT_EQ(form.ListView1->Row(1).caption, "One");
}

TEST_F(WindowDownloads, EscapeCancelsEachActionLeavingTheWindowAndItsFilesAsTheyWere) {
  for (const TAction& action : kActions) {
    SCOPED_TRACE(action.name);
    // Far longer than the test should take, so the click returns early only because of the cancel.
    server.Trickle(PathOf(action.url(form.Endpoints())), std::string(20000, 'x'), 30s);
    dir.Write(action.file, kEarlier);
    const TView before = ViewOf(form);
    const int abandoned = server.Abandoned();
    // The request count grows from pass to pass, so each pass waits for a request beyond those
    // already logged.
    const TOnceReady escape(Downloading(server.Requests().size()),
                            [&] { QTest::keyClick(form.ComboBox1, Qt::Key_Escape); });

    Click(form.*action.button);

    EXPECT_THAT(errors.Messages(), IsEmpty());
    TView after = ViewOf(form);
    EXPECT_EQ(after.status, "Download cancelled.");
    // The status is the one thing a cancel changes. It is checked above and then evened out, so
    // that the rest can be compared as a whole.
    after.status = before.status;
    ExpectSameView(after, before);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dir.Read(action.file), kEarlier);
    EXPECT_THAT(FilesIn(dir), ElementsAre(action.file)) << "no temporary file is left";
    // The server notices the closed connection some time after the click returns, so this waits up
    // to 10 seconds. The counter runs on across the passes, hence the comparison with its earlier
    // value.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.Abandoned() == abandoned + 1; }, 10000))
        << "the server sees the connection closed";
    EXPECT_FALSE(panel.isVisible());
    // The next action uses another file name, and a leftover here would show up in its folder
    // listing.
    std::filesystem::remove(dir.File(action.file));
  }
}

TEST_F(WindowDownloads, ClicksAndKeysGivenDuringADownloadAreDroppedNotReplayed) {
  const std::string feedPath = PathOf(FirstFeed(form.Endpoints()));
  const struct {
    const char* name;
    std::function<void(TForm1&)> input;
  } cases[] = {
      {"a second click on OK", [](TForm1& f) { Click(f.Button1); }},
      {"a click on Economic Calendar", [](TForm1& f) { Click(f.Button3); }},
      {"typing into the feed box", [](TForm1& f) { QTest::keyClicks(f.ComboBox1, "typed"); }},
      {"Enter in the feed box", [](TForm1& f) { QTest::keyClick(f.ComboBox1, Qt::Key_Return); }},
  };
  form.show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Long enough for the 10 ms polling to give the input while the feed is still arriving, yet
    // short enough to let each pass finish by itself.
    server.Trickle(feedPath, kFeed + std::string(20000, ' '), 600ms, "application/xml");
    const std::size_t requests = server.Requests().size();
    const std::string feedBox = form.ComboBox1->currentText().toStdString();
    const TOnceReady input(Downloading(requests), [&] { c.input(form); });

    Click(form.Button1);
    // Runs the event loop, since queued input would otherwise not be delivered before the checks.
    QTest::qWait(300);  // anything kept for later would run now

    EXPECT_THAT(errors.Messages(), IsEmpty());
    EXPECT_EQ(server.Requests().size(), requests + 1) << "no second download";
    EXPECT_EQ(form.ComboBox1->currentText().toStdString(), feedBox);
    EXPECT_EQ(form.ListView1->Row(0).caption, "Slow news") << "the feed loaded";
    EXPECT_EQ(form.StatusBar1->currentMessage(), "Earlier status");
  }
}

TEST_F(WindowDownloads, ClosingTheWindowDuringADownloadEndsTheProgram) {
  // The answer never completes, so only closing the window can end this download.
  server.Stall(PathOf(FirstFeed(form.Endpoints())), "<rss>");
  dir.Write("local.xml", kEarlier);
  form.show();
  // Starts the click from inside exec(), so the download's loop is nested in the program's loop
  // and closing has to end both.
  QTimer::singleShot(0, &form, [&] { Click(form.Button1); });
  const TOnceReady close(Downloading(), [&] { form.close(); });
  QTimer giveUp;
  giveUp.setSingleShot(true);
  // Exit code 1 tells a timeout from the 0 that exec() returns when the last window closes, and
  // keeps a failure from hanging the run.
  QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  giveUp.start(20000);

  EXPECT_EQ(QApplication::exec(), 0) << "the loop ended because the window closed";
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_EQ(dir.Read("local.xml"), kEarlier);
  EXPECT_THAT(FilesIn(dir), ElementsAre("local.xml"));
}

TEST_F(WindowDownloads, EachActionStillReportsARefusedPortLeavingTheViewAsItWas) {
  // Starting a server and destroying it yields an address whose port was just released, so
  // connecting to it is refused.
  auto gone = std::make_unique<LoopbackServer>();
  const TEndpoints refused = EndpointsAt(gone->Base());
  gone.reset();
  TForm1 refusing(refused, dir.Folder());
  refusing.ListView1->AddRow({"Earlier row", {"kept"}});
  refusing.StatusBar1->showMessage("Earlier status");
  for (const TAction& action : kActions) {
    SCOPED_TRACE(action.name);
    // The recorder keeps its messages across passes; clearing them makes each action answer for
    // exactly one box.
    errors.shown.clear();
    const TView before = ViewOf(refusing);

    Click(refusing.*action.button);

    EXPECT_THAT(errors.Messages(), ElementsAre("Chyba připojení!!"));
    // Here the status is compared too: unlike a cancel, a refused connection leaves no note in the
    // status bar.
    ExpectSameView(ViewOf(refusing), before);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
  EXPECT_THAT(FilesIn(dir), IsEmpty());
}

TEST_F(WindowDownloads, AFeedThatLoadsAfterACancelTakesTheCancelNoteAway) {
  const std::string feedPath = PathOf(FirstFeed(form.Endpoints()));
  server.Stall(feedPath, "<rss>");
  const TOnceReady escape(Downloading(), [&] { QTest::keyClick(form.ComboBox1, Qt::Key_Escape); });
  Click(form.Button1);
  ASSERT_EQ(form.StatusBar1->currentMessage(), "Download cancelled.");

  // Replaces the stalled answer at the same path, so the second click can complete.
  server.Serve(feedPath, kFeed, 200, "application/xml");
  Click(form.Button1);

  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_EQ(form.ListView1->Row(0).caption, "Slow news");
  // The text from before the cancel is not brought back: the note had replaced it, and the load
  // leaves the bar empty.
  EXPECT_EQ(form.StatusBar1->currentMessage(), "") << "the feed writes no note of its own";
}

namespace {

// A feed of `items` items, large enough that its conversion and parse are still running
// when the window's loop takes its first event.
std::string LargeFeed(int items) {
  std::string feed = "<rss><channel><title>Large news</title>\n";
  for (int i = 0; i < items; ++i) {
    const std::string n = std::to_string(i);
    feed += "<item><title>Item " + n + "</title><link>http://n/" + n +
            "</link><description>Text of item " + n + " &amp; more</description></item>\n";
  }
  return feed + "</channel></rss>\n";
}

// A main window whose first feed is asked at most once in ten minutes, so that a second
// load within that time serves the kept copy: no transfer, only the conversion, the parse
// and the rows on the worker.
class KeptFeedLoads : public ::testing::Test {
 protected:
  // The click comes after the feed is served and returns once it has loaded, so each test starts
  // with a kept copy and a filled list.
  KeptFeedLoads()
      : settings(SettingsFile()), form(EndpointsAt(server.Base()), dir.Folder(), &settings) {
    server.Serve(PathOf(FirstFeed(form.Endpoints())), LargeFeed(10000), 200, "application/xml");
    Click(form.Button1);
  }

  // Runs while the members are being initialised, so config has to be declared before settings.
  // The interval of 600 seconds is the ten minutes in which a second load makes no request.
  std::string SettingsFile() const {
    config.Write("dravelt.conf", "[sources]\nfeed_1_min_interval = 600\n");
    return config.File("dravelt.conf").string();
  }
  static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  LoopbackServer server;
  TempDir dir;
  // Kept apart from the window's folder, so the settings file does not appear in the listings of
  // that folder.
  TempDir config;
  ErrorBoxRecorder errors;
  TSettings settings;
  TForm1 form;
};

}  // namespace

TEST_F(KeptFeedLoads, EscapeDuringTheParseOfALargeFeedLeavesTheViewAndTheFilesAsTheyWere) {
  // 10000 items and the row of the channel title.
  ASSERT_EQ(form.ListView1->Count(), 10001);
  form.ListView1->Select(3);
  form.StatusBar1->showMessage("Earlier status");
  dir.Write("local.xml", kEarlier);
  const TView before = ViewOf(form);
  const int selected = form.ListView1->Selected();
  const std::size_t requests = server.Requests().size();
  // Taken by the window's loop as soon as it waits for the worker.
  QCoreApplication::postEvent(form.ComboBox1,
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));

  Click(form.Button1);

  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_EQ(server.Requests().size(), requests) << "the kept copy served: no transfer";
  TView after = ViewOf(form);
  EXPECT_EQ(after.status, "Download cancelled.");
  after.status = before.status;
  ExpectSameView(after, before);
  // A view snapshot does not hold the selection, and a list that was refilled with the same rows
  // could have lost it.
  EXPECT_EQ(form.ListView1->Selected(), selected);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(dir.Read("local.xml"), kEarlier);
  // "sources" is there from the load in the fixture's constructor; the windows made without
  // settings leave no such entry.
  EXPECT_THAT(FilesIn(dir), UnorderedElementsAre("local.xml", "sources"));
}

TEST_F(KeptFeedLoads, ClosingTheWindowDuringTheParseOfALargeFeedEndsTheProgram) {
  form.show();
  QTimer::singleShot(0, &form, [&] {
    // Taken by the window's loop as soon as it waits for the worker.
    QMetaObject::invokeMethod(&form, &QWidget::close, Qt::QueuedConnection);
    Click(form.Button1);
  });
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  giveUp.start(20000);

  EXPECT_EQ(QApplication::exec(), 0) << "the loop ended because the window closed";
  EXPECT_THAT(errors.Messages(), IsEmpty());
  EXPECT_THAT(FilesIn(dir), UnorderedElementsAre("sources")) << "the working file is gone";
}
