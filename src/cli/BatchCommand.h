#pragma once

#include "ChartOptions.h"
#include "CliSession.h"

#include "batch/BirthChart.h"

#include <cstdio>

namespace ortolan::cli {

// "ortolan-cli batch INPUT [-o OUTPUT] [--format jsonl|csv] [chart options]":
// one chart per record of birth data (CSV, JSON lines, chart files, a folder
// or a group), written in order as it is computed. A record that cannot be
// read or computed is named on standard error; the exit status is 1 when any
// failed.
int RunBatchCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);

QString BatchHelpText();

// The chart options of a resolved birth record, as "chart" would have them
// from the same date, time, zone and place (the settings are the caller's).
tChartOptions ChartOptionsOfBirth(const tBirthChart& birth);

} // namespace ortolan::cli
