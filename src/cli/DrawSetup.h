#pragma once

#include "ChartOptions.h"
#include "CliSession.h"

#include "analysis/Aspects.h"
#include "core/ChartCalculator.h"

namespace ortolan::cli {

// Options that choose what is drawn.
std::set<QString> DrawValueOptions();

// "--aspects 24,8,3,6,5,7,9": the checked families; without the option the
// four aspect families "2,4", "8", "3" and "6".
tAspectSwitches ReadAspectSwitches(const tCliArgs& args);

// A chart computed from its options, with what the drawing needs beside it.
struct tCliChart {
    tChartOptions options;
    tComputedChart computed;
    QString name;
};
tCliChart ComputeCliChart(const tCliArgs& args, const QString& prefix);

} // namespace ortolan::cli
