// Every action of the main window against the sample site that the demo serves.
#include "demo/SampleSite.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "app/TForm1.h"
#include "app/WebPane.h"
#include "calendar/Form2.h"
#include "widgets/ListView.h"
#include "market/StringGrid.h"
#include "tests/app/ErrorBoxRecorder.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace {

class SampleSite : public ::testing::Test {
 protected:
  SampleSite() : form(EndpointsAt(server.Base()), dir.Folder()) {
    for (const TSampleDocument& doc : SampleDocuments()) {
      server.Serve(doc.path, doc.body, 200, doc.contentType);
    }
    form.Form2 = &panel;
  }

  void Click(QPushButton* button) {
    box.shown.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(box.shown.empty()) << box.shown.front().message;
  }

  LoopbackServer server;
  TempDir dir;
  ErrorBoxRecorder box;
  TForm1 form;
  TForm2 panel;
};

}  // namespace

TEST_F(SampleSite, EveryFeedFillsTheList) {
  for (int feed = 0; feed < form.ComboBox1->count(); ++feed) {
    SCOPED_TRACE(form.ComboBox1->itemText(feed).toStdString());
    form.ComboBox1->setCurrentIndex(feed);
    Click(form.Button1);
    EXPECT_GE(form.ListView1->Count(), 4);
  }
}

TEST_F(SampleSite, CalendarThenFilterFillTheListTheDatesAndThePanel) {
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

TEST_F(SampleSite, IndicatorsAndRatesFillTheGrid) {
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
    TWebPane* pane = button->parentWidget() == form.Bevel4 ? form.WebBrowser1 : form.WebBrowser2;
    Click(button);
    ASSERT_NE(pane->View(), nullptr);
    QSignalSpy loaded(pane->View(), SIGNAL(loadFinished(bool)));
    ASSERT_TRUE(loaded.wait(60000));
    EXPECT_TRUE(loaded.takeFirst().at(0).toBool());
  }
}
