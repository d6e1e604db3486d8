// Every action of the main window against the sample site that the demo serves.
#include "demo/SampleSite.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "app/TForm1.h"
#include "app/WebPane.h"
#include "calendar/Form2.h"
#include "market/StringGrid.h"
#include "tests/app/ErrorBoxRecorder.h"
#include "tests/app/FormerSources.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"
#include "widgets/ListView.h"

namespace {

// The main window against the sample site, its sources at `endpoints` of the site's base.
class SampleSiteWindow : public ::testing::Test {
 protected:
  explicit SampleSiteWindow(TEndpoints (*endpoints)(const std::string& base))
      : form(endpoints(server.Base()), dir.Folder()) {
    for (const TSampleDocument& doc : SampleDocuments()) {
      server.Serve(doc.path, doc.body, 200, doc.contentType);
    }
    form.Form2 = &panel;
  }

  void Click(QPushButton* button) {
    // Emptied first, so that a message found below belongs to this click.
    box.shown.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list. Errors that arise after the click has returned are not seen here.
    EXPECT_TRUE(box.shown.empty()) << box.shown.front().message;
  }

  // The order matters: the form is built from the server's address and the folder, and members are
  // destroyed in reverse, so both windows go before the things they use.
  LoopbackServer server;
  TempDir dir;
  ErrorBoxRecorder box;
  TForm1 form;
  TForm2 panel;
};

// Today's sources, at the paths of the defaults.
class SampleSite : public SampleSiteWindow {
 protected:
  SampleSite() : SampleSiteWindow(EndpointsAt) {}
};

// The formats the program read first, at their former paths.
class FormerSampleSite : public SampleSiteWindow {
 protected:
  FormerSampleSite() : SampleSiteWindow(FormerSourcesAt) {}
};

}  // namespace

TEST_F(SampleSite, EveryFeedFillsTheList) {
  for (int feed = 0; feed < form.ComboBox1->count(); ++feed) {
    SCOPED_TRACE(form.ComboBox1->itemText(feed).toStdString());
    // Selecting an address is only half of it; the feed is requested by the click on OK.
    form.ComboBox1->setCurrentIndex(feed);
    Click(form.Button1);
    EXPECT_GE(form.ListView1->Count(), 4);
  }
}

TEST_F(FormerSampleSite, EveryFeedFillsTheList) {
  for (int feed = 0; feed < form.ComboBox1->count(); ++feed) {
    SCOPED_TRACE(form.ComboBox1->itemText(feed).toStdString());
    form.ComboBox1->setCurrentIndex(feed);
    Click(form.Button1);
    EXPECT_GE(form.ListView1->Count(), 4);
  }
}

TEST_F(SampleSite, TheCalendarExportFillsTheListTheDatesAndThePanel) {
  Click(form.Button3);
  ASSERT_EQ(form.ListView1->Count(), 25);
  EXPECT_EQ(form.ListView1->Row(0).caption, "Time");
  const TListRow first = form.ListView1->Row(1);
  EXPECT_EQ(first.caption, "All Day");
  EXPECT_EQ(first.subItems, (std::vector<std::string>{"5/31/2027", "UK", "Bank Holiday", "", ""}));
  EXPECT_EQ(first.impact, "Holiday");
  EXPECT_EQ(form.ListView1->Row(18).subItems.at(2), "Factory Orders \u2013 Durable Goods");
  EXPECT_EQ(form.ComboBox2->count(), 6);
  EXPECT_EQ(form.ComboBox2->itemText(1), "6/1/2027");
  EXPECT_EQ(form.StatusBar1->currentMessage(), "* Times are listed GTM.");
  // The G7 meets on that day: an event of every pair.
  form.ComboBox2->setCurrentIndex(5);
  for (int pair = 0; pair < form.ComboBox3->count(); ++pair) {
    SCOPED_TRACE(form.ComboBox3->itemText(pair).toStdString());
    form.ComboBox3->setCurrentIndex(pair);
    Click(form.Button2);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_GT(panel.ListView2->Count(), 0);
  }
}

TEST_F(SampleSite, IndicatorsAndRatesFillTheGridFromTheExportAndTheReferenceRates) {
  Click(form.Button11);
  EXPECT_EQ(form.StringGrid1Cells.Cells(8, 0), "Impact");
  EXPECT_EQ(form.StringGrid1Cells.RowCount(), 19);
  EXPECT_EQ(form.StringGrid1Cells.Cells(0, 1), "5/31/2027 08:00");
  Click(form.Button4);
  EXPECT_EQ(form.StringGrid1Cells.Cells(1, 0), "EUR/USD");
  EXPECT_EQ(form.StringGrid1Cells.RowCount(), 14);
  EXPECT_EQ(form.StringGrid1Cells.Cells(0, 1), "2027-05-21");
  EXPECT_EQ(form.StringGrid1Cells.Cells(0, 10), "2027-06-04");
  EXPECT_EQ(form.StringGrid1Cells.Cells(5, 1), "Value at Risk");
  EXPECT_EQ(form.StringGrid1Cells.Cells(6, 5), "EUR/USD 2027-06-04");
  EXPECT_EQ(form.StringGrid1Cells.Cells(5, 12), "Measured daily volatility:");
}

TEST_F(FormerSampleSite, CalendarThenFilterFillTheListTheDatesAndThePanel) {
  Click(form.Button3);
  EXPECT_GT(form.ListView1->Count(), 10);
  EXPECT_EQ(form.ComboBox2->count(), 5);
  EXPECT_EQ(form.StatusBar1->currentMessage(), "* Times are listed GTM.");
  for (int pair = 0; pair < form.ComboBox3->count(); ++pair) {
    SCOPED_TRACE(form.ComboBox3->itemText(pair).toStdString());
    form.ComboBox3->setCurrentIndex(pair);
    Click(form.Button2);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_GT(panel.ListView2->Count(), 0);
  }
}

TEST_F(FormerSampleSite, IndicatorsAndRatesFillTheGrid) {
  Click(form.Button11);
  EXPECT_EQ(form.StringGrid1Cells.Cells(0, 0), "Date Time*");
  EXPECT_EQ(form.StringGrid1Cells.RowCount(), 9);
  EXPECT_EQ(form.StringGrid1Cells.Cells(7, 8), "% y/y");
  Click(form.Button4);
  EXPECT_EQ(form.StringGrid1Cells.Cells(0, 0), "Date");
  EXPECT_EQ(form.StringGrid1Cells.Cells(5, 1), "Value at Risk");
  EXPECT_EQ(form.StringGrid1Cells.Cells(6, 5), "12/22/2026");
  EXPECT_EQ(form.StringGrid1->ShownText(0, 10), "12/22/2026");
}

TEST_F(SampleSite, EveryWebPaneButtonLoadsItsPage) {
  QPushButton* buttons[] = {form.Button5, form.Button6, form.Button7,
                            form.Button8, form.Button9, form.Button10};
  for (QPushButton* button : buttons) {
    SCOPED_TRACE(button->text().toStdString());
    // The buttons that sit on Bevel4 drive WebBrowser1, the others WebBrowser2.
    TWebPane* pane = button->parentWidget() == form.Bevel4 ? form.WebBrowser1 : form.WebBrowser2;
    Click(button);
    ASSERT_NE(pane->View(), nullptr);
    // The view is made by the first click, so the spy can be attached only now. That is in time,
    // because the result arrives through the event loop, which wait() runs. The signal is named as
    // text because View() is used as a plain QWidget here.
    QSignalSpy loaded(pane->View(), SIGNAL(loadFinished(bool)));
    ASSERT_TRUE(loaded.wait(60000));
    EXPECT_TRUE(loaded.takeFirst().at(0).toBool());
  }
}
