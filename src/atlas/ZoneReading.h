#pragma once

#include "AtlasLookup.h"
#include "ZoneEvaluation.h"

#include <optional>

namespace ortolan {

// The clock of a place at an instant of Universal Time.
struct tZoneReading {
    tZoneAnswer answer;        // offset (hours * 100 + minutes, kLocalMeanTime), DST state, zone name
    tLocalMoment local = 0;    // the place's clock time then
};

// The local clock moment of a Julian day (UT or local alike), to the second.
tLocalMoment MomentOfJulianDay(double jd);

// The zone at the instant jdUt (ZoneAtInstant) as the atlas dialog answers:
// zone value, daylight-saving text and name, and the place's clock time
// then. In the repeated hour at the end of daylight saving that is the
// saving offset for the first pass and the standard one for the second, so
// no question is needed. Local mean time (before the zone's first period)
// uses the longitude (degrees east).
tZoneReading EvaluateZoneAtInstant(const tZoneRuleFile& file, double jdUt, double lon, bool german);

// The zone code of a chart's place by the one rule of FindPlaceZone
// (ChartZone.h). Nothing when the country is not installed or no such place
// is found.
std::optional<QString> ZoneCodeOfPlace(const QString& atlasDir, const QString& countryCode,
                                       const QString& placeText, double lon, double lat);

} // namespace ortolan
