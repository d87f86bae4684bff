#pragma once

#include "ZoneRuleFile.h"

#include "core/InstantZone.h"

#include <QString>

#include <optional>

namespace ortolan {

// The atlas zone of a chart's place.
struct tPlaceZoneFile {
    QString zoneCode;   // names the rule file
    QString placeName;  // the place as the atlas names it
    tZoneRuleFile file;
};

// The place named `placeText` ("München", "New York (NY)") in the country's
// database, the one nearest to the chart's coordinates; nothing when the
// country or the place is unknown, no place of that name lies within half a
// degree, or its zone file cannot be read.
std::optional<tPlaceZoneFile> FindPlaceZone(const QString& atlasDir, const QString& countryCode,
                                            const QString& placeText, double lon, double lat);

// True when the atlas zone gives the chart's own offset at the chart's
// instant (zone value hours * 100 + minutes, kLocalMeanTime for local mean
// time): only then is the chart's time the clock time of the place.
bool ZoneAgreesWithChart(const tZoneRuleFile& file, double jdUt, int zoneValue);

// The clock of a chart's place for list times: the place's atlas zone when
// it agrees with the chart's own zone at the chart's instant, else nothing.
std::optional<tPlaceClock> ChartPlaceClock(const QString& atlasDir, const QString& countryCode,
                                           const QString& placeText, double lon, double lat, double jdUt,
                                           int zoneValue, bool german);

} // namespace ortolan
