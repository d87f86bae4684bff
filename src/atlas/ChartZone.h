#pragma once

#include "ZoneRuleFile.h"

#include "core/ChartClock.h"

#include <QString>

#include <optional>

namespace ortolan {

// The atlas zone of a chart's place.
struct tPlaceZoneFile {
    QString zoneCode;   // names the rule file
    QString placeName;  // the place as the atlas names it
    tZoneRuleFile file;
};

// The one rule that makes an atlas place a chart's place, for every road
// (lists, returns, the graphic ephemeris, the command line): the place named
// `placeText` in the country's database, a region in brackets ("New York
// (NY)") being no part of the name and letter case not counting, the one
// nearest to the chart's coordinates and no farther than half a degree.
// Coordinates written to the minute or taken from another atlas still find
// it; a namesake elsewhere in the country does not. Nothing when the country
// or the place is unknown, or its zone file cannot be read.
std::optional<tPlaceZoneFile> FindPlaceZone(const QString& atlasDir, const QString& countryCode,
                                            const QString& placeText, double lon, double lat);

// The rule file of a zone code the atlas gave (a place chosen in the atlas
// dialog, the default place); nothing for an unsafe code or a file that
// cannot be read.
std::optional<tPlaceZoneFile> ReadPlaceZone(const QString& atlasDir, const QString& zoneCode);

// True when the atlas zone gives the chart's own offset at the chart's
// instant (zone value hours * 100 + minutes, kLocalMeanTime for local mean
// time): only then is the chart's time the clock time of the place.
bool ZoneAgreesWithChart(const tZoneRuleFile& file, double jdUt, int zoneValue);

// The clock of a chart's place for list times: the place's atlas zone when
// it agrees with the chart's own zone at the chart's instant, else nothing.
std::optional<tPlaceClock> ChartPlaceClock(const QString& atlasDir, const QString& countryCode,
                                           const QString& placeText, double lon, double lat, double jdUt,
                                           int zoneValue, bool german);
// The same for a place already found.
std::optional<tPlaceClock> ChartPlaceClock(const tPlaceZoneFile& zone, double jdUt, int zoneValue, bool german);

// The clock of an atlas zone at any instant (ZoneAtInstant); nothing
// without a zone.
tChartClock ClockOfZone(const std::optional<tPlaceZoneFile>& zone, bool german);

// A chart's clock: its place's clock where there is one, else its fixed
// zone (hours, 99 local mean time at the longitude `lon`, degrees east).
tChartClock ChartClockOf(const std::optional<tPlaceClock>& place, double zoneHours, double lon);

} // namespace ortolan
