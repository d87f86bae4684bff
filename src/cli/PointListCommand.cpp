/*
 * Finds the exact moments a moving body passes over a fixed star, or reaches a declination
 * parallel or contra-parallel to a natal point's. RunPointList takes the request built by the list
 * command, with its start day, moving body, ephemeris flags and shown clock. It searches up to the
 * start of the year after lastYear, closes the ephemeris, then writes either one indented JSON
 * object or one text line per hit. ShownText renders each moment in the request's clock.
 */
#include "PointListCommand.h"

#include "ExportOutput.h"

#include "points/PointSearch.h"

#include "timeseries/ShownTime.h"

#include "core/Ephemeris.h"
#include "core/ZodiacText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ortolan::cli {

namespace {

// Renders a UT moment in the request's shown clock as "YYYY-MM-DD HH:MM". The fractional hour is
// rounded once to whole minutes and then split; for example, 13.9999 hours gives 840 minutes,
// shown as "14:00".
QString ShownText(const tTransitRequest& r, double jdUt) {
    const tShownTime t = ShownTimeOf(r, jdUt);
    const tCalendarMoment m = CalendarMoment(t.localJd, r.gregflag != 0);
    const int minutes = int(std::lround(m.hour * 60.0));
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(m.year, 4, 10, QLatin1Char('0'))
        .arg(m.month, 2, 10, QLatin1Char('0'))
        .arg(m.day, 2, 10, QLatin1Char('0'))
        .arg(minutes / 60 % 24, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString PointListHelpText() {
    return QStringLiteral(
        "  --star NAME      the moving body over a fixed star (taken at each moment)\n"
        "                   instead of the natal list\n"
        "  --parallel       the moving body's declination parallel or contra-parallel\n"
        "                   to the natal body's\n");
}

int RunPointList(const tCliArgs& args, const tCliSession& s, const tTransitRequest& request,
                 const tComputedChart& chart, int natalCode, int lastYear, FILE* out) {
    // Only moving codes from 0 to 199 pass; the list command's help gives 201 and 301 as
    // progressed and directed codes.
    const int moving = request.iTransit;
    if (moving >= 200 || moving < 0)
        throw tUsageError(QStringLiteral("--star and --parallel take a moving body of the ephemeris, not a progressed or directed one"));
    const double from = request.transitDay;
    // The search ends at 1 January, 0h, of the year after lastYear; for example, lastYear 2030
    // ends at the start of 2031.
    const double to = JulianDay(lastYear + 1, 1, 1, 0.0, true);
    const bool star = args.Has(QStringLiteral("star"));
    // Both flags are read before the search, so giving both is refused before any ephemeris work.
    if (star && args.Has(QStringLiteral("parallel")))
        throw tUsageError(QStringLiteral("--star and --parallel are two lists; give one"));
    // Empty when --star is absent, which only matters in the star branch.
    const QString starName = args.Value(QStringLiteral("star")).trimmed();
    // The natal declination: a body's own, or that of the angle's ecliptic point.
    std::optional<double> natalDecl;
    // The Ascendant and Midheaven take the declination of their ecliptic longitude, PlanetPos or
    // MCPos, at the chart's obliquity; other entries take their stored PlanetDecl. A missing or
    // invalid entry leaves natalDecl empty, and only --parallel refuses that.
    if (const tPlanet* p = FindEntry(chart.planets, natalCode); p && p->Valid)
        natalDecl = p->PlanetNo == code::Ascendant || p->PlanetNo == code::Midheaven
                        ? EclipticDeclination(p->PlanetNo == code::Midheaven ? p->MCPos : p->PlanetPos, chart.obliquity)
                        : p->PlanetDecl;
    if (!star && !natalDecl)
        throw tUsageError(QStringLiteral("--parallel needs one natal body or angle with ephemeris data"));
    const tPointSearchResult r = star ? FindStarConjunctions(moving, starName, from, to, request.iFlag)
                                      : FindParallels(moving, *natalDecl, from, to, request.iFlag);
    // The ephemeris is closed as soon as the search ends, before any output.
    CloseEphemeris();
    // An error with no hits is a usage error. An error that comes with hits is kept and reported
    // after them: in JSON as "error", in text as a last line.
    if (!r.error.isEmpty() && r.hits.empty())
        throw tUsageError(star ? QStringLiteral("--star '%1': %2").arg(Quoted(starName), r.error) : r.error);

    const QString movingName = BodyName(s.lang, s.angles, moving);
    const QString targetName = star ? starName : BodyName(s.lang, s.angles, natalCode);
    // Every star hit is called a conjunction; a parallel hit is called parallel or contraparallel
    // by its kind.
    const auto kindText = [&](const tPointHit& h) {
        if (star)
            return QStringLiteral("conjunction");
        return h.kind == tParallelKind::Parallel ? QStringLiteral("parallel") : QStringLiteral("contraparallel");
    };
    if (args.Has(QStringLiteral("json"))) {
        QJsonArray hits;
        for (const tPointHit& h : r.hits) {
            const tShownTime t = ShownTimeOf(request, h.jdUt);
            // The measured value is keyed "lon" for stars and "decl" for parallels; offset_minutes
            // is the shown clock's offset at that moment.
            hits.append(QJsonObject{{"jd_ut", h.jdUt},
                                    {"shown", ShownText(request, h.jdUt)},
                                    {"offset_minutes", t.offsetMinutes},
                                    {"kind", kindText(h)},
                                    {star ? "lon" : "decl", h.value},
                                    {"target_value", h.target},
                                    {"retrograde", h.retrograde}});
        }
        // The target is the star's name in the star list and the natal code number in the parallel
        // list.
        QJsonObject root{{"moving", moving},
                         {"moving_name", movingName},
                         {"target", star ? QJsonValue(starName) : QJsonValue(natalCode)},
                         {"target_name", targetName},
                         {"times", request.times.description},
                         {"hits", hits}};
        if (!r.error.isEmpty())
            root.insert(QStringLiteral("error"), r.error);
        WriteExport(QStringLiteral("-"), QJsonDocument(root).toJson(QJsonDocument::Indented), out);
        return 0;
    }
    QString text;
    for (const tPointHit& h : r.hits) {
        // A star hit shows its longitude in zodiac form; a parallel hit shows its declination with
        // four decimals. A retrograde moving body adds " R".
        const QString where = star ? ZodiacText(h.value, false, true, true, false)
                                   : QStringLiteral("%1°").arg(h.value, 0, 'f', 4);
        text += QStringLiteral("%1  %2 %3 %4  %5%6\n")
                    .arg(ShownText(request, h.jdUt), movingName, kindText(h), targetName, where,
                         h.retrograde ? QStringLiteral(" R") : QString());
    }
    if (!r.error.isEmpty())
        text += r.error + QLatin1Char('\n');
    WriteText(out, text);
    return 0;
}

} // namespace ortolan::cli
