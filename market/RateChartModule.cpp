// The module that holds the rate chart: market/RateChart behind TRateChartFactory.
#include "market/RateChart.h"
#include "market/RateChartView.h"

class TRateChartModule : public QObject, public TRateChartFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TRateChartFactory_iid)
  Q_INTERFACES(TRateChartFactory)

 public:
  TRateChartView* NewChart(QWidget* parent) override { return new TRateChart(parent); }
};

#include "RateChartModule.moc"
