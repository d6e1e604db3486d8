// A row of buttons along the top of a tab page's strip, from its left edge.
//
// At the window's designed size with the designed font each button keeps its designed
// left and width, where neighbours may share a few pixels of edge as the design draws them.
// At any other size or font, or where a caption needs more room than the design gives it,
// each button is its designed width grown by as much as its caption grows (at least as
// wide as the caption needs), as high as the font needs, and the buttons follow each
// other without overlapping.
#pragma once

#include <QLayout>
#include <QPushButton>
#include <functional>
#include <vector>

inline constexpr int kDesignedButtonHeight = 25;

class TButtonRowLayout : public QLayout {
 public:
  TButtonRowLayout(QWidget* strip, std::function<bool()> atDesignedSize);
  ~TButtonRowLayout() override;

  void AddButton(QPushButton* button, int left, int width);

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override { return static_cast<int>(entries_.size()); }
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  struct TEntry {
    QLayoutItem* item;
    int left;
    int width;
  };
  std::vector<QRect> Places() const;

  std::function<bool()> atDesignedSize_;
  std::vector<TEntry> entries_;
};
