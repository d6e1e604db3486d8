/*
 * Takes the base style's combo box layout and moves the border between arrow and edit field,
 * shifting both by the same number of pixels; other controls and parts pass through unchanged.
 */
#include "widgets/NarrowArrowStyle.h"

#include <QStyleOption>

QRect TNarrowArrowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                        SubControl sub, const QWidget* widget) const {
  QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
  if (control != CC_ComboBox || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField)) {
    return rect;
  }
  const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
  // With a base arrow of 20 pixels and arrowWidth_ 14, spare is 6; an arrow that is already
  // narrower is not widened.
  const int spare = arrow.width() - arrowWidth_;
  if (spare <= 0) return rect;
  // The arrow sits at the trailing edge, the field before it.
  const bool leftToRight = option->direction != Qt::RightToLeft;
  if (sub == SC_ComboBoxArrow) {
    leftToRight ? rect.setLeft(rect.left() + spare) : rect.setRight(rect.right() - spare);
  } else {
    leftToRight ? rect.setRight(rect.right() + spare) : rect.setLeft(rect.left() - spare);
  }
  return rect;
}
