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

std::optional<tClockReading> PlaceClockAt(const QString& atlasDirs, const QString& zoneCode, const QDateTime& moment,
                                        bool german)
{
    const QDateTime utc = moment.toUTC();
    const tLocalMoment atUtc = LocalMoment(utc.date(), utc.time().hour(), utc.time().minute(), utc.time().second());
    try {
        // The zone file is read in local clock time: an offset fits when the
        // local moment it gives has that offset. The offset at the UTC moment
        // read as local time, or else the one found there, always fits; in
        // the hour the clocks show twice each fits with its own answer to the
        // question whether summer time still holds.
        const auto fitting = [&](int offset) -> std::optional<tZoneAnswer> {
            const tLocalMoment local = atUtc + OffsetSeconds(offset);
            for (const bool stillSaving : {true, false}) {
                const tZoneAnswer a = EvaluateZoneCode(atlasDirs, zoneCode, local, german,
                                                       [stillSaving](const QString&, const QString&) { return stillSaving; });
                if (a.offset == offset)
                    return a;
            }
            return std::nullopt;
        };
        const tZoneAnswer first = EvaluateZoneCode(atlasDirs, zoneCode, atUtc, german);
        if (first.offset == kLocalMeanTime)
            return std::nullopt;
        std::optional<tZoneAnswer> answer = fitting(first.offset);
        if (!answer) {
            const tZoneAnswer second =
                EvaluateZoneCode(atlasDirs, zoneCode, atUtc + OffsetSeconds(first.offset), german);
            if (second.offset == kLocalMeanTime)
                return std::nullopt;
            answer = fitting(second.offset);
            if (!answer)
                answer = second;
        }
        return tClockReading{FromLocalMoment(atUtc + OffsetSeconds(answer->offset)), *answer};
    } catch (const tZoneFileError&) {
        return std::nullopt;
    }
}

int DstStateOf(const QString& dst)
{
    return dst == QLatin1String("0:30") ? 3 : dst.toInt();
}

} // namespace ortolan
