#pragma once

#include <array>
#include <vector>

namespace ortolan {

// Geographic latitudes at which the lines are sampled, north to south.
inline constexpr std::array<double, 10> kAcgLatitudes{66, 63, 50, 30, 10, -10, -30, -50, -63, -66};
// Index of latitude 10 in the table: it gives the centre of a cusp line.
inline constexpr int kAcgCentreRow = 4;

struct tGeoPoint {
    double lon = 0.0;  // degrees east
    double lat = 0.0;  // degrees north
};

// What the line is drawn for: a point of the ecliptic and the cusp it
// stands on, and the chart's sidereal time, obliquity and house system.
struct tAcgGeometry {
    double longitude = 0.0;     // ecliptic longitude of the body or midpoint
    double latitude = 0.0;      // its ecliptic latitude (0 for the ecliptic cusps)
    int cusp = 0;               // cusp index 0-11 (0 the Ascendant, 9 the Midheaven)
    double siderealTime = 0.0;  // Greenwich sidereal time, hours
    double obliquity = 0.0;     // degrees
    char houseLetter = 'P';
};

struct tAcgLine {
    std::vector<tGeoPoint> points;  // in the order of kAcgLatitudes; rows without a crossing are left out
    double centre = 0.0;            // longitude to centre the map on
};

// House position 1.0-12.99 of the point at geographic longitude lon and
// latitude lat; 0 where the house system gives none.
double AcgHousePositionAt(const tAcgGeometry& g, double lon, double lat);
// House number 1-12 of the point at geographic longitude lon and latitude
// lat, 0 where the house system gives no position.
int AcgHouseAt(const tAcgGeometry& g, double lon, double lat);

// Longitude (a multiple of 0.01) at which the point crosses from house
// cusp + 1 into house cusp at the given latitude, scanning from -180 east in
// half-degree steps and refining westward in hundredths; false when the
// point never crosses that cusp there.
bool AcgCrossing(const tAcgGeometry& g, double lat, double& lon);

// The whole line. The IC and MC lines are meridians: one crossing at the
// equator, repeated at every latitude of the table. The other cusps get one
// crossing per latitude. chartOne: the centre of a cusp line is its
// crossing at latitude 10 (else 0).
tAcgLine ComputeAcgLine(const tAcgGeometry& g, bool chartOne);

} // namespace ortolan
