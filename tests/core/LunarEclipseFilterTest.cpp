// The local lunar-eclipse check, which first asks whether the Earth sees an
// eclipse at all, against the plain search from a day before, at every full
// moon near a node over two centuries.
#include "EphemerisFixture.h"

#include "core/MoonPhase.h"

#include <swephexp.h>

#include <cmath>

namespace ortolan::test {
namespace {

int UnfilteredLocalClass(double jdUt, double lon, double lat) {
    double geopos[10] = {lon, lat, 0.0}, attr[20] = {}, tret[10] = {};
    char serr[AS_MAXCH] = {};
    const int r = swe_lun_eclipse_when_loc(jdUt - 1.0, SEFLG_SPEED, geopos, tret, attr, 0, serr);
    if (r <= 0 || std::fabs(jdUt - tret[0]) > 1.0)
        return -1;
    return (r & SE_ECL_PARTIAL) ? phase::PartialLunar : (r & SE_ECL_PENUMBRAL) ? phase::PenumbralLunar
                                                                               : phase::TotalLunar;
}

// Moon minus Sun minus 180°, in (-180, 180], and its daily change.
double Elongation(double jd, double* rate) {
    double moon[6], sun[6];
    char serr[AS_MAXCH];
    swe_calc_ut(jd, SE_MOON, SEFLG_SPEED, moon, serr);
    swe_calc_ut(jd, SE_SUN, SEFLG_SPEED, sun, serr);
    *rate = moon[3] - sun[3];
    return std::remainder(moon[0] - sun[0] - 180.0, 360.0);
}

TEST_F(EphemerisTest, LocalLunarEclipsesAsThePlainSearchFinds1900To2100) {
    const struct { double lon, lat; } places[] = {{13.4, 52.5}, {-70.0, -33.4}};
    int fullMoons = 0, eclipses = 0;
    double rate = 0;
    for (double jd = JulianDay(1900, 1, 1, 0, true); jd < JulianDay(2100, 1, 1, 0, true);) {
        // Newton to the next opposition, then most of a synodic month on.
        double e = Elongation(jd, &rate);
        double t = jd + (e > 0 ? 360.0 - e : -e) / rate;
        for (int i = 0; i < 6; ++i) {
            e = Elongation(t, &rate);
            t -= e / rate;
        }
        jd = t + 25.0;
        double moon[6];
        char serr[AS_MAXCH];
        swe_calc_ut(t, SE_MOON, 0, moon, serr);
        if (std::abs(moon[1]) >= 2.0)  // the list checks no farther from a node
            continue;
        ++fullMoons;
        for (const auto& p : places) {
            const int expected = UnfilteredLocalClass(t, p.lon, p.lat);
            EXPECT_EQ(LocalLunarEclipseClass(t, p.lon, p.lat, SEFLG_SPEED), expected) << t;
            eclipses += expected > 0;
        }
    }
    EXPECT_GT(fullMoons, 600);
    EXPECT_GT(eclipses, 300);
}

} // namespace
} // namespace ortolan::test
