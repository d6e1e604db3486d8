// The DATA tab's chart of the rate history: the pair's fixings as a line over their dates,
// the days the grid shows as marks, the report's levels as labelled lines over the last days
// and on to the right edge. It takes the palette and the font of the window, and shows
// "Load Rates to see the history." until it is given a history. A pause over the plot shows
// the date and the rate of the nearest fixing; the context menu saves the chart as PNG.
#pragma once

#include <QChartView>
#include <QDateTimeAxis>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QList>
#include <QScatterSeries>
#include <QValueAxis>
#include <vector>

#include "market/RateChartView.h"

inline constexpr const char* kEmptyChartText = "Load Rates to see the history.";
inline constexpr const char* kGridDaysSeries = "Grid days";

class TRateChart : public QChartView, public TRateChartView {
  Q_OBJECT

 public:
  explicit TRateChart(QWidget* parent = nullptr);

  QWidget* Widget() override { return this; }
  void Show(const TRateChartData& data) override;
  bool IsEmpty() const override { return history_.empty(); }
  // The text of a pause over `point` of the viewport: date and rate of the nearest fixing,
  // empty outside the plot or on the empty chart.
  QString TipAt(QPoint point) const;
  void SaveAsPng() override;

 protected:
  bool viewportEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UsePalette();
  void UseFont();
  void FitTicks();
  void PlaceLabels();
  int NearestFixing(qreal x) const;

  std::vector<TFixing> history_;
  std::vector<qreal> times_;  // of the fixings, for the search under the pointer
  QString pair_;
  // The span of the values drawn, with room above and below.
  qreal low_ = 0;
  qreal high_ = 0;
  QDateTimeAxis* time_;
  QValueAxis* value_;
  QLineSeries* line_ = nullptr;
  QScatterSeries* gridDays_ = nullptr;
  QList<QLineSeries*> levels_;
  QList<QGraphicsSimpleTextItem*> labels_;
};
