#pragma once

#include "CliSession.h"

#include <QStringList>

namespace ortolan::cli {

using tCommandRunner = int (*)(const QString& command, const tCliEnvironment& env, const QStringList& args);

// Runs the command the application's arguments name (the first one) as the
// tool does: a usage error exits with 2, output that could not be written
// (also standard output on a full disk) with 1.
int RunCliCommand(tCommandRunner run);

} // namespace ortolan::cli
