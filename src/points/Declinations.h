#pragma once

#include "core/Planet.h"

#include <vector>

namespace ortolan {

// A point of a chart with its declination (degrees, north positive).
struct tDeclPoint {
    int code = 0;      // body code, 101 AC, 110 MC
    double decl = 0.0;
};

// Declination of a point of the ecliptic (latitude 0) for the obliquity,
// degrees: the form of the Ascendant and Midheaven.
double EclipticDeclination(double longitude, double obliquity);

// The valid bodies of a chart list (19 bodies, then cusps 1-12) with their
// declinations, then the Ascendant and Midheaven when withAngles.
std::vector<tDeclPoint> ChartDeclinations(const tChartList& chart, double obliquity, bool withAngles);

// Parallel (equal declinations) and contra-parallel (equal and opposite).
enum class tParallelKind { Parallel, Contraparallel };
struct tParallel {
    int a = 0, b = 0;  // codes, a before b in the points' order
    tParallelKind kind = tParallelKind::Parallel;
    double orb = 0.0;  // |decl(a) -+ decl(b)|, degrees
};
// Every pair of points within orb degrees, in the points' order.
std::vector<tParallel> FindParallels(const std::vector<tDeclPoint>& points, double orb);

// Antiscion: the reflection over the Cancer-Capricorn axis (180 - lon);
// contra-antiscion: over the Aries-Libra axis (360 - lon). Degrees [0, 360).
double Antiscion(double longitude);
double ContraAntiscion(double longitude);

// A point of the chart standing on another's antiscion (or contra-antiscion).
struct tAntisciaContact {
    int a = 0;          // the point reflected
    int b = 0;          // the point on its reflection
    bool contra = false;
    double orb = 0.0;   // degrees
};
// The points of a chart: valid bodies, then AC and MC when withAngles.
struct tLonPoint {
    int code = 0;
    double lon = 0.0;
};
std::vector<tLonPoint> ChartLongitudes(const tChartList& chart, bool withAngles);
// Each unordered pair once (a before b in the points' order; the relation is
// symmetric), within orb degrees.
std::vector<tAntisciaContact> FindAntisciaContacts(const std::vector<tLonPoint>& points, double orb);

} // namespace ortolan
