// New rate charts from their module (market/RateChartView.h), loaded by the first call.
#pragma once

#include "market/RateChartView.h"

// Throws with the loader's message when the module cannot be loaded.
TRateChartView* NewRateChart(QWidget* parent = nullptr);
