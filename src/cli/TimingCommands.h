#pragma once

#include "CliSession.h"

#include <QStringList>

#include <cstdio>

namespace ortolan::cli {

// "ortolan-cli directions": the speculum and the primary directions of a chart.
int RunDirectionsCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);

// "ortolan-cli timelords": profections, firdaria or zodiacal releasing.
int RunTimeLordsCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);

// "ortolan-cli list --void-moon": the void-of-course periods of the Moon.
int RunVoidMoonList(const tCliEnvironment& env, const QStringList& args, FILE* out);

// Help lines of the three.
QString TimingHelpText();

} // namespace ortolan::cli
