#pragma once

#include "ChartOptions.h"
#include "CliSession.h"

#include "core/CompositeChart.h"

#include <QStringList>

#include <cstdio>

namespace ortolan::cli {

// Options of the second chart of a composite or combination chart: the
// partner-prefixed chart options, or "--partner-file FILE.aaf".
std::set<QString> PartnerSourceOptions();

// The two charts of a composite: the first from the options or a chart file
// (the first positional argument), the second from the partner options or
// the partner file, both with the first chart's house system, zodiac and
// Lilith.
struct tChartPair {
    tChartOptions one, two;
};
tChartPair ReadChartPair(const tCliEnvironment& env, const tCliArgs& args);

// The composite of two charts with its night flag.
struct tCliComposite {
    tCompositeChart composite;
    tComputedChart one, two;
    bool timeUnknown = false;
    bool night = true;
};
tCliComposite ComputeCliComposite(const tChartPair& pair);

// "ortolan-cli composite" and "ortolan-cli davison".
int CompositeCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);
int DavisonCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);

} // namespace ortolan::cli
