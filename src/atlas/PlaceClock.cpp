/*
 * Turns an instant into the wall-clock reading of an atlas zone. The zone's rule file is read by
 * its code, the instant is handed to ZoneAtInstant as a Julian day UT, and the offset found is
 * added to the UTC clock time. Offset, saving text and name are packed into a zone answer beside
 * that reading.
 */
#include "PlaceClock.h"

#include "AtlasLookup.h"
#include "ChartZone.h"
#include "ZoneAtInstant.h"

#include "core/ZoneText.h"


namespace ortolan {

namespace {

QDateTime FromLocalMoment(tLocalMoment t)
{
    // t counts seconds from the start of Julian day number 0, so for a non-negative t the quotient
    // is the Julian day number and the rest is the second of that day.
    const qint64 days = t / 86400;
    const int seconds = int(t - days * 86400);
    return QDateTime(QDate::fromJulianDay(days), QTime(0, 0).addSecs(seconds));
}

} // namespace

std::optional<tClockReading> PlaceClockAt(const QString& atlasDirs, const QString& zoneCode, const QDateTime& moment,
                                        bool german)
{
    const std::optional<tPlaceZoneFile> zone = ReadPlaceZone(atlasDirs, zoneCode);
    if (!zone)
        return std::nullopt;
    const QDateTime utc = moment.toUTC();
    const tLocalMoment atUtc = LocalMoment(utc.date(), utc.time().hour(), utc.time().minute(), utc.time().second());
    constexpr double kUnixEpochJd = 2440587.5;
    // 2440587.5 is the Julian day of 1970-01-01 0:00 UT; 86400 seconds after the epoch gives
    // 2440588.5.
    const tInstantZone z = ZoneAtInstant(zone->file, kUnixEpochJd + double(utc.toSecsSinceEpoch()) / 86400.0, german);
    if (z.localMeanTime)
        return std::nullopt;
    tZoneAnswer a;
    a.offset = ZoneValueOf(z);
    a.dst = DstTextOf(z.savingMinutes);
    a.tzText = FormatZoneTextPadded(a.offset);
    a.name = z.name;
    // The offset is applied in whole minutes to the UTC moment: 12:00 UTC with offsetMinutes 120
    // reads 14:00.
    return tClockReading{FromLocalMoment(atUtc + tLocalMoment(z.offsetMinutes) * 60), a};
}

int DstStateOf(const QString& dst)
{
    // "0:30" is no integer for toInt, so it gets its own state 3.
    return dst == QLatin1String("0:30") ? 3 : dst.toInt();
}

} // namespace ortolan
