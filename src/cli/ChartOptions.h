#pragma once

#include "CliArgs.h"

#include "core/ChartCalculator.h"
#include "core/ChartInstant.h"

namespace ortolan::cli {

// One chart as the command line describes it, in canonical file forms read
// the same whatever the machine's locale.
struct tChartOptions {
    tInstant instant;
    tChartPlace place;
    tChartSettings settings;
};

// Names of the value options and flags of a chart, with an optional prefix
// ("partner-") for a second chart.
std::set<QString> ChartValueOptions(const QString& prefix = QString());
std::set<QString> ChartFlags(const QString& prefix = QString());

// Reads and checks the chart options; throws tUsageError with a clear
// message on bad input.
tChartOptions ReadChartOptions(const tCliArgs& args, const QString& prefix = QString());

// Help lines for the chart options.
QString ChartOptionsHelpText();

} // namespace ortolan::cli
