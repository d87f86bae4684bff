/*
 * Writes a transit list as iCalendar text through libical. ListCalendar builds one calendar
 * component and gives each line a VEVENT whose UID comes from EventUid, start from LineTimeOf,
 * summary from EventSummary and description from Description, then serialises the whole tree. The
 * row index joins each event from LineEventsOf to its hit and to the option callbacks, so events
 * and hits must match one to one. CalendarCanHold checks beforehand that every line's time fits
 * the four-digit years these start times are written with.
 */
#include "ListCalendar.h"

#include "ListTable.h"

#include "timeseries/ListLine.h"

#include <QCryptographicHash>
#include <QSet>
#include <QTimeZone>

#include <libical/ical.h>

#include <cmath>
#include <memory>
#include <optional>

namespace ortolan {

namespace {

// Copies the UTC date and time field by field, dropping milliseconds; is_date 0 and the UTC zone
// make libical write a UTC date-time.
icaltimetype UtcTime(const QDateTime& utc) {
    icaltimetype t = icaltime_null_time();
    const QDate d = utc.date();
    const QTime c = utc.time();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.hour = c.hour();
    t.minute = c.minute();
    t.second = c.second();
    t.is_date = 0;
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

icaltimetype UtcTime(qint64 seconds) { return UtcTime(QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc())); }

// The position of a target: the search's, else the chart's when the request
// holds it.
std::optional<double> TargetPosition(const tTransitRequest& r, const tLineEvent& e) {
    // A finite position from the search wins; NaN or infinity falls through to the chart lookup.
    if (std::isfinite(e.targetPosition))
        return e.targetPosition;
    const int code = e.target;
    for (const tPlanet& p : r.planets)
        if (p.PlanetNo == code && p.Valid)
            return p.PlanetPos;
    // Codes 101-112 index the cusp array by house number 1-12.
    if (code >= 101 && code <= 112)
        return r.hcusps[size_t(code - 100)];
    return std::nullopt;
}

QString Description(const tSlotList& list, const tExportTexts& t, const tLineEvent& e, int row,
                    const tCalendarOptions& options) {
    QStringList lines;
    if (!list.heading.isEmpty())
        lines << list.heading;
    if (!list.subHeading.isEmpty())
        lines << list.subHeading;
    // The blank line separates the headings from the details.
    lines << QString();
    const tLineTime shown = LineTimeOf(list, size_t(row));
    // The time is shown in the list's own clock, followed by that clock's UTC offset.
    lines << t.timeLabel + QStringLiteral(": ") + IsoDate(shown.LocalSeconds()) + QLatin1Char(' ') +
                 IsoTime(shown.LocalSeconds()) + QStringLiteral(" (UTC") + OffsetText(shown.offsetSeconds) +
                 QLatin1Char(')');
    lines << t.lineLabel + QStringLiteral(": ") + ListRowOf(list.result.hits[size_t(row)]).text.trimmed();
    QString moving = (t.bodyName ? t.bodyName(e.moving) : QString::number(e.moving)) + QLatin1Char(' ') +
                     PositionInSign(t, e.position);
    // Direction 0 leaves the motion out; positive is direct, negative retrograde.
    if (e.direction != 0)
        moving += QStringLiteral(", ") + t.directions.value(e.direction > 0 ? 0 : 1);
    lines << moving;
    const bool withTarget = e.kind == tLineKind::Aspect || e.kind == tLineKind::Near || e.kind == tLineKind::End;
    // In a cycle the target moves too: the chart's position would mislead.
    if (withTarget && e.midpoint < 0 && !list.request.isMundane)
        if (const auto pos = TargetPosition(list.request, e))
            lines << TargetName(t, e) + QLatin1Char(' ') + PositionInSign(t, *pos);
    if (options.details) {
        // Multi-line details become one description line each, trimmed; an empty text adds
        // nothing.
        const QString d = options.details(row);
        if (!d.isEmpty())
            for (const QString& l : d.split(QLatin1Char('\n')))
                lines << l.trimmed();
    }
    return lines.join(QLatin1Char('\n'));
}

// Deleter so the unique_ptr frees the calendar, and with it every event added to it, also on the
// early return.
struct tIcalFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

} // namespace

QString EventUid(const tTransitRequest& r, const tLineEvent& e, double jdUt) {
    // The first arg fills %1-%3 with the chart's instant (5 decimals) and place (4 decimals); the
    // later ones fill %4-%9 in turn. The last field is the nearest whole hour since the Julian
    // epoch: 2460000.52 × 24 = 59040012.48, plus 0.5 and floored gives 59040012, so instants
    // within the same rounded hour give the same key.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                            .arg(QString::number(r.tjdut, 'f', 5), QString::number(r.glon, 'f', 4),
                                 QString::number(r.glat, 'f', 4))
                            .arg(e.moving)
                            .arg(e.aspect)
                            .arg(e.target)
                            .arg(e.midpoint)
                            .arg(int(e.kind))
                            .arg(static_cast<qint64>(std::floor(jdUt * 24.0 + 0.5)));
    // SHA-1 in hex gives a fixed-length UID from the key.
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QString::fromLatin1(hash) + QStringLiteral("@ortolan");
}

bool CalendarCanHold(const tSlotList& list) {
    // 0001-01-01 and 9999-12-31 24:00 UT in seconds since 1970.
    constexpr qint64 kFirst = -62135596800LL;
    constexpr qint64 kEnd = 253402300800LL;
    // Each line's UT second must lie in [kFirst, kEnd); a single one outside makes the whole list
    // unfit.
    for (size_t row = 0; row < list.result.hits.size(); ++row) {
        const qint64 t = LineTimeOf(list, row).utSeconds;
        if (t < kFirst || t >= kEnd)
            return false;
    }
    return true;
}

QByteArray ListCalendar(const tSlotList& list, const tExportTexts& texts, const tCalendarOptions& options) {
    std::unique_ptr<icalcomponent, tIcalFree> calendar(icalcomponent_new_vcalendar());
    icalcomponent* cal = calendar.get();
    icalcomponent_add_property(cal, icalproperty_new_version("2.0"));
    // The language of the texts becomes part of the product id.
    const QByteArray prodid = "-//Ortolan//Transit list//" + texts.language.toUtf8();
    icalcomponent_add_property(cal, icalproperty_new_prodid(prodid.constData()));
    icalcomponent_add_property(cal, icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(cal, icalproperty_new_method(ICAL_METHOD_PUBLISH));
    const QByteArray name = (list.subHeading.isEmpty() ? list.heading : list.heading + QStringLiteral(": ") +
                                                                            list.subHeading).toUtf8();
    icalproperty* calName = icalproperty_new_x(name.constData());
    icalproperty_set_x_name(calName, "X-WR-CALNAME");
    icalcomponent_add_property(cal, calName);

    // One stamp for all events, converted to UTC first.
    const icaltimetype stamp = UtcTime(options.stamp.toUTC());
    const std::vector<tLineEvent> events = LineEventsOf(list);
    QSet<QString> uids;
    for (int row = 0; row < int(events.size()); ++row) {
        // Returning an empty array drops everything built so far; the unique_ptr frees it.
        if (options.proceed && !options.proceed(row))
            return {};
        const tLineEvent& e = events[size_t(row)];
        const tListHit& h = list.result.hits[size_t(row)];
        QString uid = EventUid(list.request, e, h.hit.When);
        // Two lines in the same hour of the same kind (rare): keep both.
        for (int n = 2; uids.contains(uid); ++n)
            uid = EventUid(list.request, e, h.hit.When) + QLatin1Char('-') + QString::number(n);
        uids.insert(uid);
        icalcomponent* event = icalcomponent_new_vevent();
        icalcomponent_add_property(event, icalproperty_new_uid(uid.toUtf8().constData()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
        // Start is the line's UT instant to the second, not the shown local time.
        icalcomponent_add_property(event, icalproperty_new_dtstart(UtcTime(LineTimeOf(list, size_t(row)).utSeconds)));
        icalcomponent_add_property(event, icalproperty_new_summary(EventSummary(texts, e).toUtf8().constData()));
        icalcomponent_add_property(
            event, icalproperty_new_description(Description(list, texts, e, row, options).toUtf8().constData()));
        icalcomponent_add_property(event, icalproperty_new_categories(texts.kinds.value(int(e.kind)).toUtf8().constData()));
        // Transparent, so the events do not mark time as busy.
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(cal, event);
    }
    // The returned buffer belongs to the caller and is released with icalmemory_free_buffer once
    // copied.
    char* text = icalcomponent_as_ical_string_r(cal);
    const QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

} // namespace ortolan
