#pragma once

#include "cli/ChartCommand.h"

namespace ortolan::cli {

// "ortolan-cli render": draws the wheel, the harmonic scales, the dignity
// view or the print sheet of a chart into a PNG file.
int RenderCommand(const tCliEnvironment& env, const QStringList& args, FILE* out);

} // namespace ortolan::cli
