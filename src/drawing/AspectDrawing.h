#pragma once

#include "DrawInput.h"

namespace ortolan {

class tChartDrawing;

// Whether the slot's wheel takes its aspect look.
bool CheckDrawAspects(const tSlotDrawInput& in, const tDrawOptions& options);

// Draws the aspect lines of the slot on the aspect circle, in the order the
// analysis gives them: the partner against the chart in a synastry, the
// chart against itself otherwise.
void WriteAllAspects(tChartDrawing& drawing, const tSlotDrawInput& in, const tDrawOptions& options);

// Pixel width of a stroke class for the pass's layout.
double StrokeWidth(const struct tWheelLayout& layout, tLineWidth width);

} // namespace ortolan
