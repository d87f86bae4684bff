#pragma once

#include "DrawInput.h"

namespace ortolan {

class tChartDrawing;

// The four axes of the selected midpoint and, on screen, its texts.
void WriteMidpointLines(tChartDrawing& drawing, const tMidpointRecord& midpoint);
// The "+" marker at the midpoint, placed like a body.
void WriteMidpointGlyph(tChartDrawing& drawing, const tMidpointRecord& midpoint);

// The side panel's tree of the body drawn with a label (HTML with links).
QString MidpointTreeText(const tSlotDrawInput& in, const tDrawOptions& options, const tDrawTexts& texts,
                         int bodyCode, double longitude, int synNo);

} // namespace ortolan
