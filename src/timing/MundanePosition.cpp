/*
 * Converts between a point's hour angle and its mundane position, measured from the upper
 * meridian, by Regiomontanus circles or by scaling semi-arcs.
 */
#include "MundanePosition.h"

#include <algorithm>
#include <cmath>

namespace ortolan::timing {

namespace {
constexpr double kRad = M_PI / 180.0;
}

double MundanePosition(tDirectionMethod method, const tSpeculumPoint& p, double hourAngle) {
    const double h = Norm180(hourAngle);
    if (method == tDirectionMethod::Regiomontanus) {
        const double k = std::sin(p.ad * kRad);  // tan(lat) tan(decl)
        return Norm180(std::atan2(std::sin(h * kRad), std::cos(h * kRad) + k) / kRad);
    }
    // The diurnal semi-arc maps linearly onto ±90, so dsa 120 and h 60 give 45.
    if (std::abs(h) <= p.dsa)
        return 90.0 * h / p.dsa;
    if (h > 0)
        return 90.0 + 90.0 * (h - p.dsa) / p.nsa;
    // West of -dsa the nocturnal semi-arc stretches the position toward -180, and Norm180 wraps
    // it.
    return Norm180(-90.0 - 90.0 * (-p.dsa - h) / p.nsa);
}

double HourAngleAt(tDirectionMethod method, const tSpeculumPoint& p, double m, double geoLat) {
    m = Norm180(m);
    if (method == tDirectionMethod::Regiomontanus) {
        // The position circle meets the point's parallel where sin(H - Q) = tan(lat) tan(decl) sin(Q).
        const double k = std::tan(geoLat * kRad) * std::tan(p.decl * kRad);
        // The clamp keeps asin defined where tan(lat) tan(decl) grows large, as at high latitudes.
        const double s = std::clamp(k * std::sin(m * kRad), -1.0, 1.0);
        return Norm180(m + std::asin(s) / kRad);
    }
    if (std::abs(m) <= 90.0)
        return m * p.dsa / 90.0;
    if (m > 0)
        return p.dsa + (m - 90.0) * p.nsa / 90.0;
    return Norm180(-p.dsa - (-90.0 - m) * p.nsa / 90.0);
}

} // namespace ortolan::timing
