#include "InstantZone.h"

#include "PlaceRecord.h"

#include "core/ZoneText.h"

#include <algorithm>
#include <cmath>

namespace ortolan {

namespace {

qint64 OffsetSeconds(int zoneValue) {
    const int a = std::abs(zoneValue);
    const qint64 s = qint64(a / 100) * 3600 + qint64(a % 100) * 60;
    return zoneValue < 0 ? -s : s;
}

} // namespace

tLocalMoment MomentOfJulianDay(double jd) {
    return static_cast<tLocalMoment>(std::llround((jd + 0.5) * 86400.0));
}

tInstantZone EvaluateZoneAtInstant(const tZoneRuleFile& file, double jdUt, double lon, bool german) {
    const tLocalMoment ut = MomentOfJulianDay(jdUt);
    const auto localOf = [&](const tZoneAnswer& a) {
        return a.offset == kLocalMeanTime ? ut + std::llround(lon / 360.0 * 86400.0) : ut + OffsetSeconds(a.offset);
    };
    // Start from the zone at the UT clock, then follow the offset found until
    // the clock time and its offset agree (twice at most away from a change).
    tInstantZone z;
    z.answer = EvaluateZone(file, ut, german);
    for (int i = 0; i < 4; ++i) {
        const tLocalMoment local = localOf(z.answer);
        for (const bool saving : {false, true}) {
            tZoneAnswer a = EvaluateZone(file, local, german, [saving](const QString&, const QString&) { return saving; });
            if (localOf(a) == local) {
                z.answer = a;
                z.local = local;
                return z;
            }
            if (!saving)
                z.answer = a;
        }
    }
    // A clock time skipped by a change: keep the offset the rules give after it.
    z.local = localOf(z.answer);
    return z;
}

std::optional<QString> ZoneCodeOfPlace(const QString& atlasDir, const QString& countryCode,
                                       const QString& placeText, double lon, double lat) {
    if (countryCode.isEmpty() || placeText.trimmed().isEmpty())
        return std::nullopt;
    // The United States' places carry their state: "Springfield (IL)".
    QString name = placeText.trimmed();
    const qsizetype open = name.lastIndexOf(QLatin1String(" ("));
    if (open > 0 && name.endsWith(QLatin1Char(')')))
        name = name.left(open);
    QList<tPlaceRecord> places;
    QString error;
    if (!FindPlaces(atlasDir, countryCode, name, places, error))
        return std::nullopt;
    // Coordinates are written to the minute: a place within 0.02 degrees is it.
    const tPlaceRecord* best = nullptr;
    double bestDistance = 0.02;
    for (const tPlaceRecord& p : places) {
        if (!p.valid)
            continue;
        const double d = std::max(std::abs(p.lon - lon), std::abs(p.lat - lat));
        if (d <= bestDistance && (SelectedPlaceText(p, countryCode) == placeText.trimmed() || p.name == name)) {
            best = &p;
            bestDistance = d;
        }
    }
    if (!best)
        return std::nullopt;
    return ZoneCodeOf(*best, countryCode);
}

} // namespace ortolan
