#pragma once

#include "cli/CollectionCommands.h"

namespace ortolan::cli {

// Draws the bar chart of "analyze -o" and writes it as PNG.
void WriteAnalysisBars(const tAnalysisBarsRequest& request);

} // namespace ortolan::cli
