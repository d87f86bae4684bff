#pragma once

#include "CliSession.h"

#include <cstdio>

namespace ortolan::cli {

// "version", "--version": the program's version, the Swiss Ephemeris
// library's and the IANA data version of the installed atlas.
int RunVersionCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);

} // namespace ortolan::cli
