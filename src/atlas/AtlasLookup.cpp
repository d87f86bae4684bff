/*
 * Looks up the places and zones of an installed country: region names from a size-bounded regions
 * file, place records from the country's places database, and zone rules from a zone file whose
 * code is checked before it becomes part of a path. Every file is found through AtlasFilePath, so
 * the first folder that holds it wins.
 */
#include "AtlasLookup.h"

#include "AtlasFolders.h"
#include "AtlasLimits.h"
#include "PlacesDatabase.h"

#include "core/BoundedRead.h"

#include <QDir>

namespace ortolan {

QStringList ReadRegions(const QString& atlasDir, const QString& countryCode, bool& noRegions)
{
    // Read at every search: a file that is no regular file or too large
    // counts as missing, never as a hang or a search of seconds.
    const auto bytes = ReadRegularFile(AtlasFilePath(atlasDir, RegionsFileName(countryCode)), kMaxRegionsFileBytes);
    QStringList lines;
    if (bytes) {
        lines = QString::fromUtf8(*bytes).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
        // A file ending in a newline splits into a trailing empty piece; dropping it keeps region
        // n at index n-1.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
    }
    noRegions = lines.isEmpty();
    return lines;
}

QString RegionText(const tPlaceRecord& record, const QString& countryCode, const QStringList& regions,
                   bool noRegions)
{
    const QString region = RegionPart(record.regionField);
    // For US records the first two characters of the region part are returned as they are, and the
    // regions file is not consulted.
    if (countryCode.compare(QLatin1String("US"), Qt::CaseInsensitive) == 0)
        return region.left(2);
    bool ok = false;
    const int n = region.toInt(&ok);
    // Region numbers are 1-based indexes into the regions file: with three lines, "2" gives
    // regions.at(1), while "0", "4" or a non-number give empty text.
    if (noRegions || !ok || n < 1 || n > regions.size())
        return {};
    return regions.at(n - 1);
}

bool FindPlaces(const QString& atlasDir, const QString& countryCode, const QString& name,
                QList<tPlaceRecord>& places, QString& error)
{
    places.clear();
    tPlacesDatabase db;
    if (!db.Open(AtlasFilePath(atlasDir, PlacesFileName(countryCode)))) {
        error = QStringLiteral("no places database for country %1 in %2").arg(countryCode.toUpper(), atlasDir);
        return false;
    }
    for (const QString& fullname : db.Search(name))
        places.append(ParsePlaceRecord(fullname));
    return true;
}

bool IsSafeZoneCode(const QString& zoneCode)
{
    if (zoneCode.isEmpty())
        return false;
    for (QChar c : zoneCode)
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')))
            return false;
    return true;
}

tZoneAnswer EvaluateZoneCode(const QString& atlasDir, const QString& zoneCode, tLocalMoment t,
                             bool german, const tOverlapQuestion& ask)
{
    // The code comes from a database record: it must not reach outside the folder.
    if (!IsSafeZoneCode(zoneCode))
        throw tZoneFileError("bad zone code");
    const tZoneRuleFile file = ReadZoneRuleFile(AtlasFilePath(atlasDir, ZoneFileName(zoneCode)));
    return EvaluateZone(file, t, german, ask);
}

} // namespace ortolan
