#pragma once

#include "cli/CliSession.h"

#include <QStringList>

#include <cstdio>

namespace ortolan::cli {

// True for "render --view ephemeris" (the render command hands it over).
bool IsEphemerisRender(const QStringList& renderArgs);

// "render --view ephemeris [FILE.aaf | chart options] --from D.M.Y --to D.M.Y
// [--dial 360|90|45] [--bodies ...] -o FILE.png|FILE.pdf": the picture of
// the graphic ephemeris, as PNG (1280 × 720) or on an A4 page as PDF.
int RenderEphemeris(const tCliEnvironment& env, const QStringList& renderArgs, FILE* out);

} // namespace ortolan::cli
