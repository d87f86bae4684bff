#include "MotionBounds.h"

#include "core/AngleMath.h"
#include "core/Bodies.h"

namespace ortolan {

namespace {

struct tMeasured {
    int code;
    double minSpeed, maxSpeed;  // signed; for bodies that turn: -|max| and |max|
    double acceleration, declSpeed, declAcceleration, stationGap;
};

// Largest values sampled (daily steps, 0.1 day for the Moon, Mercury and
// Venus) from the ephemeris without nutation of speed, acceleration and
// declination; the true node turns within hours and keeps the fixed step.
constexpr tMeasured kMeasured[] = {
    {code::Sun, 0.9528, 1.0199, 0.00067, 0.3962, 0.00788, 0},
    {code::Moon, 11.76, 15.396, 0.515, 7.332, 2.220, 0},
    {code::Mercury, -2.2027, 2.2027, 0.1987, 0.9510, 0.0993, 19.7},
    {code::Venus, -1.2589, 1.2589, 0.04245, 0.5259, 0.02545, 40.8},
    {code::Mars, -0.7915, 0.7915, 0.01517, 0.3190, 0.00585, 59},
    {code::Jupiter, -0.2427, 0.2427, 0.00353, 0.0964, 0.00222, 117},
    {code::Saturn, -0.1305, 0.1305, 0.00192, 0.0494, 0.00207, 133},
    {code::Uranus, -0.0633, 0.0633, 0.00229, 0.0252, 0.00232, 149},
    {code::Neptune, -0.0387, 0.0387, 0.00242, 0.0150, 0.00211, 156},
    {code::Pluto, -0.0405, 0.0405, 0.00135, 0.0171, 0.00065, 156},
    {code::MeanNode, -0.0530, -0.0529, 0.000023, 0.0211, 0.0000298, 0},
    {code::MeanLilith, 0.1090, 0.1122, 0.000027, 0.0576, 0.000149, 0},
    {code::Chiron, -0.1472, 0.1472, 0.00215, 0.0547, 0.00164, 128},
    {code::Pholus, -0.1397, 0.1397, 0.00197, 0.0519, 0.00096, 128},
    {code::Ceres, -0.4607, 0.4607, 0.00744, 0.1982, 0.00439, 91},
    {code::Nessus, -0.1039, 0.1039, 0.00146, 0.0474, 0.00105, 136},
    {code::Quaoar, -0.0273, 0.0273, 0.00147, 0.0109, 0.00192, 161},
    {code::Sedna, -0.0148, 0.0148, 0.000245, 0.0041, 0.0000768, 161},
};

// Beyond the sampled values: speeds lie on smooth curves sampled finely,
// their changes are wider apart between samples.
constexpr double kSpeedMargin = 1.02;
constexpr double kTurningSpeedMargin = 1.1;
constexpr double kChangeMargin = 1.5;

} // namespace

std::optional<tMotionBounds> MotionBoundsOf(int bodyCode) {
    for (const tMeasured& m : kMeasured) {
        if (m.code != bodyCode)
            continue;
        tMotionBounds b;
        // Bodies that turn reach their extremes at varying distances from
        // the Earth, wider apart over the centuries than the Sun and Moon.
        const double margin = m.stationGap > 0 ? kTurningSpeedMargin : kSpeedMargin;
        const auto wider = [&](double v, bool up) { return v * (up == (v > 0) ? margin : 1 / margin); };
        b.minSpeed = wider(m.minSpeed, false);
        b.maxSpeed = wider(m.maxSpeed, true);
        b.acceleration = m.acceleration * kChangeMargin;
        b.declSpeed = m.declSpeed * kChangeMargin;
        b.declAcceleration = m.declAcceleration * kChangeMargin;
        b.stationGap = m.stationGap;
        return b;
    }
    return std::nullopt;
}

tMotionBounds ProgressedAsCalendar(const tMotionBounds& b) {
    const double k = kDaysPerProgressedDay;
    tMotionBounds c = b;
    c.minSpeed /= k;
    c.maxSpeed /= k;
    c.acceleration /= k * k;
    c.declSpeed /= k;
    c.declAcceleration /= k * k;
    c.stationGap *= k;
    return c;
}

} // namespace ortolan
