#pragma once

#include "CliSession.h"
#include "DerivedOptions.h"

#include <QStringList>

#include <cstdio>

namespace ortolan::cli {


// "ortolan-cli chart": computes one chart and prints it. Returns the exit
// status; usage errors throw tUsageError.
int RunChartCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);

// The table "chart" prints: instant, house system, day or night, then the
// bodies and cusps.
QString ChartTableText(const tCliSession& session, const tChartOptions& options, const tCliComputed& chart);


} // namespace ortolan::cli
