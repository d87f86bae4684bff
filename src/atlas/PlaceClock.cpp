#include "PlaceClock.h"

#include "AtlasLookup.h"

#include "core/ZoneText.h"

#include <cstdlib>

namespace ortolan {

namespace {

int OffsetSeconds(int offset)  // hours * 100 + minutes
{
    const int sign = offset < 0 ? -1 : 1;
    const int magnitude = std::abs(offset);
    return sign * ((magnitude / 100) * 3600 + (magnitude % 100) * 60);
}

QDateTime FromLocalMoment(tLocalMoment t)
{
    const qint64 days = t / 86400;
    const int seconds = int(t - days * 86400);
    return QDateTime(QDate::fromJulianDay(days), QTime(0, 0).addSecs(seconds));
}

} // namespace

std::optional<tPlaceClock> PlaceClockAt(const QString& atlasDirs, const QString& zoneCode, const QDateTime& moment,
                                        bool german)
{
    const QDateTime utc = moment.toUTC();
    const tLocalMoment atUtc = LocalMoment(utc.date(), utc.time().hour(), utc.time().minute(), utc.time().second());
    try {
        // The zone file is read in local clock time: the offset found at the
        // UTC moment gives the local moment, which is evaluated once more so
        // that the hours around a change of summer time come out right. A
        // moment the clocks show twice counts as after the change.
        tZoneAnswer answer = EvaluateZoneCode(atlasDirs, zoneCode, atUtc, german);
        if (answer.offset == kLocalMeanTime)
            return std::nullopt;
        answer = EvaluateZoneCode(atlasDirs, zoneCode, atUtc + OffsetSeconds(answer.offset), german);
        if (answer.offset == kLocalMeanTime)
            return std::nullopt;
        const tLocalMoment local = atUtc + OffsetSeconds(answer.offset);
        return tPlaceClock{FromLocalMoment(local), answer};
    } catch (const tZoneFileError&) {
        return std::nullopt;
    }
}

int DstStateOf(const QString& dst)
{
    return dst == QLatin1String("0:30") ? 3 : dst.toInt();
}

} // namespace ortolan
