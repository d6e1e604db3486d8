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
  // The designed 626 pixels and room for the Impact column.
  EXPECT_EQ(panel.size(), QSize(686, 252));
  EXPECT_FALSE(panel.isVisible());
  ASSERT_EQ(panel.findChild<TListView*>("ListView2"), panel.ListView2);
  const std::pair<const char*, int> columns[] = {
      {"Date", 70},     {"Time", 50},     {"Pair", 30},  {"Description", 300},
      {"Forecast", 70}, {"Previous", 70}, {"Impact", 60}};
  ASSERT_EQ(panel.ListView2->columnCount(), 7);
  for (int c = 0; c < 7; ++c) {
    SCOPED_TRACE(columns[c].first);
    EXPECT_EQ(panel.ListView2->headerItem()->text(c), columns[c].first);
    EXPECT_EQ(panel.ListView2->columnWidth(c), columns[c].second);
  }
}

TEST(EventPanel, TheListFillsThePanel) {
  TForm2 panel;
  panel.show();
  EXPECT_EQ(panel.ListView2->geometry(), panel.rect());
}

TEST(EventPanel, ClosingOnlyHidesItAndNeverKeepsTheProgramGoing) {
  TForm2 panel;
  panel.ListView2->AddRow({"1/23/2006", {"08:30", "US", "CPI", "", ""}});
  panel.ShowInFront();
  ASSERT_TRUE(panel.isVisible());
  EXPECT_TRUE(panel.close());
  EXPECT_FALSE(panel.isVisible());
  EXPECT_FALSE(panel.testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_FALSE(panel.testAttribute(Qt::WA_QuitOnClose));
  EXPECT_EQ(panel.ListView2->Count(), 1);
}

TEST(EventPanel, EscapeHidesItAndKeepsItsRows) {
  TForm2 panel;
  panel.ListView2->AddRow({"1/23/2006", {"08:30", "US", "CPI", "", ""}});
  panel.ShowInFront();
  ASSERT_TRUE(panel.isVisible());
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
