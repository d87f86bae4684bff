#pragma once

#include "ChartOptions.h"

#include "core/DerivedCharts.h"

#include <optional>

namespace ortolan::cli {

// "--progressed", "--transit-on-progression" or "--directed" with the target
// moment "--at D.M.Y", "--at-time H:MM", "--at-tz ZONE".
std::set<QString> DerivedValueOptions();
std::set<QString> DerivedFlags();

struct tDerivedOptions {
    tChartMode mode = tChartMode::Natal;
    tInstant target;   // read with the natal place's longitude for "L"
};
// Natal mode when no derived flag is given; throws tUsageError for two flags
// or a bad or missing target moment.
tDerivedOptions ReadDerivedOptions(const tCliArgs& args, const tChartOptions& natal);

// The chart the options ask for: the natal chart itself, or the chart
// derived from it at the target moment (the natal place is its place).
struct tCliComputed {
    tComputedChart chart;
    double jdUt = 0.0;          // the calendar instant shown (target for a derived chart)
    bool timeUnknown = false;
    std::optional<tDerivedChart> derived;  // progressed instant and arc of a derived chart
};
tCliComputed ComputeRequestedChart(const tChartOptions& natal, const tDerivedOptions& derived);

QString DerivedOptionsHelpText();

} // namespace ortolan::cli
