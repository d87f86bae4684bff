/*
 * Builds the speculum of a birth chart: for each body, node, the Part of Fortune and the four
 * angles, it records the equatorial position, semi-arcs, hour angle and Regiomontanus position
 * circle. Norm360 and Norm180 keep angles in the ranges the timing code relies on. EquatorialOf
 * converts ecliptic points, and SpeculumPointOf derives every house quantity from RA, declination,
 * RAMC and latitude. ComputeSpeculum takes bodies from the ephemeris and the angles from the house
 * calculation, appending points in a fixed order. The Sun's point must already exist so that day
 * or night is decided before the Part of Fortune is added.
 */
#include "Speculum.h"

#include "Lots.h"

#include "core/Bodies.h"
#include "core/Ephemeris.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>

namespace ortolan::timing {

namespace {

constexpr double kRad = M_PI / 180.0;

// The clamp turns |x| > 1, which is the circumpolar case, into ±90 instead of NaN.
double Asind(double x) { return std::asin(std::clamp(x, -1.0, 1.0)) / kRad; }

} // namespace

double Norm360(double a) {
    // fmod keeps the sign of a, so -30 stays -30 here and becomes 330 below.
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}

double Norm180(double a) {
    // Examples: 190 gives -170, -180 gives 180, and 180 stays 180.
    a = Norm360(a);
    return a > 180.0 ? a - 360.0 : a;
}

tEquatorial EquatorialOf(double lon, double lat, double obliquity) {
    // swe_cotrans turns ecliptic into equatorial coordinates with a negative obliquity.
    double in[3] = {lon, lat, 1.0};
    double out[3] = {};
    swe_cotrans(in, out, -obliquity);
    return {Norm360(out[0]), out[1]};
}

tSpeculumPoint SpeculumPointOf(int code, double lon, double lat, const tEquatorial& eq, double ramc,
                               double geoLat) {
    tSpeculumPoint p;
    p.code = code;
    p.lon = lon;
    p.lat = lat;
    p.ra = eq.ra;
    p.decl = eq.decl;
    // k = tan(lat)·tan(decl). Example: latitude 50 and declination 20 give k ≈ 0.434, so ad ≈
    // 25.7, dsa ≈ 115.7 and nsa ≈ 64.3.
    const double k = std::tan(geoLat * kRad) * std::tan(eq.decl * kRad);
    p.circumpolar = std::abs(k) >= 1.0;
    p.ad = Asind(k);
    p.dsa = 90.0 + p.ad;
    p.nsa = 90.0 - p.ad;
    p.hourAngle = Norm180(ramc - eq.ra);
    // With dsa 115.7, an hour angle of 100 is above the horizon (md 100, sa 115.7). An hour angle
    // of -130 is below it, giving md 50 and sa 64.3.
    p.above = std::abs(p.hourAngle) < p.dsa;
    p.md = p.above ? std::abs(p.hourAngle) : 180.0 - std::abs(p.hourAngle);
    p.sa = p.above ? p.dsa : p.nsa;
    const double h = p.hourAngle * kRad;
    // When k is 0 (a point on the equator, or latitude 0), regioQ equals the hour angle.
    p.regioQ = std::atan2(std::sin(h), std::cos(h) + k) / kRad;
    // The pole is 0 on the meridian and reaches ±latitude where regioQ is ±90.
    p.pole = std::atan(std::tan(geoLat * kRad) * std::abs(std::sin(p.regioQ * kRad))) / kRad;
    return p;
}

// Returns the first matching point. The pointer refers into points, so it is invalidated whenever
// the vector grows.
const tSpeculumPoint* tSpeculum::Find(int code) const {
    for (const tSpeculumPoint& p : points)
        if (p.code == code)
            return &p;
    return nullptr;
}

tSpeculum ComputeSpeculum(double jdUt, double geoLat, double geoLon) {
    tSpeculum s;
    s.jdUt = jdUt;
    s.geoLat = geoLat;
    s.geoLon = geoLon;
    s.obliquity = TrueObliquity(jdUt);
    const tHouses houses = CalcHouses(jdUt, 0, geoLat, geoLon, 'P');
    // Every hour angle in the speculum is measured from this RAMC.
    s.ramc = houses.ascmc[2];
    const double asc = houses.ascmc[0];
    const double mc = houses.ascmc[1];

    auto addEcliptic = [&](int code, double lon, double lat) {
        s.points.push_back(SpeculumPointOf(code, lon, lat, EquatorialOf(lon, lat, s.obliquity), s.ramc, geoLat));
    };
    double sunLon = 0.0, moonLon = 0.0;
    bool sunValid = false, moonValid = false;
    for (int body : {code::Sun, code::Moon, code::Mercury, code::Venus, code::Mars, code::Jupiter, code::Saturn,
                     code::Uranus, code::Neptune, code::Pluto, code::TrueNode}) {
        txx ecl{}, equ{};
        // A body the ephemeris fails on is skipped. If the failing body is the Sun or the Moon,
        // the Part of Fortune is left out too.
        if (CalcBodyEclEqu(jdUt, body, kSpeedFlag, ecl, equ) < 0)
            continue;
        // Bodies keep the ephemeris's own equatorial place and latitude; derived points go through
        // addEcliptic with latitude 0.
        s.points.push_back(SpeculumPointOf(body, ecl[0], ecl[1], {equ[0], equ[1]}, s.ramc, geoLat));
        if (body == code::Sun) {
            sunLon = ecl[0];
            sunValid = true;
        } else if (body == code::Moon) {
            moonLon = ecl[0];
            moonValid = true;
        } else if (body == code::TrueNode) {
            addEcliptic(code::SouthNode, Norm360(ecl[0] + 180.0), 0.0);
        }
    }
    // Without a Sun point, night stays false.
    if (const tSpeculumPoint* sun = s.Find(code::Sun))
        s.night = !sun->above;
    if (sunValid && moonValid)
        addEcliptic(kPartOfFortune, LotOfFortune(asc, sunLon, moonLon, s.night), 0.0);
    addEcliptic(code::Ascendant, asc, 0.0);
    addEcliptic(code::Midheaven, mc, 0.0);
    addEcliptic(kDescendant, Norm360(asc + 180.0), 0.0);
    addEcliptic(code::IC, Norm360(mc + 180.0), 0.0);
    return s;
}

} // namespace ortolan::timing
