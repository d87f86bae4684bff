#pragma once

#include "DrawInput.h"
#include "WheelLayout.h"

namespace ortolan {

class tChartDrawing;

// The marks of a chart's fixed stars, lots and antiscia on the outer rim of
// the sign ring (the outermost band of the wheel, outside the sign glyphs and
// far from the body glyphs inside the ring): a triangle pointing inward for a
// star, a diamond for a lot, a ring for an antiscion and a dot for a
// contra-antiscion.
void WritePointMarks(tDisplayList& wheel, const tChartDrawing& d, const tSlotDrawInput& in);

// Outer and inner radius of the marks' band for the layout.
struct tMarkBand {
    double outer = 0, inner = 0;
};
tMarkBand PointMarkBand(const tWheelLayout& layout);

inline constexpr tArgb kStarMarkColour = 0xFFC08000;
inline constexpr tArgb kLotMarkColour = 0xFF9040B0;
inline constexpr tArgb kAntiscionMarkColour = 0xFF3070C0;

} // namespace ortolan
