#pragma once

#include "CliSession.h"

#include <QStringList>

#include <cstdio>

namespace ortolan::cli {

// "ortolan-cli return": the return charts of a body after a date, printed
// like "chart" (or as JSON); -o saves the first as a chart file.
int RunReturnCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);

QString ReturnHelpText();

} // namespace ortolan::cli
