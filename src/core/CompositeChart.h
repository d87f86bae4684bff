#pragma once

#include "Ephemeris.h"
#include "Planet.h"

namespace ortolan {

// The composite of two charts: the short-arc midpoint of every pair of
// entries (19 bodies, cusps 1-12). A cusp whose midpoint lands on the far
// side of the previous composite cusp is turned by 180°, so the houses keep
// their order around the wheel. Both lists must hold 31 sorted entries.
struct tCompositeChart {
    tChartList planets;  // OrderNo = list position; MCPos on the MC entry
    thouses cusps{};     // index 1-12
};
tCompositeChart ComputeComposite(const tChartList& one, const tChartList& two);

// Cusps 1-12 of a composite list (positions 19-30), as a locked composite
// keeps them.
thouses CompositeCusps(const tChartList& composite);

// The combination chart: the midpoint of two charts in time and place.
struct tCombination {
    double jdUt = 0.0;
    double lon = 0.0;  // degrees east, in (-180, 180]
    double lat = 0.0;  // degrees north
};
// Longitudes are east positive in [-180, 180]; two places on either side of
// the date line meet on the short way across it (170° E and 170° W give 180°).
tCombination CombinationMoment(double jd1, double lon1, double lat1, double jd2, double lon2, double lat2);

} // namespace ortolan
