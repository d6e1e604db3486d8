// The DATA tab's chart as a window sees it. The chart itself (market/RateChart, drawn by
// Qt Charts) lives in a module of its own (dravelt_rate_chart), loaded when the first chart
// is built: Qt Charts and the OpenGL libraries under it would otherwise be loaded and set
// up at every start, though most starts never show the chart.
#pragma once

#include <QWidget>
#include <QtPlugin>

#include "market/RateChartData.h"

class TRateChartView {
 public:
  virtual ~TRateChartView() = default;
  // The chart's widget, for a layout or a test.
  virtual QWidget* Widget() = 0;
  // Replaces what the chart shows; an empty history shows the empty chart.
  virtual void Show(const TRateChartData& data) = 0;
  virtual bool IsEmpty() const = 0;
  // Asks for a path and saves the chart as it is drawn, as PNG.
  virtual void SaveAsPng() = 0;
};

// What the module offers: new charts.
class TRateChartFactory {
 public:
  virtual ~TRateChartFactory() = default;
  virtual TRateChartView* NewChart(QWidget* parent) = 0;
};

#define TRateChartFactory_iid "cz.dravelt.TRateChartFactory/1"
Q_DECLARE_INTERFACE(TRateChartFactory, TRateChartFactory_iid)
