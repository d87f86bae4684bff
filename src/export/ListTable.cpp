/*
 * Renders a transit list as table rows and as JSON, with ISO date, time and offset texts shared by
 * both. ListTable reads the events from LineEventsOf and the times from LineTimeOf row by row.
 * ListJson instead writes each search hit directly through HitJson and assembles the outer object
 * by hand. Every date passes through a UTC QDateTime, so a local time is made by adding the offset
 * to the UT seconds first and then formatting the sum as if it were UTC.
 */
#include "ListTable.h"

#include "timeseries/ListLine.h"
#include "timeseries/SearchAspects.h"

#include "core/MoonPhase.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <cmath>
#include <cstdlib>

namespace ortolan {

namespace {

QDateTime UtcOf(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()); }

QString EventName(tHitEvent e) {
    switch (e) {
    case tHitEvent::Aspect: return QStringLiteral("aspect");
    case tHitEvent::Near: return QStringLiteral("near");
    case tHitEvent::End: return QStringLiteral("end");
    case tHitEvent::Station: return QStringLiteral("station");
    case tHitEvent::Ingress: return QStringLiteral("ingress");
    case tHitEvent::Bounds: return QStringLiteral("bounds");
    }
    return {};
}

QString EclipseName(int eclipseClass) {
    switch (eclipseClass) {
    case phase::TotalSolar: case phase::TotalLunar: return QStringLiteral("total");
    case phase::AnnularSolar: return QStringLiteral("annular");
    case phase::PartialSolar: case phase::PartialLunar: return QStringLiteral("partial");
    case phase::PenumbralLunar: return QStringLiteral("penumbral");
    default: return {};
    }
}

// A text as a JSON string literal.
QByteArray JsonString(const QString& text) {
    // Wraps the text in a one-element compact array and cuts off the brackets. For example, x
    // gives ["x"], which leaves the quoted, escaped literal "x".
    return QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
}

QByteArray HitJson(const tListHit& h, const tTransitRequest& r, const tLineTime& shown) {
    const qint64 local = shown.LocalSeconds();
    QJsonObject o{{"kind", ListLineKind(h, r)},
                  {"event", EventName(h.event)},
                  {"aspect", h.aspect},
                  {"target", h.target},
                  {"line", h.line},
                  {"jd_ut", h.hit.When},
                  {"offset_minutes", double(shown.offsetSeconds) / 60.0},
                  {"date", IsoDate(local)},
                  {"time", IsoTime(local)},
                  {"lon", h.hit.Pos},
                  {"dir", h.hit.Dir}};
    // Eclipse classes below phase::TotalSolar add no eclipse key.
    if (h.eclipse >= phase::TotalSolar)
        o.insert("eclipse", EclipseName(h.eclipse));
    if (h.aspect != aspect::None) {
        o.insert("angle", h.angle);
        // A non-finite target longitude, such as the NaN used for not known, leaves the target_lon
        // key out.
        if (std::isfinite(h.targetPos))
            o.insert("target_lon", h.targetPos);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

QString IsoDate(qint64 seconds) {
    const QDate d = UtcOf(seconds).date();
    // The sign is written before four zero-padded digits of the magnitude, so year -44 gives -0044
    // and year 800 gives 0800.
    const QString year = d.year() < 0 ? QStringLiteral("-%1").arg(-d.year(), 4, 10, QLatin1Char('0'))
                                      : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    return year + QStringLiteral("-%1-%2").arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.day(), 2, 10, QLatin1Char('0'));
}

QString IsoTime(qint64 seconds) { return UtcOf(seconds).time().toString(QStringLiteral("HH:mm:ss")); }

QString OffsetText(qint64 seconds) {
    // Works on the magnitude and prints the sign separately. -12600 gives -03:30, and 3216 gives
    // +00:53:36 because seconds are shown only when they are nonzero.
    const qint64 a = std::llabs(seconds);
    QString text = QStringLiteral("%1%2:%3")
                       .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                       .arg(a / 3600, 2, 10, QLatin1Char('0'))
                       .arg(a / 60 % 60, 2, 10, QLatin1Char('0'));
    if (a % 60 != 0)
        text += QStringLiteral(":%1").arg(a % 60, 2, 10, QLatin1Char('0'));
    return text;
}

tTable ListTable(const tSlotList& list, const tExportTexts& texts, const std::vector<int>& rows) {
    tTable table;
    table.header = texts.listColumns;
    const std::vector<tLineEvent> events = LineEventsOf(list);
    // An empty row list selects every line. Out-of-range indices are skipped, and a repeated index
    // gives a repeated row.
    std::vector<int> picked = rows;
    if (picked.empty())
        for (int i = 0; i < int(events.size()); ++i)
            picked.push_back(i);
    table.rows.reserve(picked.size());
    for (int i : picked) {
        if (i < 0 || i >= int(events.size()))
            continue;
        const tLineEvent& e = events[size_t(i)];
        const tLineTime t = LineTimeOf(list, size_t(i));
        // Only these kinds fill the aspect and target columns; station, ingress and bounds rows
        // leave both blank.
        const bool aspectLine = e.kind == tLineKind::Aspect || e.kind == tLineKind::Near ||
                                e.kind == tLineKind::End || e.kind == tLineKind::Lunation ||
                                e.kind == tLineKind::Eclipse;
        // Aspect code 1 reads aspectNames[0]. Code 0 asks for index -1, which QStringList::value
        // turns into an empty text. Direction 0 leaves its cell empty, positive takes
        // directions[0] and negative takes directions[1].
        table.rows.push_back({IsoDate(t.LocalSeconds()), IsoTime(t.LocalSeconds()), OffsetText(t.offsetSeconds),
                              IsoDate(t.utSeconds), IsoTime(t.utSeconds),
                              texts.bodyName ? texts.bodyName(e.moving) : QString::number(e.moving),
                              aspectLine ? texts.aspectNames.value(e.aspect - 1) : QString(),
                              aspectLine ? TargetName(texts, e) : QString(),
                              PositionInSign(texts, e.position),
                              QString::number(e.position, 'f', 6),
                              e.direction == 0 ? QString() : texts.directions.value(e.direction > 0 ? 0 : 1),
                              texts.kinds.value(int(e.kind)),
                              EventSummary(texts, e)});
    }
    return table;
}

QByteArray ListJson(const tSlotList& list) {
    const auto& hits = list.result.hits;
    // The outer object is assembled by hand, so its keys stay in the order heading, description,
    // times, hits; a QJsonObject would sort them. Each hit sits on its own line, and the last hit
    // has no trailing comma.
    QByteArray text = "{\"heading\":" + JsonString(list.heading) + ",\"description\":" + JsonString(list.subHeading) +
                      ",\"times\":" + JsonString(list.request.times.description) + ",\"hits\":[\n";
    for (size_t i = 0; i < hits.size(); ++i)
        text += HitJson(hits[i], list.request, LineTimeOf(list, i)) + (i + 1 < hits.size() ? ",\n" : "\n");
    text += "]}\n";
    return text;
}

} // namespace ortolan
