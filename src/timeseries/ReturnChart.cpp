/*
 * Turns a found return into the input of an event chart. It takes the place's clock at the
 * return's instant, builds the chart's name from language texts, and converts UT to the clock's
 * local day. Date, time and zone are then formatted as input panels show them. The body-name
 * callback that ReturnTextsOf stores holds a reference to the language data, so ReturnChartName
 * and ReturnChartInput need that data still alive.
 */
#include "ReturnChart.h"

#include "core/DateText.h"
#include "core/Lang.h"
#include "core/TimeText.h"
#include "core/ZoneText.h"

#include <cmath>

namespace ortolan {

tReturnClock ReturnClockOn(const tChartClock& clock, int fixedZone, double jdUt) {
    tReturnClock c;
    c.zoneValue = fixedZone;
    // Without a zone rule for the place, the fixed zone stands in, and the saving state, zone name
    // and atlas flag keep their defaults.
    if (!clock.zoneAt)
        return c;
    const tInstantZone z = clock.zoneAt(jdUt);
    c.zoneValue = ZoneValueOf(z);
    c.dstState = DstStateOfSaving(z.savingMinutes);
    c.zoneName = z.name;
    c.fromAtlas = true;
    return c;
}

namespace {

constexpr double kFirstGregorianJd = 2299160.5;  // 15 October 1582

QString KindText(const tReturnTexts& t, int body, double offset) {
    // The offset is rounded to quarters of a circle: 270 gives 3, and 360 gives 4 % 4 = 0, which
    // is read as a full return.
    const int quarter = int(std::lround(offset / 90.0)) % 4;
    const bool sun = body == code::Sun, moon = body == code::Moon;
    if ((sun || moon) && quarter == 2)
        return sun ? t.halfSolar : t.halfLunar;
    if ((sun || moon) && quarter != 0)
        return (sun ? t.quarterSolar : t.quarterLunar) + QStringLiteral(" (+%1\u00B0)").arg(quarter * 90);
    if (sun)
        return t.solar;
    if (moon)
        return t.lunar;
    // Bodies other than Sun and Moon take the plain body text whatever the offset; without a name
    // callback their numeric code fills %1.
    return t.body.arg(t.bodyName ? t.bodyName(body) : QString::number(body));
}

} // namespace

tReturnTexts ReturnTextsOf(const tLangData& lang, const tAngleNames& angles) {
    tReturnTexts t;
    const auto take = [&lang](QString& field, const char* key) {
        const QString text = LangText(lang, QLatin1String(key));
        // A key the language file lacks keeps the English default set in the struct.
        if (text != kNotAvailable && text != kMissingKey)
            field = text;
    };
    take(t.solar, "RetSolar");
    take(t.lunar, "RetLunar");
    take(t.body, "RetBody");
    take(t.halfSolar, "RetHalfSolar");
    take(t.halfLunar, "RetHalfLunar");
    take(t.quarterSolar, "RetQuarterSolar");
    take(t.quarterLunar, "RetQuarterLunar");
    take(t.pass, "RetPass");
    t.bodyName = [&lang, angles](int code) { return BodyName(lang, angles, code); };
    return t;
}

QString ReturnChartName(const tReturnTexts& texts, int body, double offset, int localYear, const tReturn& r,
                        const QString& natalName) {
    QString name = KindText(texts, body, offset) + QLatin1Char(' ') + QString::number(localYear);
    if (r.passes > 1)
        name += QStringLiteral(" (") + texts.pass.arg(r.pass).arg(r.passes) + QLatin1Char(')');
    if (!natalName.trimmed().isEmpty())
        name += QStringLiteral(" \u2014 ") + natalName.trimmed();
    return name;
}

double LocalJulianDay(double jdUt, int zoneValue, double lon) {
    if (zoneValue == kLocalMeanTime)
        return jdUt + lon / 360.0;
    // Zone values are hours*100+minutes: -530 gives a = 530, hours 5 + 30/60 = 5.5, applied as
    // -5.5/24 of a day. Local mean time instead shifts by longitude, a full day per 360 degrees.
    const int a = std::abs(zoneValue);
    const double hours = a / 100 + (a % 100) / 60.0;
    return jdUt + (zoneValue < 0 ? -hours : hours) / 24.0;
}

tChartInput ReturnChartInput(const tTextContext& ctx, const tReturnTexts& texts, const tReturnRequest& request,
                             const tReturn& r, const tReturnPlace& place, const tReturnClock& clock,
                             const QString& natalName) {
    const bool gregorian = r.jdUt >= kFirstGregorianJd;
    // The clock time to the nearest second: the chart read back from its
    // texts is then within half a second of the exact return.
    const double local = LocalJulianDay(r.jdUt, clock.zoneValue, place.lon);
    // Julian days begin at noon, so adding half a day puts midnight on an integer. The count of
    // seconds is rounded there and the half day taken off again.
    const double rounded = std::floor((local + 0.5) * 86400.0 + 0.5) / 86400.0 - 0.5;
    const tCalendarMoment m = CalendarMoment(rounded + 1e-9, gregorian);
    // The 1e-9 day nudge above and the 1e-4 second here keep float error from dropping a rounded
    // time to the second below. The cap at 86399 keeps the time from reading 24:00:00.
    const int seconds = std::min(86399, int(std::floor(m.hour * 3600.0 + 1e-4)));

    tChartInput in;
    in.person = ReturnChartName(texts, request.body, request.offset, m.year, r, natalName);
    in.kind = tChartInput::kEventKind;
    tDateParts date;
    date.year = m.year;
    date.month = m.month;
    date.day = m.day;
    date.julianMark = !gregorian;
    in.date = FormatDateText(ctx, date, false, false);
    in.time = FormatTimeText(ctx, {seconds / 3600, seconds / 60 % 60, seconds % 60});
    in.tz = FormatZoneText(clock.zoneValue);
    in.tzname = clock.zoneName;
    in.dstState = clock.dstState;
    in.place = place.place;
    in.country = place.country;
    in.lon = place.lonText;
    in.lat = place.latText;
    in.comment = natalName;
    return in;
}

} // namespace ortolan
