/*
 * Puts the real main window on screen and checks where its controls land at the designed size, at
 * the minimum, at a large size and under a 16 point font. ShowAt exposes and sizes the window,
 * ShownControls brings one tab to the front and gathers places in window coordinates, and
 * ExpectEveryControlShownApart walks the tabs and compares those places. Events have to be
 * processed after a resize, a tab change or a font change, because the places are read straight
 * afterwards and would otherwise be those of the old layout.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

#include "app/TForm1.h"
#include "app/WebPane.h"
#include "market/StringGrid.h"
#include "widgets/ListView.h"

namespace {

// The tests in this file press no button, so none of them needs an answer from this address.
TEndpoints Loopback() { return EndpointsAt("http://127.0.0.1:9"); }

// ASSERT_TRUE needs a function that returns void; on failure it leaves this helper only, not the
// test that called it.
void ShowAt(TForm1& form, QSize size) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Qt raises a size below the window's minimum to that minimum, which the minimum-size test
  // relies on when it asks for 100 x 100.
  form.resize(size);
  QCoreApplication::processEvents();
}

// The controls a user sees on the tab `tab` in front, each with its place in the window.
std::vector<std::pair<QWidget*, QRect>> ShownControls(TForm1& form, int tab) {
  form.PageControl1->setCurrentIndex(tab);
  QCoreApplication::processEvents();
  // These twelve stand outside the tab pages, so they count on whichever tab is in front.
  std::vector<QWidget*> controls = {form.Label1, form.ComboBox1, form.Button1, form.Button3,
                                    form.Label2, form.Label3,    form.Label6,  form.ComboBox3,
                                    form.Label4, form.ComboBox2, form.Button2, form.StatusBar1};
  // Indexed by tab number, so a tab added to PageControl1 needs its own entry here: the callers go
  // up to the tab count.
  const std::vector<std::vector<QWidget*>> pages = {
      {form.ListView1},
      {form.Button4, form.Button11, form.StringGrid1},
      {form.Button9, form.Button10, form.WebBrowser2},
      {form.Button5, form.Button6, form.Button7, form.Button8, form.WebBrowser1}};
  controls.insert(controls.end(), pages[static_cast<std::size_t>(tab)].begin(),
                  pages[static_cast<std::size_t>(tab)].end());
  std::vector<std::pair<QWidget*, QRect>> shown;
  for (QWidget* control : controls) {
    // A control's own position is relative to its parent. Mapping it to the window lets controls
    // with different parents be compared.
    shown.emplace_back(control, QRect(control->mapTo(&form, QPoint(0, 0)), control->size()));
  }
  return shown;
}

// Every control of every tab is shown whole inside the window and none overlaps another.
void ExpectEveryControlShownApart(TForm1& form) {
  for (int tab = 0; tab < form.PageControl1->count(); ++tab) {
    SCOPED_TRACE(form.PageControl1->tabText(tab).toStdString());
    const auto shown = ShownControls(form, tab);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const auto& [control, place] = shown[i];
      SCOPED_TRACE(control->objectName().toStdString());
      EXPECT_TRUE(control->isVisible());
      EXPECT_FALSE(place.isEmpty());
      EXPECT_TRUE(form.rect().contains(place)) << "inside the window";
      // Starting at i + 1 compares each pair once and never a control with itself.
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        EXPECT_FALSE(place.intersects(shown[j].second))
            << "overlaps " << shown[j].first->objectName().toStdString();
      }
    }
  }
}

// The ampersand marks a shortcut letter and is not drawn, so it must not count in a text's width.
// The caption comes by value, so the control keeps its own text.
QString Shown(QString caption) { return caption.remove('&'); }

}  // namespace

// The designed places share pixels: Button1 covers rows 8 to 32 and Button3 begins at row 32. The
// overlap check would report such pairs, so this test compares the places alone.
TEST(WindowLayout, AtTheDesignedSizeEveryControlKeepsItsDesignedPlace) {
  TForm1 form(Loopback(), "/nonexistent/");
  ShowAt(form, TForm1::kDesignedSize);
  const struct {
    QWidget* control;
    int tab;
    QRect place;  // in its strip
  } cases[] = {
      {form.Label1, 0, {8, 8, 121, 13}},     {form.ComboBox1, 0, {136, 8, 449, 21}},
      {form.Button1, 0, {592, 8, 161, 25}},  {form.Button3, 0, {592, 32, 161, 25}},
      {form.Label2, 0, {8, 40, 380, 13}},    {form.Label3, 0, {8, 56, 380, 13}},
      {form.Label6, 0, {392, 40, 50, 13}},   {form.ComboBox3, 0, {392, 56, 73, 21}},
      {form.Label4, 0, {472, 40, 104, 13}},  {form.ComboBox2, 0, {472, 56, 113, 21}},
      {form.Button2, 0, {592, 56, 161, 25}}, {form.Button4, 1, {0, 0, 97, 25}},
      {form.Button11, 1, {96, 0, 113, 25}},  {form.Button9, 2, {0, 0, 75, 25}},
      {form.Button10, 2, {72, 0, 75, 25}},   {form.Button5, 3, {0, 0, 81, 25}},
      {form.Button6, 3, {80, 0, 81, 25}},    {form.Button7, 3, {160, 0, 81, 25}},
      {form.Button8, 3, {240, 0, 81, 25}},
  };
  // The numbers are written out so that a change to kDesignedSize shows up here as well.
  EXPECT_EQ(form.size(), QSize(808, 530));
  EXPECT_EQ(form.Bevel1->geometry(), QRect(0, 0, 808, 89));
  EXPECT_EQ(form.StatusBar1->height(), 18);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control->objectName().toStdString());
    form.PageControl1->setCurrentIndex(c.tab);
    QCoreApplication::processEvents();
    // Relative to the parent, unlike the places from ShownControls, because the table gives places
    // within the strip or page.
    const QRect place = c.control->geometry();
    EXPECT_EQ(place.topLeft(), c.place.topLeft());
    EXPECT_EQ(place.height(), c.place.height());
    // With a designed width of 121, a label whose hint is 130 must be 130 wide, and one whose hint
    // is 110 stays at 121.
    if (qobject_cast<QLabel*>(c.control)) {
      // A face may need a few more pixels for a label than the designed one.
      EXPECT_EQ(place.width(), std::max(c.place.width(), c.control->sizeHint().width()));
    } else {
      EXPECT_EQ(place.width(), c.place.width());
    }
  }
}

TEST(WindowLayout, AtTheMinimumSizeAndLargerEveryControlShowsAndNoneOverlaps) {
  TForm1 form(Loopback(), "/nonexistent/");
  // Far below what the controls need, so the window stops at its minimum, which is then read back.
  ShowAt(form, {100, 100});
  const QSize minimum = form.size();
  EXPECT_EQ(minimum, form.minimumSize()) << "the window goes no smaller than its minimum";
  // A minimum above 808 x 530 would keep the window from taking its designed size at all.
  EXPECT_LE(minimum.width(), 808);
  EXPECT_LE(minimum.height(), 530);
  for (const QSize size : {minimum, QSize(1600, 1000)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    form.resize(size);
    QCoreApplication::processEvents();
    // Places in a window of some other size would prove nothing, so the test stops here if the
    // resize was not granted.
    ASSERT_EQ(form.size(), size);
    ExpectEveryControlShownApart(form);
  }
  form.resize(1600, 1000);
  QCoreApplication::processEvents();
  // Of 1000 pixels the strip takes 89 and the status bar 18 at the designed font, which leaves
  // 893. The limit of 700 allows for the tab bar and frames.
  EXPECT_GT(form.ListView1->height(), 700) << "the list takes the extra room";
  // The window is 792 wider than designed. Added to the designed 449, that would give about 1241.
  EXPECT_GT(form.ComboBox1->width(), 1000) << "and the feed box the extra width";
  EXPECT_EQ(form.Bevel1->height(), 89) << "the strip keeps its height";
}

TEST(WindowLayout, WithASixteenPointFontEveryCaptionFitsAndNothingOverlaps) {
  const QFont before = QApplication::font();
  QFont large = before;
  large.setPointSize(16);
  {
    // The form lives in an inner block, so it is gone before the old font is put back.
    TForm1 form(Loopback(), "/nonexistent/");
    // Long sample texts, so that the labels ask for realistic room when the minimum is worked out.
    form.Label2->setText("Datum: 28-12-2026");
    form.Label3->setText("CET: 23:58:58. - GMT: 23:58:58. - London: 23:58:58. - ET: 23:58:58.");
    ShowAt(form, TForm1::kDesignedSize);
    // Changed while the window is already open: the layout has to follow a running change, not
    // just a font found at construction.
    QApplication::setFont(large);
    QCoreApplication::processEvents();
    ASSERT_EQ(form.Button1->font().pointSize(), 16) << "the window follows the change";
    // The minimum is read after the font change, so this is the tightest size allowed for the
    // large font.
    form.resize(form.minimumSize());
    QCoreApplication::processEvents();
    const QFontMetrics metrics(large);
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
      SCOPED_TRACE(button->objectName().toStdString());
      // Twice, for the margin on the left and on the right of the caption.
      const int margins = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin);
      EXPECT_LE(metrics.horizontalAdvance(Shown(button->text())) + margins, button->width());
      EXPECT_LE(metrics.height(), button->height());
    }
    for (QLabel* label : form.findChildren<QLabel*>()) {
      SCOPED_TRACE(label->objectName().toStdString());
      EXPECT_LE(metrics.horizontalAdvance(Shown(label->text())), label->width());
      EXPECT_LE(metrics.height(), label->height());
    }
    for (QComboBox* box : {form.ComboBox3}) {
      // The edit field is the part beside the arrow, so its width is what an entry really has.
      // lineEdit() is null for a box that is not editable, so only editable boxes belong in this
      // list.
      const QLineEdit* edit = box->lineEdit();
      for (int i = 0; i < box->count(); ++i) {
        SCOPED_TRACE(box->itemText(i).toStdString());
        EXPECT_LE(metrics.horizontalAdvance(box->itemText(i)), edit->width());
      }
    }
    for (QWidget* tab : {static_cast<QWidget*>(form.PageControl1->tabBar())}) {
      for (int i = 0; i < form.PageControl1->count(); ++i) {
        EXPECT_LE(metrics.horizontalAdvance(form.PageControl1->tabText(i)),
                  form.PageControl1->tabBar()->tabRect(i).width());
      }
      EXPECT_GE(tab->height(), metrics.height());
    }
    EXPECT_GE(form.StatusBar1->height(), metrics.height());
    ExpectEveryControlShownApart(form);
  }
  // The font belongs to the whole application and would otherwise carry over into later tests.
  QApplication::setFont(before);
}
