#pragma once

#include "CliSession.h"

#include <QStringList>

#include <cstdio>

namespace ortolan::cli {

// "ortolan-cli list": the list search for one chart; prints the result
// lines, or one JSON object with a hit per line. Progress goes to stderr
// when stderr is a terminal.
int RunListCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);

// Help lines for the list options.
QString ListOptionsHelpText();

} // namespace ortolan::cli
