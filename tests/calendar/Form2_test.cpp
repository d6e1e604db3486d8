/*
 * Checks the event panel as a widget and the colouring of list rows. The panel is built hidden,
 * filled through SetZones and its list's AddRow, then shown, and closing or Escape must leave its
 * rows in place for the next showing. The colour tests paint into a bare style option instead of a
 * window, and tie the choice of text colour to the contrast ratio against the cream background.
 * The panel tests create widgets, so a QApplication has to exist before they run.
 */
#include "calendar/Form2.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "widgets/ListView.h"
#include "widgets/RowColours.h"

TEST(EventPanel, HasItsCaptionPlaceAndColumns) {
  TForm2 panel;
  EXPECT_EQ(panel.objectName(), "Form2");
  EXPECT_EQ(panel.windowTitle(), "Economic event panel - in GTM times");
  EXPECT_EQ(panel.pos(), QPoint(217, 294));
  // The designed 626 pixels and room for the Impact and In columns.
  EXPECT_EQ(panel.size(), QSize(756, 252));
  EXPECT_FALSE(panel.isVisible());
  // Finds the list by its object name among the panel's children. A failure ends the test here,
  // before the checks below go through the pointer.
  ASSERT_EQ(panel.findChild<TListView*>("ListView2"), panel.ListView2);
  const std::pair<const char*, int> columns[] = {
      {"Date", 70},     {"Time", 50},     {"Pair", 30},   {"Description", 300},
      {"Forecast", 70}, {"Previous", 70}, {"Impact", 60}, {"In", 70}};
  // Must hold before the loop, which indexes the headings up to 7.
  ASSERT_EQ(panel.ListView2->columnCount(), 8);
  for (int c = 0; c < 8; ++c) {
    SCOPED_TRACE(columns[c].first);
    EXPECT_EQ(panel.ListView2->Headings()[c], columns[c].first);
    EXPECT_EQ(panel.ListView2->columnWidth(c), columns[c].second);
  }
  // The time left shows beside the time.
  EXPECT_EQ(panel.ListView2->header()->visualIndex(TForm2::kInColumn), 2);
}

TEST(EventPanel, OffersTheZonesAndTheLowestImpacts) {
  TForm2 panel;
  panel.SetZones({"Europe/Berlin", "UTC", "Europe/Prague"}, "Europe/Prague");
  EXPECT_EQ(panel.ComboBox1->currentText(), "Europe/Prague");
  EXPECT_EQ(panel.windowTitle(), "Economic event panel - in Europe/Prague times");
  // Etc/UTC is not among the zones offered, yet it selects the UTC entry, and the title then goes
  // back to the text the panel starts with.
  panel.SetZones({"Europe/Berlin", "UTC"}, "Etc/UTC");
  EXPECT_EQ(panel.Zone(), "UTC");
  EXPECT_EQ(panel.windowTitle(), "Economic event panel - in GTM times");
  QStringList impacts;
  for (int i = 0; i < panel.ComboBox2->count(); ++i) impacts << panel.ComboBox2->itemText(i);
  EXPECT_EQ(impacts, QStringList({"All", "Low", "Medium", "High"}));
  EXPECT_EQ(panel.Label1->text(), "Zone:");
  EXPECT_EQ(panel.Label2->text(), "Lowest impact:");
}

TEST(EventPanel, TheListFillsThePanelBelowItsChoices) {
  TForm2 panel;
  // Showing the panel gives its children their final geometry; before that the rectangles below
  // would not be settled.
  panel.show();
  const QRect list = panel.ListView2->geometry();
  EXPECT_EQ(list.left(), 0);
  // QRect's right and bottom are the last pixels inside, so equal values mean that the list
  // reaches the edge with no gap.
  EXPECT_EQ(list.right(), panel.rect().right());
  EXPECT_EQ(list.bottom(), panel.rect().bottom());
  EXPECT_GE(list.top(), panel.ComboBox1->geometry().bottom());
}

TEST(EventPanel, ClosingOnlyHidesItAndNeverKeepsTheProgramGoing) {
  TForm2 panel;
  // The first value is the date and the time follows, in the order of the panel's columns. Rows
  // passed to RowInZone have these two the other way round.
  panel.ListView2->AddRow({"1/23/2006", {"08:30", "US", "CPI", "", ""}});
  panel.ShowInFront();
  ASSERT_TRUE(panel.isVisible());
  EXPECT_TRUE(panel.close());
  EXPECT_FALSE(panel.isVisible());
  // The panel is a local object here, so a close that deleted it would free memory that the test's
  // own scope destroys again.
  EXPECT_FALSE(panel.testAttribute(Qt::WA_DeleteOnClose));
  // Without this attribute, an open panel does not count when Qt decides whether the last window
  // has closed.
  EXPECT_FALSE(panel.testAttribute(Qt::WA_QuitOnClose));
  EXPECT_EQ(panel.ListView2->Count(), 1);
}

TEST(EventPanel, EscapeHidesItAndKeepsItsRows) {
  TForm2 panel;
  panel.ListView2->AddRow({"1/23/2006", {"08:30", "US", "CPI", "", ""}});
  panel.ShowInFront();
  ASSERT_TRUE(panel.isVisible());
  // The key goes to the list rather than to the panel, so Escape has to work from inside the child
  // widget.
  QTest::keyClick(panel.ListView2, Qt::Key_Escape);
  EXPECT_FALSE(panel.isVisible());
  EXPECT_EQ(panel.ListView2->Count(), 1);
}

TEST(RowColours, EvenRowsGetTheCreamBackgroundOddRowsKeepTheirs) {
  for (int index = 0; index < 5; ++index) {
    SCOPED_TRACE(index);
    QStyleOptionViewItem canvas;
    const QPalette palette = canvas.palette;
    PaintCreamRow(index, canvas);
    if (index % 2 == 0) {
      EXPECT_EQ(canvas.backgroundBrush.color(), QColor(255, 251, 240));
    } else {
      EXPECT_EQ(canvas.backgroundBrush.style(), Qt::NoBrush);
    }
    EXPECT_EQ(canvas.palette, palette);
  }
}

// Black, or a dark blue with a ratio of about 15.5 against cream, is kept. Middle grey reaches
// only about 3.8 and white about 1.03, so both become black. Odd rows keep the palette's text
// whatever it is.
TEST(RowColours, CreamRowsKeepTheirPalettesTextOnlyWhereItReadsOnCream) {
  const struct {
    const char* name;
    QColor paletteText;
    QColor creamText;
  } cases[] = {
      {"black stays", Qt::black, Qt::black},
      {"a dark blue stays", QColor(0, 0, 128), QColor(0, 0, 128)},
      {"the white of a dark palette turns black", Qt::white, Qt::black},
      {"a middle grey turns black", QColor(128, 128, 128), Qt::black},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int index : {0, 1}) {
      QStyleOptionViewItem canvas;
      // Without a colour group, setColor sets the role in all groups, so Active and Inactive start
      // out equal and both have to be changed on a cream row.
      canvas.palette.setColor(QPalette::Text, c.paletteText);
      PaintCreamRow(index, canvas);
      for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(canvas.palette.color(group, QPalette::Text),
                  index == 0 ? c.creamText : c.paletteText)
            << "row " << index;
      }
    }
  }
}

TEST(RowColours, ContrastRatioRunsFromOneForEqualColoursToTwentyOneForBlackOnWhite) {
  EXPECT_DOUBLE_EQ(ContrastRatio(qRgb(0, 0, 0), qRgb(255, 255, 255)), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(qRgb(255, 255, 255), qRgb(0, 0, 0)), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(clCream, clCream), 1.0);
  EXPECT_NEAR(ContrastRatio(qRgb(128, 128, 128), clCream), 3.8, 0.1);
  EXPECT_LT(ContrastRatio(qRgb(255, 255, 255), clCream), 1.1);
}
