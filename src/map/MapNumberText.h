#pragma once

#include "AcgLines.h"

#include <QString>

#include <vector>

namespace ortolan {

// A number as the map page reads it: rounded to five significant digits,
// then written with three decimals and "." whatever the locale.
QString MapNumberText(double value);

// The line points as the page's script expects them, one per line, each
// but the last followed by ",".
QString MapPolyText(const std::vector<tGeoPoint>& points);

} // namespace ortolan
