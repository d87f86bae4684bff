#pragma once

#include "CoordText.h"

namespace ortolan {

// Reads the compact chart-file form of a coordinate: degrees, a direction
// letter ("n"/"s" for latitudes, "e"/"w" for longitudes, either case),
// two-digit minutes and optional seconds behind ":" or ".": "13e24",
// "52N31:05". Degrees above 180 (longitude) or 90 (latitude), minutes or
// seconds of 60 and more, and any other form give ckInvalid.
tCoordParts ParseCoordFileText(const QString& text, bool isLongitude);

// Signed degrees (east and north positive) of parts read by either reader.
double SignedDegrees(const tCoordParts& parts);

} // namespace ortolan
