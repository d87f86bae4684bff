#pragma once

#include <vector>

namespace ortolan::timing {

// Point codes of the speculum beside the body codes of core: the angles are
// the cusp codes 101 (Ascendant), 104 (IC), 107 (Descendant), 110 (MC).
inline constexpr int kPartOfFortune = 170;
inline constexpr int kDescendant = 107;

// Right ascension and declination (degrees) of an ecliptic point.
struct tEquatorial {
    double ra = 0.0;    // [0, 360)
    double decl = 0.0;  // [-90, 90]
};
tEquatorial EquatorialOf(double lon, double lat, double obliquity);

// One line of the speculum: everything a primary direction of the point
// reads, in degrees. The hour angle counts westward from the upper meridian.
struct tSpeculumPoint {
    int code = 0;
    double lon = 0.0, lat = 0.0;  // ecliptic, tropical
    double ra = 0.0, decl = 0.0;
    double ad = 0.0;         // ascensional difference: asin(tan(geographic lat) tan(decl))
    double dsa = 0.0;        // diurnal semi-arc, 90 + ad
    double nsa = 0.0;        // nocturnal semi-arc, 90 - ad
    double hourAngle = 0.0;  // RAMC - RA, in (-180, 180]
    double md = 0.0;         // distance from the nearer meridian of its half (upper above, lower below), >= 0
    bool above = false;      // above the horizon
    double sa = 0.0;         // the semi-arc of its half: dsa above, nsa below
    double regioQ = 0.0;     // equator distance of its Regiomontanus position circle from the upper meridian, westward
    double pole = 0.0;       // elevation of the pole over that circle, signed like the geographic latitude, |pole| <= |lat|
    bool circumpolar = false;  // never rises or sets: no semi-arc, no direction
};

// The speculum of a point given by its equatorial position.
tSpeculumPoint SpeculumPointOf(int code, double lon, double lat, const tEquatorial& eq, double ramc,
                               double geoLat);

struct tSpeculum {
    double jdUt = 0.0;
    double geoLat = 0.0, geoLon = 0.0;  // degrees north and east
    double ramc = 0.0, obliquity = 0.0;
    bool night = false;  // the Sun below the horizon
    // The ten bodies, the true node, the south node, the Part of Fortune,
    // then Ascendant, MC, Descendant, IC. A body the ephemeris cannot give is left out.
    std::vector<tSpeculumPoint> points;
    const tSpeculumPoint* Find(int code) const;
};

// The speculum of a birth moment (Julian day UT) and place; uses the
// ephemeris of the calling thread. The Part of Fortune follows day and
// night: Ascendant + Moon - Sun by day, + Sun - Moon by night.
tSpeculum ComputeSpeculum(double jdUt, double geoLat, double geoLon);

// Reduces an angle to [0, 360) and to (-180, 180].
double Norm360(double a);
double Norm180(double a);

} // namespace ortolan::timing
