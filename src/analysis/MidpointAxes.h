#pragma once

#include "LineStyle.h"

#include <array>

namespace ortolan {

// One diameter of the aspect circle through the selected midpoint.
struct tMidpointAxis {
    double screenAngle = 0;  // degrees, counter-clockwise from the left, [0, 360)
    tLineWidth width = tLineWidth::ThinLine;
};

inline constexpr tArgb kMidpointColour = kArgbPurple;

// The four axes of the 45-degree dial: the midpoint itself (thick), then
// +45, +90 and +135 degrees (thin). Each is a full diameter.
std::array<tMidpointAxis, 4> MidpointAxes(double midpoint, double wheelOffset);

// Screen degree of the midpoint marker: Round(midpoint - wheelOffset), ties
// to even, not normalised (the glyph placement does that).
int MidpointMarkerDegree(double midpoint, double wheelOffset);

} // namespace ortolan
