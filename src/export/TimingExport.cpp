/*
 * Formats timing results, namely directions with their speculum, lord periods and void periods, as
 * tables, compact JSON and iCalendar files. TimingTextsFor gathers the language texts once into a
 * tTimingTexts; the tables, summaries and calendars read its pointName closure and column lists.
 * JSON uses fixed English keys from PointKey, AspectKey and built-in sign names, so it does not
 * change with the language. Each calendar builder fills tEntry records and passes them to
 * Calendar, which builds the libical tree, derives a stable UID per event and serialises the
 * result.
 */
#include "TimingExport.h"

#include "ExportTexts.h"
#include "ListEvents.h"
#include "ListTable.h"

#include "core/CommaText.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <libical/ical.h>

#include <cmath>
#include <memory>

namespace ortolan {

using namespace timing;

namespace {

// Pads the comma list with empty texts up to count, so index lookups stay in range when a language
// entry is short or missing. Longer lists are kept whole.
QStringList Items(const tLangData& lang, const char* key, int count) {
    QStringList items = ParseCommaText(LangText(lang, QLatin1String(key)));
    while (items.size() < count)
        items << QString();
    return items;
}

// Index into the point names of the language (TimingPoints) and PointKey.
int ExtraPointIndex(int code) {
    // Codes outside these seven give -1. PointKey then prints the number, and pointName falls back
    // to BodyName.
    switch (code) {
    case code::TrueNode: return 0;
    case code::SouthNode: return 1;
    case kPartOfFortune: return 2;
    case code::Ascendant: return 3;
    case code::Midheaven: return 4;
    case kDescendant: return 5;
    case code::IC: return 6;
    default: return -1;
    }
}

QString Degrees(double v) { return QString::number(v, 'f', 4); }

// Adds the clock offset to the rounded UT seconds and formats the sum as if it were UTC, which
// gives the date and time the clock shows.
QString LocalDate(double jd, tTimingClock c) { return IsoDate(UtSecondsOf(jd) + c.offsetSeconds); }
QString LocalTime(double jd, tTimingClock c) { return IsoTime(UtSecondsOf(jd) + c.offsetSeconds); }

QString AspectKey(int degrees) {
    // The entries follow PtolemaicIndex order: 0, 60, 90, 120 and 180 degrees.
    static const char* const keys[] = {"conjunction", "sextile", "square", "trine", "opposition"};
    const int i = PtolemaicIndex(degrees);
    return i < 0 ? QString() : QLatin1String(keys[i]);
}

int AspectCodeOf(int degrees) {
    // 90 degrees maps through index 2 to code 4, and 120 through index 3 to code 3. Any other
    // angle gives 0.
    static const int codes[] = {1, 6, 4, 3, 2};  // the program's aspect codes
    const int i = PtolemaicIndex(degrees);
    return i < 0 ? 0 : codes[i];
}

// Appends a newline, so the printed object ends with a line break.
QByteArray Compact(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n'; }

// One event of a calendar; endJd NaN for a moment.
struct tEntry {
    QString key;
    // An entry that leaves endJd unset stays a moment; the period builders set it.
    double startJd = 0.0, endJd = std::nan("");
    QString summary, description, category;
};

icaltimetype UtcTime(qint64 seconds) {
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    // Starts from the null time, so every field not set below keeps its null value. The zone is
    // pinned to libical's UTC zone, so the time is written as UTC.
    icaltimetype t = icaltime_null_time();
    t.year = utc.date().year();
    t.month = utc.date().month();
    t.day = utc.date().day();
    t.hour = utc.time().hour();
    t.minute = utc.time().minute();
    t.second = utc.time().second();
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

struct tIcalFree {
    // Lets unique_ptr free the whole calendar, together with the events and properties it holds,
    // on every return path.
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

// Builds one VCALENDAR with version, product id, Gregorian scale, PUBLISH method and a title. It
// then adds one VEVENT per entry, and all of them share one DTSTAMP taken from `stamp`.
QByteArray Calendar(const QString& title, const QString& language, const std::vector<tEntry>& entries,
                    const QDateTime& stamp) {
    std::unique_ptr<icalcomponent, tIcalFree> calendar(icalcomponent_new_vcalendar());
    icalcomponent* cal = calendar.get();
    icalcomponent_add_property(cal, icalproperty_new_version("2.0"));
    const QByteArray prodid = "-//Ortolan//Timing//" + language.toUtf8();
    icalcomponent_add_property(cal, icalproperty_new_prodid(prodid.constData()));
    icalcomponent_add_property(cal, icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(cal, icalproperty_new_method(ICAL_METHOD_PUBLISH));
    // icalproperty_new_x takes only the value, so the property name is set separately.
    icalproperty* name = icalproperty_new_x(title.toUtf8().constData());
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(cal, name);
    const icaltimetype dtstamp = UtcTime(stamp.toSecsSinceEpoch());
    for (const tEntry& e : entries) {
        // The same record computed again gives the same UID.
        const QString key = e.key + QLatin1Char('|') + QString::number(std::floor(e.startJd * 1440.0 + 0.5), 'f', 0);
        // The start is rounded to the nearest whole minute. A startJd whose product with 1440 is
        // 3531000.4 gives 3531000, and 3531000.6 gives 3531001. The key text is then hashed with
        // SHA-1 into 40 hex digits before the suffix.
        const QByteArray uid =
            QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex() + "@ortolan";
        icalcomponent* event = icalcomponent_new_vevent();
        icalcomponent_add_property(event, icalproperty_new_uid(uid.constData()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(dtstamp));
        icalcomponent_add_property(event, icalproperty_new_dtstart(UtcTime(UtSecondsOf(e.startJd))));
        // Moments carry only DTSTART, while periods also get DTEND.
        if (!std::isnan(e.endJd))
            icalcomponent_add_property(event, icalproperty_new_dtend(UtcTime(UtSecondsOf(e.endJd))));
        icalcomponent_add_property(event, icalproperty_new_summary(e.summary.toUtf8().constData()));
        if (!e.description.isEmpty())
            icalcomponent_add_property(event, icalproperty_new_description(e.description.toUtf8().constData()));
        icalcomponent_add_property(event, icalproperty_new_categories(e.category.toUtf8().constData()));
        // TRANSPARENT marks the event as not taking up busy time in the calendar.
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(cal, event);
    }
    // The _r variant returns a buffer the caller owns. Its text is copied into the QByteArray
    // before the buffer is freed.
    char* text = icalcomponent_as_ical_string_r(cal);
    const QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

QString PeriodLord(const tTimingTexts& t, const tLordPeriod& p) {
    // Without a pointName function, the ruler falls back to its English key.
    return t.pointName ? t.pointName(p.ruler) : PointKey(p.ruler);
}

} // namespace

int PtolemaicIndex(int aspectDegrees) {
    switch (aspectDegrees) {
    case 0: return 0;
    case 60: return 1;
    case 90: return 2;
    case 120: return 3;
    case 180: return 4;
    default: return -1;
    }
}

QString PointKey(int code) {
    static const char* const bodies[] = {"Sun", "Moon", "Mercury", "Venus", "Mars",
                                         "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
    static const char* const extra[] = {"North Node", "South Node", "Fortune", "Ascendant", "MC", "Descendant", "IC"};
    // The code itself indexes bodies, so the codes from code::Sun to code::Pluto must run 0 to 9
    // in that order.
    if (code >= code::Sun && code <= code::Pluto)
        return QLatin1String(bodies[code]);
    const int i = ExtraPointIndex(code);
    // Unknown codes come out as their number, so 42 gives "42".
    return i < 0 ? QString::number(code) : QLatin1String(extra[i]);
}

tTimingTexts TimingTextsFor(const tLangData& lang, const tAngleNames& angles) {
    tTimingTexts t;
    const QStringList extra = Items(lang, "TimingPoints", 7);
    // The closure captures lang, angles and extra by value, so it stays usable after this call
    // returns. A non-empty language name for one of the seven extra points wins; otherwise
    // BodyName decides.
    t.pointName = [lang, angles, extra](int c) {
        const int i = ExtraPointIndex(c);
        return i >= 0 && !extra.value(i).isEmpty() ? extra.value(i) : BodyName(lang, angles, c);
    };
    // Each text keeps the default value of tTimingTexts when the language lacks the key or leaves
    // it empty.
    const auto text = [&](const char* key, const QString& fallback) {
        const QString v = LangText(lang, QLatin1String(key));
        return v.isEmpty() ? fallback : v;
    };
    t.signs = Items(lang, "ExportSigns", 12);
    t.aspects = Items(lang, "TimingAspects", 5);
    t.speculumColumns = Items(lang, "TimingSpeculumColumns", 8);
    t.directionColumns = Items(lang, "TimingDirectionColumns", 9);
    t.periodColumns = Items(lang, "TimingPeriodColumns", 5);
    t.voidColumns = Items(lang, "TimingVoidColumns", 4);
    t.direct = text("TimingDirect", t.direct);
    t.converse = text("TimingConverse", t.converse);
    t.mundane = text("TimingMundane", t.mundane);
    t.zodiacal = text("TimingZodiacal", t.zodiacal);
    t.diurnal = text("TimingDiurnal", t.diurnal);
    t.nocturnal = text("TimingNocturnal", t.nocturnal);
    t.loosing = text("TimingLoosing", t.loosing);
    t.voidSummary = text("TimingVoidSummary", t.voidSummary);
    t.directionsTitle = text("TimingDirectionsTitle", t.directionsTitle);
    t.voidTitle = text("TimingVoidTitle", t.voidTitle);
    t.language = text("ExportLanguage", t.language);
    return t;
}

QString DirectionSummary(const tTimingTexts& t, const tDirection& d) {
    // Calls t.pointName directly, so the texts must come from TimingTextsFor or otherwise have
    // pointName set. A non-Ptolemaic aspect passes code 0 to AspectSymbolText.
    QString s = t.pointName(d.promissor) + QLatin1Char(' ') + AspectSymbolText(AspectCodeOf(d.aspect)) +
                QLatin1Char(' ') + t.pointName(d.significator);
    if (d.side != 0)
        s += d.side > 0 ? QStringLiteral(" (+)") : QStringLiteral(" (\u2212)");
    if (d.converse)
        s += QStringLiteral(", ") + t.converse;
    return s;
}

QString LastAspectText(const tTimingTexts& t, const tVoidPeriod& v) {
    // A negative body means there is no last aspect, and the text is left empty.
    if (v.body < 0)
        return QString();
    return t.pointName(code::Moon) + QLatin1Char(' ') + AspectSymbolText(AspectCodeOf(v.aspect)) +
           QLatin1Char(' ') + t.pointName(v.body);
}

tTable SpeculumTable(const tSpeculum& s, const tTimingTexts& t) {
    tTable table;
    table.header = t.speculumColumns;
    // Eight cells per point in speculumColumns order; `above` picks the diurnal or the nocturnal
    // text.
    for (const tSpeculumPoint& p : s.points)
        table.rows.push_back({t.pointName(p.code), Degrees(p.ra), Degrees(p.decl), Degrees(p.ad), Degrees(p.md),
                              Degrees(p.sa), p.above ? t.diurnal : t.nocturnal, Degrees(p.pole)});
    return table;
}

tTable DirectionsTable(const std::vector<tDirection>& list, const tTimingTexts& t, tTimingClock clock) {
    tTable table;
    table.header = t.directionColumns;
    for (const tDirection& d : list) {
        // A non-Ptolemaic aspect gives index -1 and so an empty name, though a side mark may still
        // be added after it.
        QString aspect = t.aspects.value(PtolemaicIndex(d.aspect));
        if (d.side != 0)
            aspect += d.side > 0 ? QStringLiteral(" (+)") : QStringLiteral(" (\u2212)");
        table.rows.push_back({LocalDate(d.jdUt, clock), LocalTime(d.jdUt, clock), QString::number(d.age, 'f', 2),
                              Degrees(d.arc), t.pointName(d.promissor), aspect, t.pointName(d.significator),
                              d.converse ? t.converse : t.direct,
                              d.kind == tDirectionKind::Mundane ? t.mundane : t.zodiacal});
    }
    return table;
}

tTable PeriodsTable(const std::vector<tLordPeriod>& list, const tTimingTexts& t, tTimingClock clock) {
    tTable table;
    table.header = t.periodColumns;
    for (const tLordPeriod& p : list) {
        // A negative sign leaves the name empty. A loosing period then gives just " (" plus the
        // loosing text plus ")".
        QString sign = p.sign >= 0 ? t.signs.value(p.sign) : QString();
        if (p.loosing)
            sign += QStringLiteral(" (") + t.loosing + QLatin1Char(')');
        // Start and end are each shown as local date, a blank and local time on the caller's
        // clock.
        table.rows.push_back({QString::number(p.level), sign, PeriodLord(t, p),
                              LocalDate(p.startJd, clock) + QLatin1Char(' ') + LocalTime(p.startJd, clock),
                              LocalDate(p.endJd, clock) + QLatin1Char(' ') + LocalTime(p.endJd, clock)});
    }
    return table;
}

tTable VoidTable(const std::vector<tVoidPeriod>& list, const tTimingTexts& t, tTimingClock clock) {
    tTable table;
    table.header = t.voidColumns;
    for (const tVoidPeriod& v : list)
        table.rows.push_back({LocalDate(v.startJd, clock) + QLatin1Char(' ') + LocalTime(v.startJd, clock),
                              LocalDate(v.endJd, clock) + QLatin1Char(' ') + LocalTime(v.endJd, clock),
                              LastAspectText(t, v), t.signs.value(v.sign)});
    return table;
}

QByteArray DirectionsJson(const tSpeculum& s, const std::vector<tDirection>& list, tTimingClock clock) {
    QJsonArray speculum;
    for (const tSpeculumPoint& p : s.points)
        speculum.append(QJsonObject{{"point", PointKey(p.code)}, {"lon", p.lon},   {"lat", p.lat},
                                    {"ra", p.ra},                {"decl", p.decl}, {"ad", p.ad},
                                    {"md", p.md},                {"sa", p.sa},     {"half", p.above ? "D" : "N"},
                                    {"dsa", p.dsa},              {"nsa", p.nsa},   {"pole", p.pole},
                                    {"circumpolar", p.circumpolar}});
    QJsonArray directions;
    for (const tDirection& d : list)
        directions.append(QJsonObject{{"promissor", PointKey(d.promissor)},
                                      {"aspect", AspectKey(d.aspect)},
                                      {"side", d.side},
                                      {"significator", PointKey(d.significator)},
                                      {"arc", d.arc},
                                      {"age", d.age},
                                      {"jd_ut", d.jdUt},
                                      {"date", LocalDate(d.jdUt, clock)},
                                      {"time", LocalTime(d.jdUt, clock)},
                                      {"converse", d.converse},
                                      {"kind", d.kind == tDirectionKind::Mundane ? "mundane" : "zodiacal"}});
    // offset_minutes is the clock offset in seconds divided by 60, so 19800 seconds gives 330 and
    // -12600 gives -210.
    return Compact(QJsonObject{{"ramc", s.ramc},
                               {"obliquity", s.obliquity},
                               {"offset_minutes", double(clock.offsetSeconds) / 60.0},
                               {"speculum", speculum},
                               {"directions", directions}});
}

QByteArray PeriodsJson(const QString& technique, const std::vector<tLordPeriod>& list, tTimingClock clock) {
    static const char* const signs[] = {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                                        "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
    QJsonArray periods;
    for (const tLordPeriod& p : list) {
        QJsonObject o{{"level", p.level},
                      {"sign", p.sign >= 0 ? QJsonValue(QLatin1String(signs[p.sign])) : QJsonValue()},
                      {"ruler", PointKey(p.ruler)},
                      {"start_jd", p.startJd},
                      {"end_jd", p.endJd},
                      {"start_date", LocalDate(p.startJd, clock)},
                      {"end_date", LocalDate(p.endJd, clock)}};
        if (p.loosing)
            o.insert("loosing", true);
        periods.append(o);
    }
    return Compact(QJsonObject{{"technique", technique}, {"periods", periods}});
}

QByteArray VoidJson(const std::vector<tVoidPeriod>& list, tTimingClock clock) {
    static const char* const signs[] = {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                                        "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
    QJsonArray hits;
    for (const tVoidPeriod& v : list)
        hits.append(QJsonObject{{"kind", "void"},
                                {"jd_ut", v.startJd},
                                {"end_jd_ut", v.endJd},
                                {"date", LocalDate(v.startJd, clock)},
                                {"time", LocalTime(v.startJd, clock)},
                                {"end_date", LocalDate(v.endJd, clock)},
                                {"end_time", LocalTime(v.endJd, clock)},
                                {"offset_minutes", double(clock.offsetSeconds) / 60.0},
                                {"body", v.body >= 0 ? QJsonValue(PointKey(v.body)) : QJsonValue()},
                                {"aspect", v.body >= 0 ? QJsonValue(AspectKey(v.aspect)) : QJsonValue()},
                                {"sign", QLatin1String(signs[v.sign])}});
    return Compact(QJsonObject{{"heading", "Void-of-course Moon"},
                               {"offset_minutes", double(clock.offsetSeconds) / 60.0},
                               {"hits", hits}});
}

QByteArray DirectionsCalendar(const std::vector<tDirection>& list, const tTimingTexts& t, const QDateTime& stamp) {
    std::vector<tEntry> entries;
    for (const tDirection& d : list) {
        tEntry e;
        // The key holds every field that tells one direction from another, but not its time;
        // Calendar appends the rounded start minute.
        e.key = QStringLiteral("dir|%1|%2|%3|%4|%5|%6")
                    .arg(d.promissor)
                    .arg(d.aspect)
                    .arg(d.side)
                    .arg(d.significator)
                    .arg(int(d.converse))
                    .arg(int(d.kind));
        e.startJd = d.jdUt;
        e.summary = DirectionSummary(t, d);
        // Labels arc and age with columns 3 and 2 of directionColumns, the places DirectionsTable
        // gives them after date and time. The arc has four decimals and the age two.
        e.description = t.directionColumns.value(3) + QStringLiteral(": ") + Degrees(d.arc) + QStringLiteral("\u00B0, ") +
                        t.directionColumns.value(2) + QStringLiteral(": ") + QString::number(d.age, 'f', 2) +
                        QStringLiteral(", ") + (d.kind == tDirectionKind::Mundane ? t.mundane : t.zodiacal);
        e.category = t.directionsTitle;
        entries.push_back(e);
    }
    return Calendar(t.directionsTitle, t.language, entries, stamp);
}

QByteArray PeriodsCalendar(const std::vector<tLordPeriod>& list, const tTimingTexts& t, const QString& title,
                           const QDateTime& stamp) {
    std::vector<tEntry> entries;
    for (const tLordPeriod& p : list) {
        tEntry e;
        // The technique title is part of the key, so two techniques' periods with the same level,
        // sign and ruler still get different UIDs.
        e.key = QStringLiteral("lord|%1|%2|%3|%4").arg(title).arg(p.level).arg(p.sign).arg(p.ruler);
        e.startJd = p.startJd;
        e.endJd = p.endJd;
        // For example, title T, level 2, a sign and a ruler give "T 2: " followed by the sign
        // name, a comma and the ruler. A negative sign drops the sign and its comma.
        e.summary = QStringLiteral("%1 %2: ").arg(title).arg(p.level) +
                    (p.sign >= 0 ? t.signs.value(p.sign) + QStringLiteral(", ") : QString()) + PeriodLord(t, p);
        if (p.loosing)
            e.summary += QStringLiteral(" (") + t.loosing + QLatin1Char(')');
        e.category = title;
        entries.push_back(e);
    }
    return Calendar(title, t.language, entries, stamp);
}

QByteArray VoidCalendar(const std::vector<tVoidPeriod>& list, const tTimingTexts& t, const QDateTime& stamp) {
    std::vector<tEntry> entries;
    for (const tVoidPeriod& v : list) {
        tEntry e;
        // Only the sign and the start minute tell one void period from another in the UID.
        e.key = QStringLiteral("void|%1").arg(v.sign);
        e.startJd = v.startJd;
        e.endJd = v.endJd;
        // The sign name fills the lowest-numbered % marker in voidSummary.
        e.summary = t.voidSummary.arg(t.signs.value(v.sign));
        e.description = LastAspectText(t, v);
        e.category = t.voidTitle;
        entries.push_back(e);
    }
    return Calendar(t.voidTitle, t.language, entries, stamp);
}

} // namespace ortolan
