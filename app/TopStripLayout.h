// The main window's top strip: the feed box and its OK on the first line, the calendar
// button under that OK, and the clock, the pair box, the date box and the filter's OK below.
//
// At the window's designed size with the designed font every control keeps its designed
// place, the three stacked buttons sharing their edge lines as the design draws them. At
// any other size or font each control is its designed size grown by as much as its text
// grows, nothing overlaps, and extra width goes to the feed box and the clock lines, the
// pair box, the date box and the buttons keeping to the right.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <array>
#include <functional>

// In the order of the design's table.
struct TTopStripControls {
  QLabel* Label1;
  QComboBox* ComboBox1;
  QPushButton* Button1;
  QPushButton* Button3;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label6;
  QComboBox* ComboBox3;
  QLabel* Label4;
  QComboBox* ComboBox2;
  QPushButton* Button2;
};

class TTopStripLayout : public QLayout {
 public:
  static constexpr int kControls = 11;

  // `widest` are the longest texts the clock labels, the pair box and the date box show.
  struct TWidestTexts {
    QString dateLine, timesLine, pair, date;
  };

  TTopStripLayout(QWidget* strip, const TTopStripControls& controls, TWidestTexts widest,
                  std::function<bool()> atDesignedSize);
  ~TTopStripLayout() override;

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  using TPlaces = std::array<QRect, kControls>;
  TPlaces Places(int width) const;
  // The places at the designed font without the shared edges; `width` is the narrowest
  // the strip may be when the designed right margin is left out.
  TPlaces FlowingPlaces(int width, int* naturalWidth, int* height) const;

  std::array<QLayoutItem*, kControls> items_{};
  TWidestTexts widest_;
  std::function<bool()> atDesignedSize_;
};
