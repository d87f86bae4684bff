/*
 * Decides sect by measuring the Sun forward from the Descendant: under 180 degrees means above the
 * horizon, a day chart.
 */
#include "Sect.h"

#include <cmath>

namespace ortolan {

bool IsDayChart(double sunLongitude, double ascendant) {
    const double descendant = ascendant + 180.0;
    double fromDescendant = std::fmod(sunLongitude - descendant, 360.0);
    if (fromDescendant < 0.0)
        fromDescendant += 360.0;
    return fromDescendant < 180.0;
}

} // namespace ortolan
