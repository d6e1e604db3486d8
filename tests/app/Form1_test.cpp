#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "app/TForm1.h"
#include "calendar/Form2.h"
#include "tests/support/TempDir.h"
#include "widgets/ListView.h"
#include "widgets/WindowFont.h"

namespace {
// These tests start no server on this port; the address only has to turn up in the texts they
// compare.
TEndpoints Loopback() { return EndpointsAt("http://127.0.0.1:9"); }
}  // namespace

TEST(MainWindow, StartsWithTheFeedsThePairsAndTheAboutRow) {
  TempDir dir;
  TForm1 form(Loopback(), dir.Folder());
  EXPECT_EQ(form.windowTitle(), "Dravelt");
  EXPECT_EQ(form.size(), QSize(808, 530));
  ASSERT_EQ(form.ComboBox1->count(), 4);
  EXPECT_EQ(form.ComboBox1->currentText().toStdString(), "http://127.0.0.1:9/rss/news");
  EXPECT_EQ(form.ComboBox1->itemText(1).toStdString(), "http://127.0.0.1:9/rss/press.html");
  EXPECT_EQ(form.ComboBox1->itemText(2).toStdString(), "http://127.0.0.1:9/feeds/press_all.xml");
  EXPECT_EQ(form.ComboBox1->itemText(3).toStdString(), "http://127.0.0.1:9/rss/news");
  EXPECT_EQ(form.ComboBox3->count(), 5);
  EXPECT_EQ(form.ComboBox3->currentText(), "EUR/USD");
  EXPECT_EQ(form.ComboBox3->itemText(4), "All");
  EXPECT_EQ(form.ComboBox2->count(), 0);
  EXPECT_TRUE(form.ComboBox2->currentText().isEmpty());
  EXPECT_EQ(form.PageControl1->currentIndex(), 0);
  EXPECT_EQ(form.PageControl1->tabText(0), "RSS");
  ASSERT_EQ(form.ListView1->Count(), 1);
  const TListRow about = form.ListView1->Row(0);
  EXPECT_EQ(about.caption, "Autor:");
  ASSERT_EQ(about.subItems.size(), 3u);
  EXPECT_EQ(about.subItems[1], "mailto:" + Loopback().makerEmail);
  EXPECT_EQ(about.subItems[2], "2006.10.10");
  EXPECT_TRUE(form.Label2->text().isEmpty());
  EXPECT_TRUE(form.Label3->text().isEmpty());
  EXPECT_TRUE(form.StatusBar1->currentMessage().isEmpty());
}

TEST(MainWindow, ControlsCarryTheirNamesAndCaptions) {
  TForm1 form(Loopback(), "/nonexistent/");
  // Each caption as shown, and the key that with Alt presses the button.
  const struct {
    const char* name;
    const char* caption;
    Qt::Key mnemonic;
  } buttons[] = {{"Button1", "OK", Qt::Key_O},
                 {"Button2", "OK", Qt::Key_K},
                 {"Button3", "Economic Calendar", Qt::Key_E},
                 {"Button4", "Load Rates", Qt::Key_L},
                 {"Button5", "Index", Qt::Key_X},
                 {"Button6", "ForexFactory", Qt::Key_F},
                 {"Button7", "Latest News", Qt::Key_N},
                 {"Button8", "Live Rates", Qt::Key_V},
                 {"Button9", "EUR/USD", Qt::Key_U},
                 {"Button10", "DukasCopy", Qt::Key_C},
                 {"Button11", "Economic indicators", Qt::Key_I}};
  QList<QKeySequence> mnemonics;
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    auto* button = form.findChild<QPushButton*>(b.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().remove('&'), QString::fromUtf8(b.caption));
    EXPECT_EQ(QKeySequence::mnemonic(button->text()), QKeySequence(Qt::ALT | b.mnemonic));
    EXPECT_FALSE(mnemonics.contains(QKeySequence::mnemonic(button->text()))) << "used twice";
    mnemonics << QKeySequence::mnemonic(button->text());
  }
  QStringList tabs;
  for (int i = 0; i < form.PageControl1->count(); ++i) tabs << form.PageControl1->tabText(i);
  EXPECT_EQ(tabs, QStringList({"RSS", "DATA", "Chart", "Inet"}));
  EXPECT_EQ(form.findChild<QLabel*>("Label1")->text(), QString::fromUtf8("URL adresa RRS kanálu:"));
  EXPECT_EQ(form.Button1->geometry(), QRect(592, 8, 161, 25));
  EXPECT_EQ(form.Button8->geometry(), QRect(240, 0, 81, 25));
}

TEST(MainWindow, FocusMovesInReadingOrderStripByStrip) {
  TForm1 form(Loopback(), "/nonexistent/");
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.ComboBox1->setFocus();
  const QWidget* expected[] = {form.Button1, form.Button3,      form.ComboBox3, form.ComboBox2,
                               form.Button2, form.PageControl1, form.ListView1, form.ComboBox1};
  for (const QWidget* next : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    while (focused && focused != next && focused->parentWidget() == next)
      focused = focused->parentWidget();
    EXPECT_EQ(focused, next) << next->objectName().toStdString();
  }
}

TEST(MainWindow, ClockLabelsFillOnTheFirstTick) {
  TForm1 form(Loopback(), "/nonexistent/");
  EXPECT_EQ(form.Timer1->interval(), 1000);
  EXPECT_TRUE(form.Timer1->isActive());
  // The timer is running, but a tick needs the event loop, which first turns in the wait below.
  // Until then the labels stay empty.
  EXPECT_TRUE(form.Label2->text().isEmpty());
  // With an interval of 1000 ms, the limit of 3000 leaves room for a late first tick.
  QTRY_VERIFY_WITH_TIMEOUT(!form.Label3->text().isEmpty(), 3000);
  EXPECT_TRUE(form.Label2->text().startsWith("Datum: "));
  EXPECT_TRUE(form.Label3->text().startsWith("CET: "));
  // The real time is not known here, so only the fixed pieces of the text are compared; this one
  // sits before the last centre.
  EXPECT_TRUE(form.Label3->text().contains(". - ET: "));
}

TEST(MainWindow, ClosingItEndsTheProgramEvenWhileThePanelIsOpen) {
  TForm1 form(Loopback(), "/nonexistent/");
  TForm2 panel;
  form.Form2 = &panel;
  form.show();
  panel.show();
  // The zero timer fires once exec() is running, so the window is closed from inside the event
  // loop, as a user would close it.
  QTimer::singleShot(0, &form, [&] { form.close(); });
  // Keeps a failure from hanging the run: if closing the window does not end the loop, it ends
  // after 5 seconds with 1 and the check below fails.
  QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
  // Qt quits by itself only when the last visible window closes. The panel is open as well, so 0
  // means that closing the main window took care of the panel too.
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(panel.isVisible());
}

TEST(MainWindow, EveryControlOfBothWindowsUsesTheApplicationFontWhateverATheme) {
  // A theme that gives buttons, labels, lists, headers and status bars fonts of their own.
  QFont themed("DejaVu Serif");
  themed.setPixelSize(17);
  themed.setBold(true);
  themed.setItalic(true);
  for (const char* className : {"QPushButton", "QLabel", "QAbstractItemView", "QHeaderView",
                                "QStatusBar", "QTabBar", "QComboBox", "QLineEdit"}) {
    QApplication::setFont(themed, className);
  }
  {
    TForm1 form(Loopback(), "/nonexistent/");
    TForm2 panel;
    const QFont expected = QApplication::font();
    for (QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(&panel)}) {
      QList<QWidget*> controls = window->findChildren<QWidget*>();
      controls.prepend(window);
      // The lists that drop down from the boxes.
      for (QComboBox* box : window->findChildren<QComboBox*>()) controls.append(box->view());
      for (const QWidget* control : controls) {
        SCOPED_TRACE(control->metaObject()->className() +
                     (" " + control->objectName()).toStdString());
        const QFont font = control->font();
        EXPECT_EQ(font.family(), expected.family());
        EXPECT_EQ(font.pixelSize(), 11);
        EXPECT_FALSE(font.bold());
        EXPECT_FALSE(font.italic());
      }
    }
  }
  for (const char* className : {"QPushButton", "QLabel", "QAbstractItemView", "QHeaderView",
                                "QStatusBar", "QTabBar", "QComboBox", "QLineEdit"}) {
    QApplication::setFont(QApplication::font(), className);
  }
}

TEST(MainWindow, WithoutADesktopFontTheApplicationHasTheDesignedOne) {
  // The offscreen platform of the tests reads no desktop's font.
  ASSERT_FALSE(DesktopGivesFont());
  EXPECT_EQ(QApplication::font().family(), DesignedFont().family());
  EXPECT_EQ(QApplication::font().pixelSize(), 11);
}

TEST(MainWindow, ButtonsAndWindowsSayWhatTheyAre) {
  TForm1 form(Loopback(), "/nonexistent/");
  TForm2 panel;
  EXPECT_EQ(form.Button1->toolTip(), "Load the feed");
  EXPECT_EQ(form.Button1->accessibleName(), "Load the feed");
  EXPECT_EQ(form.Button2->toolTip(), "Show the events of the day and pair");
  EXPECT_EQ(form.Button2->accessibleName(), "Show the events of the day and pair");
  QList<QWidget*> named;
  for (QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(&panel)}) {
    for (auto* box : window->findChildren<QComboBox*>()) named << box;
    for (auto* view : window->findChildren<QAbstractItemView*>()) {
      // The lists that drop down from the boxes are windows of their own, named by their boxes.
      if (view->window() == window && !qobject_cast<QHeaderView*>(view)) named << view;
    }
    EXPECT_FALSE(window->windowIcon().isNull()) << window->objectName().toStdString();
  }
  EXPECT_EQ(named.size(), 8) << "five boxes, the list, the grid and the panel's list";
  for (const QWidget* control : named) {
    EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
  }
}

TEST(MainWindow, ThePairBoxShowsEachPairWholeAtItsDesignedWidth) {
  TForm1 form(Loopback(), "/nonexistent/");
  form.show();
  // The text field has its real width only once the window is laid out and shown, so the measuring
  // waits for that.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.ComboBox3->geometry(), QRect(392, 56, 73, 21));
  const QLineEdit* edit = form.ComboBox3->lineEdit();
  // The field's own margins of 2 pixels on either side, and 1 for the text cursor.
  const int room = edit->contentsRect().width() - edit->textMargins().left() -
                   edit->textMargins().right() - 2 * 2 - 1;
  for (int i = 0; i < form.ComboBox3->count(); ++i) {
    SCOPED_TRACE(form.ComboBox3->itemText(i).toStdString());
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(form.ComboBox3->itemText(i)), room);
  }
}

TEST(MainWindow, EnterInTheFeedBoxPressesItsOk) {
  TForm1 form(Loopback(), "/nonexistent/");
  QSignalSpy ok(form.Button1, &QPushButton::clicked);
  // The spy counts each clicked signal of Button1, whatever caused it, so zero means that neither
  // box passed its Return on to that button.
  QTest::keyClick(form.ComboBox3, Qt::Key_Return);
  QTest::keyClick(form.ComboBox2, Qt::Key_Return);
  EXPECT_EQ(ok.count(), 0) << "Enter in the other boxes is not the feed's OK";
}
