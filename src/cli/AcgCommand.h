#pragma once

#include "CliSession.h"

#include <QStringList>

#include <cstdio>

namespace ortolan::cli {

// "acg": the points of an astro-cartography line of a chart.
int RunAcgCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);

// Help lines of the command and its options.
QString AcgHelpText();

} // namespace ortolan::cli
