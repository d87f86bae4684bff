/*
 * Turns an instant of Universal Time into a place's clock reading: ZoneAtInstant gives the zone
 * state, which is copied into a tZoneAnswer, and its offset is added to the instant's moment.
 * ZoneCodeOfPlace only reduces FindPlaceZone's result to its zone code.
 */
#include "ZoneReading.h"

#include "ChartZone.h"
#include "ZoneAtInstant.h"

#include "core/ZoneText.h"

#include <cmath>

namespace ortolan {


tLocalMoment MomentOfJulianDay(double jd) {
    // Adding 0.5 shifts the noon-based Julian day to midnight, so jd 2451544.5 gives 2451545 *
    // 86400, the same count LocalMoment gives for that date.
    return static_cast<tLocalMoment>(std::llround((jd + 0.5) * 86400.0));
}

tZoneReading EvaluateZoneAtInstant(const tZoneRuleFile& file, double jdUt, double lon, bool german) {
    const tInstantZone z = ZoneAtInstant(file, jdUt, german);
    tZoneReading r;
    r.answer.name = z.name;
    r.answer.dst = DstTextOf(z.savingMinutes);
    r.answer.offset = ZoneValueOf(z);
    r.answer.tzText = z.localMeanTime ? QStringLiteral("L") : FormatZoneTextPadded(r.answer.offset);
    // Local mean time is the longitude's share of a day, e.g. 15 degrees east gives 3600 seconds;
    // otherwise the zone's minutes become seconds.
    const qint64 offsetSeconds = z.localMeanTime ? std::llround(lon / 360.0 * 86400.0) : qint64(z.offsetMinutes) * 60;
    r.local = MomentOfJulianDay(jdUt) + offsetSeconds;
    return r;
}

std::optional<QString> ZoneCodeOfPlace(const QString& atlasDir, const QString& countryCode,
                                       const QString& placeText, double lon, double lat) {
    const std::optional<tPlaceZoneFile> z = FindPlaceZone(atlasDir, countryCode, placeText, lon, lat);
    if (!z)
        return std::nullopt;
    return z->zoneCode;
}

} // namespace ortolan
