/*
 * Builds composite charts entry by entry from the short-arc midpoints of two sorted chart lists.
 * Cusp entries are turned by 180° when they would fall back across the wheel, and their positions
 * also fill the cusp table. CompositeCusps recovers that table from a stored list.
 * CombinationMoment averages two times and places instead.
 */
#include "CompositeChart.h"

#include "AngleMath.h"
#include "Bodies.h"

#include <cmath>

namespace ortolan {

tCompositeChart ComputeComposite(const tChartList& one, const tChartList& two) {
    tCompositeChart c;
    c.planets.reserve(kChartListSize);
    // Lists of unequal length are paired only up to the shorter one.
    const size_t n = std::min(one.size(), two.size());
    for (size_t i = 0; i < n; ++i) {
        const tPlanet& a = one[i];
        const tPlanet& b = two[i];
        double f = ShortArcMidpoint(a.PlanetPos, b.PlanetPos);
        const int code = a.PlanetNo;
        if (code == code::Ascendant)
            c.cusps[1] = f;
        double e = code == code::Midheaven ? ShortArcMidpoint(a.MCPos, b.MCPos) : 0.0;
        // Entries above the Ascendant up to code 112 are cusps, stored at index code − 100. A gap
        // of more than 90° either way from the previous composite entry turns the cusp by 180°:
        // previous 10° and midpoint 200° give d = 190, so the cusp lands at 20°.
        if (code > code::Ascendant && code <= 112 && i > 0) {
            const double d = f - c.planets[i - 1].PlanetPos;
            double turn = 0.0;
            if (d > 90.0 && d < 270.0)
                turn = -180.0;
            else if (d > -270.0 && d < -90.0)
                turn = 180.0;
            f = std::fmod(f + turn + 360.0, 360.0);
            // A turned tenth cusp takes the Midheaven with it: the MC is drawn
            // at MCPos and must not stand on the fourth cusp.
            if (code == code::Midheaven && turn != 0.0)
                e = std::fmod(e + 180.0, 360.0);
            c.cusps[size_t(code - 100)] = f;
        }
        tPlanet p;
        p.PlanetNo = code;
        p.OrderNo = int(i);
        p.Valid = a.Valid && b.Valid;
        p.PlanetPos = f;
        p.PlanetLat = 0.0;
        // H12 takes the longitude modulo 30, so 200° gives 20.
        p.H12 = std::fmod(f, 30.0);
        p.MCPos = e;
        p.Speed = -1.0;
        p.RelSpeed = -1.0;
        p.MoonPhase = -1;
        c.planets.push_back(p);
    }
    return c;
}

thouses CompositeCusps(const tChartList& composite) {
    // Cusp n comes from index kBodyCount − 1 + n. If the list is too short, the remaining cusps
    // stay 0, and index 0 is always 0.
    thouses cusps{};
    for (int n = 1; n <= 12 && size_t(kBodyCount - 1 + n) < composite.size(); ++n)
        cusps[size_t(n)] = composite[size_t(kBodyCount - 1 + n)].PlanetPos;
    return cusps;
}

tCombination CombinationMoment(double jd1, double lon1, double lat1, double jd2, double lon2, double lat2) {
    tCombination c;
    c.jdUt = (jd1 + jd2) / 2.0;
    // When the longitudes lie more than 180° apart, the plain mean points the long way round and
    // moves by 180°: 170 and −170 give 0, then 180.
    double m = (lon1 + lon2) / 2.0;
    if (std::fabs(lon2 - lon1) > 180.0)
        m = m > 0.0 ? m - 180.0 : m + 180.0;
    c.lon = m;
    c.lat = (lat1 + lat2) / 2.0;
    return c;
}

} // namespace ortolan
