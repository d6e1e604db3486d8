// The desktop's style for one drop-down box, with a narrower arrow button: the pixels it
// gives up go to the edit field, so a box of the designed width shows a short entry whole
// in any face of the window font's size.
#pragma once

#include <QProxyStyle>

class TNarrowArrowStyle : public QProxyStyle {
 public:
  explicit TNarrowArrowStyle(int arrowWidth) : arrowWidth_(arrowWidth) {}

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget) const override;

 private:
  int arrowWidth_;
};
