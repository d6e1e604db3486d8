/*
 * Lays out a strip of buttons in one row, either at the places of the design or, when the font or
 * a caption needs more room, packed from left to right. Places computes the rectangles for both
 * the size hint and setGeometry, so the size asked for and the final layout follow the same rule.
 */
#include "widgets/ButtonRowLayout.h"

#include <QStyle>
#include <algorithm>

#include "widgets/WindowFont.h"

namespace {
// The caption as drawn: without the marks of its mnemonic.
QString ShownCaption(const QAbstractButton* button) {
  QString caption = button->text();
  return caption.remove('&');
}
// The caption's width with the margins and frame the style draws around it.
int CaptionRoom(const QAbstractButton& button) {
  const QStyle* style = button.style();
  return button.fontMetrics().horizontalAdvance(ShownCaption(&button)) +
         2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
         2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
}

}  // namespace

TButtonRowLayout::TButtonRowLayout(QWidget* strip, std::function<bool()> atDesignedSize)
    : QLayout(strip), atDesignedSize_(std::move(atDesignedSize)) {
  setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items, though not the widgets in them; an item handed out by takeAt belongs
// to the caller.
TButtonRowLayout::~TButtonRowLayout() {
  for (const TEntry& entry : entries_) delete entry.item;
}

void TButtonRowLayout::AddButton(QPushButton* button, int left, int width) {
  // Makes the button a child of the strip; the item alone would not.
  addChildWidget(button);
  entries_.push_back({new QWidgetItem(button), left, width});
  invalidate();
}

// With no designed width, a button added this way gets its width from its caption.
void TButtonRowLayout::addItem(QLayoutItem* item) { entries_.push_back({item, 0, 0}); }

QLayoutItem* TButtonRowLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? entries_[static_cast<std::size_t>(index)].item : nullptr;
}

QLayoutItem* TButtonRowLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = entries_[static_cast<std::size_t>(index)].item;
  entries_.erase(entries_.begin() + index);
  return item;
}

std::vector<QRect> TButtonRowLayout::Places() const {
  const QFont font = parentWidget() ? parentWidget()->font() : QFont();
  const int height = kDesignedButtonHeight + HeightGrowth(font);
  std::vector<QRect> places;
  // The designed places need an unchanged height and a callback that is set and agrees; the loop
  // below can still rule them out.
  bool designed = height == kDesignedButtonHeight && atDesignedSize_ && atDesignedSize_();
  int left = 0;
  for (const TEntry& entry : entries_) {
    int width = entry.width;
    if (auto* button = qobject_cast<QAbstractButton*>(entry.item->widget())) {
      width += WidthGrowth(font, ShownCaption(button));
      // A caption longer than the design's needs more room even in the designed font.
      width = std::max(width, CaptionRoom(*button));
    }
    // One widened button gives up the design for the whole row. Take designed lefts 0 and 80, both
    // 75 wide: if the second needs 90, the places become 0 to 75 and 75 to 165, without the gap of
    // 5.
    designed = designed && width == entry.width;
    places.emplace_back(left, 0, width, height);
    left += width;
  }
  if (designed) {
    for (std::size_t i = 0; i < places.size(); ++i) {
      places[i] = QRect(entries_[i].left, 0, entries_[i].width, kDesignedButtonHeight);
    }
  }
  return places;
}

QSize TButtonRowLayout::sizeHint() const {
  QRect all;
  for (const QRect& place : Places()) all |= place;
  // A row without buttons still keeps the designed height.
  return all.size().expandedTo(QSize(0, kDesignedButtonHeight));
}

QSize TButtonRowLayout::minimumSize() const { return sizeHint(); }

void TButtonRowLayout::setGeometry(const QRect& rect) {
  // The base class stores the rectangle that geometry() returns.
  QLayout::setGeometry(rect);
  const std::vector<QRect> places = Places();
  for (std::size_t i = 0; i < places.size(); ++i) {
    // The widget's own rectangle: the style's layout margins are already in the places.
    if (QWidget* w = entries_[i].item->widget())
      w->setGeometry(places[i].translated(rect.topLeft()));
  }
}
