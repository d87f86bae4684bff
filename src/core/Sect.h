#pragma once

namespace ortolan {

// The sect of a chart, stated once: a day chart has the Sun above the
// horizon, which on the ecliptic means its longitude lies on the arc from
// the Descendant forward to the Ascendant (houses 7-12). Longitudes in
// degrees, in the same zodiac. The Sun exactly on the Ascendant counts as
// night (rising), on the Descendant as day (setting).
bool IsDayChart(double sunLongitude, double ascendant);

} // namespace ortolan
