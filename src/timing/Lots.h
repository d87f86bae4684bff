#pragma once

namespace ortolan::timing {

// The lots of Fortune and Spirit (ecliptic longitudes, degrees [0, 360)):
// Fortune is Ascendant + Moon - Sun by day and + Sun - Moon by night,
// Spirit the reverse.
double LotOfFortune(double asc, double sun, double moon, bool night);
double LotOfSpirit(double asc, double sun, double moon, bool night);

} // namespace ortolan::timing
