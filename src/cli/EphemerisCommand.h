#pragma once

#include "ChartOptions.h"
#include "CliArgs.h"
#include "CliSession.h"

#include "timeseries/EphemerisEvents.h"

#include "core/ChartClock.h"
#include "core/DateText.h"

#include <cstdio>

namespace ortolan::cli {

// The graphic ephemeris of the command line: a chart (from its options or a
// chart file), the period, the dial and the moving bodies.
struct tCliEphemeris {
    tListChart chart;
    tEphemerisQuery query;
    int dial = 360;
    tDateParts from, to;    // the period's first and last day, on the chart's clock
    tChartClock clock;      // the chart's place clock, else its fixed zone
    double zoneDays = 0.0;  // the clock's offset at the period's start, days
};

// Value options of the period, dial and bodies.
std::set<QString> EphemerisValueOptions();
// Reads chart, period ("--from D.M.Y --to D.M.Y", default the current year),
// "--dial 360|90|45" and "--bodies Sa,Ur,..." and computes the natal chart.
// Dates and times are on the clock of the chart's place when the atlas in
// `atlasDir` knows it and agrees with the chart's zone.
tCliEphemeris ReadCliEphemeris(const tCliArgs& args, const tCliSession& session, const tChartOptions& chart,
                               const QString& atlasDir);
// The chart of the positional chart file or of the chart options.
tChartOptions ReadEphemerisChart(const tCliEnvironment& env, const tCliArgs& args);

// "ephemeris [FILE.aaf | chart options] --from --to [--dial] [--bodies] --json":
// the exact meetings and stations of the period.
int RunEphemerisCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);
QString EphemerisHelpText();

} // namespace ortolan::cli
