/*
 * Decides which atlas zone file belongs to a chart's place and turns it into clocks. FindPlaceZone
 * strips a bracketed region, searches the country's places database, keeps exact name matches no
 * more than half a degree away and reads the nearest one's zone file. ChartPlaceClock accepts that
 * zone only when its offset at the chart's instant equals the chart's zone value, and ChartClockOf
 * falls back to the fixed zone when there is no place clock.
 */
#include "ChartZone.h"

#include "AtlasFolders.h"
#include "AtlasLookup.h"
#include "PlacesDatabase.h"
#include "ZoneAtInstant.h"

#include "core/ZoneText.h"

#include <QDir>

#include <cmath>

namespace ortolan {

std::optional<tPlaceZoneFile> FindPlaceZone(const QString& atlasDir, const QString& countryCode,
                                            const QString& placeText, double lon, double lat)
{
    QString name = placeText.trimmed();
    // "New York (NY)": the region added on selection is no part of the name.
    if (name.endsWith(QLatin1Char(')'))) {
        const qsizetype open = name.lastIndexOf(QStringLiteral(" ("));
        // Only the last " (" is cut, so "A (B) (NY)" becomes "A (B)".
        if (open > 0)
            name = name.left(open);
    }
    if (name.isEmpty() || countryCode.trimmed().isEmpty() || atlasDir.isEmpty())
        return std::nullopt;
    QList<tPlaceRecord> places;
    QString error;
    if (!FindPlaces(atlasDir, countryCode.trimmed(), name, places, error))
        return std::nullopt;
    const tPlaceRecord* best = nullptr;
    double bestDistance = 0.5;
    for (const tPlaceRecord& r : places) {
        if (!r.valid || r.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Distance in degrees, with the longitude difference scaled by cos(lat): at latitude 60
        // one degree of longitude counts as half a degree.
        const double d = std::hypot((r.lon - lon) * std::cos(lat * M_PI / 180.0), r.lat - lat);
        // Starting at 0.5 with <= admits a place exactly half a degree away; of two equally near
        // records the later one wins.
        if (d <= bestDistance) {
            bestDistance = d;
            best = &r;
        }
    }
    if (!best)
        return std::nullopt;
    std::optional<tPlaceZoneFile> z = ReadPlaceZone(atlasDir, ZoneCodeOf(*best, countryCode.trimmed()));
    if (z)
        z->placeName = best->name;
    return z;
}

std::optional<tPlaceZoneFile> ReadPlaceZone(const QString& atlasDir, const QString& zoneCode)
{
    // Zone codes come from database records: only plain names reach the file system.
    if (zoneCode.isEmpty() || !IsSafeZoneCode(zoneCode))
        return std::nullopt;
    tPlaceZoneFile z;
    z.zoneCode = zoneCode;
    try {
        z.file = ReadZoneRuleFile(AtlasFilePath(atlasDir, ZoneFileName(zoneCode)));
    } catch (const tZoneFileError&) {
        return std::nullopt;
    }
    return z;
}

bool ZoneAgreesWithChart(const tZoneRuleFile& file, double jdUt, int zoneValue)
{
    const tInstantZone z = ZoneAtInstant(file, jdUt);
    // When either side is local mean time, they agree only when both are.
    if (z.localMeanTime || zoneValue == kLocalMeanTime)
        return z.localMeanTime && zoneValue == kLocalMeanTime;
    // zoneValue packs hours*100+minutes: 530 gives 5*60+30 = 330 minutes, and -530 gives -300-30 =
    // -330, because C++ division and remainder truncate toward zero.
    return z.offsetMinutes == (zoneValue / 100) * 60 + zoneValue % 100;
}

std::optional<tPlaceClock> ChartPlaceClock(const QString& atlasDir, const QString& countryCode,
                                           const QString& placeText, double lon, double lat, double jdUt,
                                           int zoneValue, bool german)
{
    const std::optional<tPlaceZoneFile> z = FindPlaceZone(atlasDir, countryCode, placeText, lon, lat);
    if (!z)
        return std::nullopt;
    return ChartPlaceClock(*z, jdUt, zoneValue, german);
}

std::optional<tPlaceClock> ChartPlaceClock(const tPlaceZoneFile& z, double jdUt, int zoneValue, bool german)
{
    if (!ZoneAgreesWithChart(z.file, jdUt, zoneValue))
        return std::nullopt;
    tPlaceClock clock;
    clock.place = z.placeName;
    clock.zoneNames = ZoneNamesText(z.file, jdUt, german);
    // The rule file is captured by value, so the clock stays usable after z is gone.
    clock.zoneAt = [file = z.file, german](double jd) { return ZoneAtInstant(file, jd, german); };
    return clock;
}

tChartClock ClockOfZone(const std::optional<tPlaceZoneFile>& zone, bool german)
{
    tChartClock c;
    if (zone)
        c.zoneAt = [file = zone->file, german](double jd) { return ZoneAtInstant(file, jd, german); };
    return c;
}

tChartClock ChartClockOf(const std::optional<tPlaceClock>& place, double zoneHours, double lon)
{
    tChartClock c;
    if (place)
        c.zoneAt = place->zoneAt;
    c.zoneHours = zoneHours;
    c.lon = lon;
    return c;
}

} // namespace ortolan
