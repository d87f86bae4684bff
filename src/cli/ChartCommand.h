#pragma once

#include "CliSession.h"

#include <QStringList>

#include <cstdio>

namespace ortolan::cli {


// "ortolan-cli chart": computes one chart and prints it. Returns the exit
// status; usage errors throw tUsageError.
int RunChartCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);


} // namespace ortolan::cli
