/*
 * Turns one birth record into a chart's instant, place and canonical texts, or into the language
 * key of why it cannot. The date is parsed first, then either the typed zone and coordinates, or
 * an atlas place and its zone file evaluated at the record's local moment. The date, time and zone
 * texts are written last from the resulting instant, so they show what was computed.
 */
#include "BirthChart.h"

#include "atlas/AtlasLookup.h"
#include "atlas/ZoneRuleFile.h"
#include "core/CanonicalDate.h"
#include "core/CoordFileText.h"
#include "core/TimeText.h"
#include "core/ZoneText.h"

namespace ortolan {

namespace {

tTextContext Canonical() {
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    return ctx;
}

tBirthChart Refused(const char* key) {
    tBirthChart c;
    c.errorKey = QString::fromLatin1(key);
    return c;
}

} // namespace

QString SkippedHourNote(const QString& date, const QString& time, const QString& place) {
    return QStringLiteral("%1 %2 at %3: %4")
        .arg(date, time, place,
             QStringLiteral("the time lies in the skipped hour at the start of daylight saving (the clocks "
                            "were put forward across it): read as daylight saving time, as after the change"));
}

tBirthChart ResolveBirthRecord(const tBirthRecord& record, const QString& atlasDir) {
    // A record the reader already rejected keeps its own key.
    if (!record.errorKey.isEmpty()) {
        tBirthChart c;
        c.errorKey = record.errorKey;
        return c;
    }
    const tTextContext ctx = Canonical();
    const std::optional<tDateParts> d = ParseCanonicalDate(record.date);
    if (!d)
        return Refused("RecBadDate");
    tTimeParts t;
    if (!record.time.isEmpty() && !ParseTimeText(ctx, record.time, t))
        return Refused("RecBadTime");
    // An empty time yields default time parts and marks the time unknown for InstantFromParts.
    if (record.time.isEmpty())
        t = tTimeParts{};
    const bool timeUnknown = record.time.isEmpty();

    tBirthChart c;
    c.input.person = record.name;
    // Any of zone, longitude or latitude, or no place at all, means typed data; zone and both
    // coordinates are then each parsed, and a failure refuses the record.
    const bool typed = !record.zone.isEmpty() || !record.lon.isEmpty() || !record.lat.isEmpty() || record.place.isEmpty();
    if (typed) {
        const std::optional<int> zone = ParseCanonicalZone(record.zone);
        if (!zone)
            return Refused("RecBadZone");
        const tCoordParts lon = ParseCoordFileText(record.lon, true);
        if (lon.kind == ckInvalid)
            return Refused("RecBadLon");
        const tCoordParts lat = ParseCoordFileText(record.lat, false);
        if (lat.kind == ckInvalid)
            return Refused("RecBadLat");
        c.place = {SignedDegrees(lon), SignedDegrees(lat)};
        c.instant = InstantFromParts(*d, t, timeUnknown, *zone, c.place.lon);
        c.zoneSource = *zone == kLocalMeanTime ? QStringLiteral("local mean time") : QStringLiteral("typed");
        c.input.lon = FormatCoordText(ctx, lon, kDegreeSign);
        c.input.lat = FormatCoordText(ctx, lat, kDegreeSign);
    } else {
        QList<tPlaceRecord> places;
        QString error;
        // A country is required, and only the first place found is used.
        if (record.country.isEmpty() || !FindPlaces(atlasDir, record.country, record.place, places, error) ||
            places.isEmpty() || !places.first().valid)
            return Refused("RecUnknownPlace");
        const tPlaceRecord& place = places.first();
        const QString code = ZoneCodeOf(place, record.country);
        tZoneAnswer a;
        try {
            // Every question the evaluation asks is answered with false; askedKeys then shows one
            // was asked, and the record is refused as a repeated hour.
            a = EvaluateZoneCode(atlasDir, code, ZoneMomentFromParts(*d, t), false,
                                 [](const QString&, const QString&) { return false; });
        } catch (const tZoneFileError&) {
            return Refused("RecUnknownPlace");
        }
        if (!a.askedKeys.isEmpty())
            return Refused("RecRepeatedHour");
        c.place = {place.lon, place.lat};
        c.instant = InstantFromParts(*d, t, timeUnknown, ParseZoneText(a.tzText), c.place.lon);
        c.zoneSource = c.instant.iTZ == kLocalMeanTime ? QStringLiteral("local mean time") : QStringLiteral("atlas");
        c.zoneCode = code;
        // A time in the skipped hour is kept, with a note for the chart.
        if (!a.skippedKey.isEmpty())
            c.zoneNote = SkippedHourNote(record.date, record.time, place.name);
        c.input.place = place.name;
        c.input.country = record.country.toUpper();
        c.input.tzname = a.name;
        // The text 0:30 gives state 3; any other text is read as a whole number.
        c.input.dstState = a.dst == QLatin1String("0:30") ? 3 : a.dst.toInt();
        c.input.lon = FormatCoordValue(ctx, c.place.lon, true, kDegreeSign, false);
        c.input.lat = FormatCoordValue(ctx, c.place.lat, false, kDegreeSign, false);
    }
    const tInstant& i = c.instant;
    // The date text is built from the instant's fields, the Julian flag set when gregflag is 0.
    c.input.date = FormatDateText(ctx, {i.iyear, i.imonth, i.iday, false, i.gregflag == 0}, false, false);
    // An unknown time leaves the time text empty rather than writing 12:00.
    c.input.time = timeUnknown ? QString() : FormatTimeText(ctx, {i.ihour, i.imin, i.isec});
    c.input.tz = FormatZoneText(i.iTZ);
    return c;
}

} // namespace ortolan
