/*
 * Places the strip's controls either at fixed designed rectangles or in columns that flow with the
 * font and the width. `FlowingPlaces` computes both the rectangles and the natural size:
 * `sizeHint` and `minimumSize` use only the size, while `setGeometry` goes through `Places`, which
 * chooses between the two sets. The values of `TControl` index the designed rectangles, the items
 * and the computed places alike, so the constructor must list the widgets in that same order.
 */
#include "app/TopStripLayout.h"

#include <algorithm>

#include "widgets/WindowFont.h"

namespace {

enum TControl {
  kLabel1,
  kComboBox1,
  kButton1,
  kButton3,
  kLabel2,
  kLabel3,
  kLabel6,
  kComboBox3,
  kLabel4,
  kComboBox2,
  kButton2
};

// Left, top, width and height of each control as designed, in the controls' order.
constexpr std::array<QRect, TTopStripLayout::kControls> kDesigned = {{
    {8, 8, 121, 13},
    {136, 8, 449, 21},
    {592, 8, 161, 25},
    {592, 32, 161, 25},
    {8, 40, 380, 13},
    {8, 56, 380, 13},
    {392, 40, 50, 13},
    {392, 56, 73, 21},
    {472, 40, 104, 13},
    {472, 56, 113, 21},
    {592, 56, 161, 25},
}};

constexpr int kMargin = 8;
// Right of the buttons at the designed window width.
constexpr int kDesignedRightMargin = 55;
constexpr int kDesignedHeight = 89;
// Between the clock lines and the pair column, and between the other columns.
constexpr int kClockGap = 4;
constexpr int kColumnGap = 7;
// Between a label and the box under it.
constexpr int kLabelGap = 3;

// Mnemonic marks take no room on the screen, so "O&K" is measured as "OK".
QString Shown(QString caption) { return caption.remove('&'); }

}  // namespace

TTopStripLayout::TTopStripLayout(QWidget* strip, const TTopStripControls& c, TWidestTexts widest,
                                 std::function<bool()> atDesignedSize)
    : QLayout(strip), widest_(std::move(widest)), atDesignedSize_(std::move(atDesignedSize)) {
  setContentsMargins(0, 0, 0, 0);
  const std::array<QWidget*, kControls> widgets = {c.Label1, c.ComboBox1, c.Button1, c.Button3,
                                                   c.Label2, c.Label3,    c.Label6,  c.ComboBox3,
                                                   c.Label4, c.ComboBox2, c.Button2};
  for (int i = 0; i < kControls; ++i) {
    addChildWidget(widgets[static_cast<std::size_t>(i)]);
    items_[static_cast<std::size_t>(i)] = new QWidgetItem(widgets[static_cast<std::size_t>(i)]);
  }
}

TTopStripLayout::~TTopStripLayout() {
  // A `QWidgetItem` does not own its widget, so the controls stay with their parent. A slot
  // emptied by `takeAt` is null, which `delete` ignores.
  for (QLayoutItem* item : items_) delete item;
}

// The strip's controls are fixed; nothing else goes in.
void TTopStripLayout::addItem(QLayoutItem* item) { delete item; }

QLayoutItem* TTopStripLayout::itemAt(int index) const {
  return index >= 0 && index < kControls ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* TTopStripLayout::takeAt(int index) {
  if (index < 0 || index >= kControls) return nullptr;
  // The slot stays, holding null, so the other items keep their `TControl` index. The caller now
  // owns the item.
  return std::exchange(items_[static_cast<std::size_t>(index)], nullptr);
}

int TTopStripLayout::count() const {
  return static_cast<int>(std::ranges::count_if(items_, [](auto* i) { return i != nullptr; }));
}

// `naturalWidth` reaches from the strip's left edge to the right edge of the buttons, without a
// right margin, and does not depend on `width`. Only the clock column takes up spare width.
TTopStripLayout::TPlaces TTopStripLayout::FlowingPlaces(int width, int* naturalWidth,
                                                        int* height) const {
  const QFont font = parentWidget()->font();
  const auto grown = [&](TControl c, const QString& text) {
    return kDesigned[c].width() + WidthGrowth(font, text);
  };
  const auto text = [&](TControl c) {
    QWidget* w = items_[c] ? items_[c]->widget() : nullptr;
    if (auto* label = qobject_cast<QLabel*>(w)) return Shown(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return Shown(button->text());
    return QString();
  };
  const auto labelWidth = [&](TControl c) {
    QWidget* w = items_[c] ? items_[c]->widget() : nullptr;
    // The size hint guards against a face in which the label needs more than its designed width
    // plus the growth.
    return std::max(grown(c, text(c)), w ? w->sizeHint().width() : 0);
  };

  const int g = HeightGrowth(font);
  const int buttonHeight = kDesigned[kButton1].height() + g;
  const int boxHeight = kDesigned[kComboBox1].height() + g;
  const int lineHeight = kDesigned[kLabel1].height() + g;

  const int feedLabel = labelWidth(kLabel1);
  // A face that needs a few more pixels for the label than the designed one takes them from
  // the gap before the box.
  const int feedLeft = std::max(kMargin + grown(kLabel1, text(kLabel1)) + kColumnGap,
                                kMargin + feedLabel + kLabelGap);
  const int buttons = std::max({grown(kButton1, text(kButton1)), grown(kButton3, text(kButton3)),
                                grown(kButton2, text(kButton2))});
  const int pair = std::max(grown(kComboBox3, widest_.pair), labelWidth(kLabel6));
  const int date = std::max(grown(kComboBox2, widest_.date), labelWidth(kLabel4));
  // Measured from the widest texts, not those now shown, so the columns stay still as the clock
  // ticks.
  int clock = std::max(grown(kLabel2, widest_.dateLine), grown(kLabel3, widest_.timesLine));
  // The feed box never gets narrower than designed.
  const int feedBox = kMargin + clock + kClockGap + pair + kColumnGap + date - feedLeft;
  // The feed box spans the clock, pair and date columns, so a wider clock column widens it. With
  // the designed widths it gets 8 + 380 + 4 + 73 + 7 + 113 - 136 = 449 pixels, and nothing is
  // added.
  clock += std::max(0, kDesigned[kComboBox1].width() - feedBox);

  *naturalWidth = kMargin + clock + kClockGap + pair + kColumnGap + date + kColumnGap + buttons;
  // With a natural width of 753, a strip of 808 has nothing to spare after the margin of 55. One
  // of 908 gives 100 pixels to the clock column, which moves the columns after it to the right.
  clock += std::max(0, width - *naturalWidth - kDesignedRightMargin);

  const int pairLeft = kMargin + clock + kClockGap;
  const int dateLeft = pairLeft + pair + kColumnGap;
  const int buttonLeft = dateLeft + date + kColumnGap;

  const int firstButton = kMargin;
  const int secondButton = firstButton + buttonHeight;
  const int thirdButton = secondButton + buttonHeight;
  // The lower boxes share the third button's top: 8 + 25 + 25 = 58 at the designed font, with
  // their labels at 58 - 13 - 3 = 42.
  int boxes = thirdButton;
  int labels = boxes - lineHeight - kLabelGap;
  if (labels < kMargin + boxHeight + kLabelGap) {
    labels = kMargin + boxHeight + kLabelGap;
    boxes = labels + lineHeight + kLabelGap;
  }
  // The last button sits as low as in the design, so the strip keeps its designed height
  // at the designed font.
  *height = std::max(boxes + boxHeight, thirdButton + buttonHeight) + kMargin - 2;

  TPlaces p;
  // Centred on the feed box beside it: 8 + (21 - 13) / 2 = 12 without growth.
  p[kLabel1] = QRect(kMargin, kMargin + (boxHeight - lineHeight) / 2, feedLabel, lineHeight);
  p[kComboBox1] = QRect(feedLeft, kMargin, dateLeft + date - feedLeft, boxHeight);
  p[kButton1] = QRect(buttonLeft, firstButton, buttons, buttonHeight);
  p[kButton3] = QRect(buttonLeft, secondButton, buttons, buttonHeight);
  p[kLabel2] = QRect(kMargin, labels, clock, lineHeight);
  p[kLabel3] = QRect(kMargin, boxes, clock, lineHeight);
  p[kLabel6] = QRect(pairLeft, labels, labelWidth(kLabel6), lineHeight);
  p[kComboBox3] = QRect(pairLeft, boxes, pair, boxHeight);
  p[kLabel4] = QRect(dateLeft, labels, labelWidth(kLabel4), lineHeight);
  p[kComboBox2] = QRect(dateLeft, boxes, date, boxHeight);
  p[kButton2] = QRect(buttonLeft, thirdButton, buttons, buttonHeight);
  return p;
}

TTopStripLayout::TPlaces TTopStripLayout::Places(int width) const {
  int natural = 0;
  int height = 0;
  TPlaces flowing = FlowingPlaces(width, &natural, &height);
  // The font counts as the designed one when it adds no height and the columns end where the
  // designed buttons do, at 592 + 161 = 753. The height alone would miss a face that is only
  // wider.
  const bool designedFont =
      HeightGrowth(parentWidget()->font()) == 0 &&
      natural + kDesignedRightMargin == kDesigned[kButton1].right() + 1 + kDesignedRightMargin;
  // The designed places fit one window size only, so without a callback to confirm that size the
  // flowing ones are used.
  if (!designedFont || !atDesignedSize_ || !atDesignedSize_()) return flowing;
  TPlaces designed = kDesigned;
  // A label may need a few more pixels in another face than in the designed one.
  for (TControl c : {kLabel1, kLabel6, kLabel4}) designed[c].setWidth(flowing[c].width());
  return designed;
}

QSize TTopStripLayout::sizeHint() const {
  int natural = 0;
  int height = 0;
  // Width 0 leaves nothing to spare, so the clock column keeps its least width.
  FlowingPlaces(0, &natural, &height);
  return {natural + kDesignedRightMargin, std::max(height, kDesignedHeight)};
}

QSize TTopStripLayout::minimumSize() const {
  int natural = 0;
  int height = 0;
  FlowingPlaces(0, &natural, &height);
  // Narrower than the hint only in the right margin, 8 instead of 55: 761 against 808 at the
  // designed widths. The columns themselves never give way.
  return {natural + kMargin, std::max(height, kDesignedHeight)};
}

void TTopStripLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const TPlaces places = Places(rect.width());
  for (int i = 0; i < kControls; ++i) {
    // The widget's own rectangle: the style's layout margins are already in the places.
    QLayoutItem* item = items_[static_cast<std::size_t>(i)];
    if (item && item->widget()) {
      // The places count from the strip's own corner, so they are moved to where `rect` begins.
      item->widget()->setGeometry(places[static_cast<std::size_t>(i)].translated(rect.topLeft()));
    }
  }
}
