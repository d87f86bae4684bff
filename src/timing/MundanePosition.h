#pragma once

#include "Speculum.h"

namespace ortolan::timing {

enum class tDirectionMethod { Placidus, Regiomontanus };

// The place of a point in the houses of the method, as a continuous angle in
// (-180, 180]: 0 upper meridian, -90 eastern horizon, +90 western horizon,
// 180 lower meridian. Placidus: the hour angle in proportion to the point's
// own semi-arc; Regiomontanus: the equator distance of its position circle
// through the north and south points of the horizon.
double MundanePosition(tDirectionMethod method, const tSpeculumPoint& p, double hourAngle);

// The hour angle (degrees, (-180, 180]) at which a point of the speculum's
// declination stands at the mundane position m; the inverse of the above.
double HourAngleAt(tDirectionMethod method, const tSpeculumPoint& p, double m, double geoLat);

} // namespace ortolan::timing
