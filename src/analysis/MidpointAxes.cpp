#include "MidpointAxes.h"

#include "core/AngleMath.h"

#include <cmath>

namespace ortolan {

std::array<tMidpointAxis, 4> MidpointAxes(double midpoint, double wheelOffset) {
    const double base = midpoint - wheelOffset + 360.0;
    std::array<tMidpointAxis, 4> axes;
    for (int k = 0; k < 4; ++k)
        axes[size_t(k)] = {ReduceMod(base + 45.0 * k),
                           k == 0 ? tLineWidth::ThickLine : tLineWidth::ThinLine};
    return axes;
}

int MidpointMarkerDegree(double midpoint, double wheelOffset) {
    // nearbyint rounds ties to even in the default rounding mode.
    return int(std::nearbyint(midpoint - wheelOffset));
}

} // namespace ortolan
