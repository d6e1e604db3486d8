/*
 * Creates rate charts through a factory object taken from a separately loaded module.
 */
#include "app/RateChartLoader.h"

#include <stdexcept>

#include "app/ProgramModule.h"

namespace {

TRateChartFactory* LoadModule() {
  QObject* root =
      LoadProgramModule(DRAVELT_RATE_CHART_MODULE, DRAVELT_RATE_CHART_MODULE_FROM_PROGRAM,
                        "Cannot load the rate chart");
  if (auto* factory = qobject_cast<TRateChartFactory*>(root)) return factory;
  throw std::runtime_error("Cannot load the rate chart: not its module");
}

}  // namespace

TRateChartView* NewRateChart(QWidget* parent) {
  // Set by the first call that succeeds; if LoadModule throws, the next call tries again.
  static TRateChartFactory* factory = LoadModule();
  return factory->NewChart(parent);
}
