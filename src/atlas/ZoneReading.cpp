#include "ZoneReading.h"

#include "PlaceRecord.h"

#include "core/ZoneText.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

tZoneReading EvaluateZoneAtInstant(const tZoneRuleFile& file, double jdUt, double lon, bool german) {
    const tLocalMoment ut = MomentOfJulianDay(jdUt);
    const qint64 lmtSeconds = std::llround(lon / 360.0 * 86400.0);
    const auto offsetOf = [&](const tZoneAnswer& a) {
        return a.offset == kLocalMeanTime ? lmtSeconds : OffsetSeconds(a.offset);
    };
    // The offsets the zone has around the instant (a change lies at most a
    // day away from the UT clock read as local time).
    std::vector<qint64> offsets;
    tZoneAnswer first;
    for (const qint64 shift : {qint64(0), -86400LL, 86400LL}) {
        const tZoneAnswer a = EvaluateZone(file, ut + shift, german);
        if (shift == 0)
            first = a;
        if (std::find(offsets.begin(), offsets.end(), offsetOf(a)) == offsets.end())
            offsets.push_back(offsetOf(a));
    }
    // An offset holds when the clock time it makes evaluates to it again. In
    // the repeated hour after a change back, exactly one does once the
    // question is answered both ways; in the skipped hour after a change
    // forward the later offset seems to hold too, but the instant still
    // belongs to the earlier, smaller one.
    std::optional<tZoneReading> best;
    for (const qint64 o : offsets) {
        const tLocalMoment local = ut + o;
        for (const bool saving : {false, true}) {
            const tZoneAnswer a =
                EvaluateZone(file, local, german, [saving](const QString&, const QString&) { return saving; });
            if (offsetOf(a) != o)
                continue;
            if (!best || o < best->local - ut)
                best = tZoneReading{a, local};
            break;
        }
    }
    if (best)
        return *best;
    return tZoneReading{first, ut + offsetOf(first)};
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
