/*
 * Parses the acg command's options into a tAcgRequest: the line body, an optional midpoint partner
 * and an axis. It builds chart options from flags alone or from one chart file, then computes the
 * chart. The chart's planets, sidereal time, obliquity, house letter and unknown-time flag are
 * handed to AcgLineOf. Each body named in the request is checked first, so a body the ephemeris
 * cannot compute is reported by its code. The single resulting line is printed as a lon/lat table
 * or as JSON with its centre longitude.
 */
#include "AcgCommand.h"

#include "ChartOptions.h"

#include "core/Bodies.h"
#include "core/Ephemeris.h"
#include "map/AcgRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ortolan::cli {

namespace {

// Entry of the line body list for a short code (So ... As).
int BodyEntryOf(const QString& option, const QString& text) {
    // Matching is case-insensitive against each entry's short code, taken with mean Lilith; the
    // loop index is the entry. When nothing matches, the error lists every code joined by commas.
    for (int i = 0; i < kAcgBodyCount; ++i)
        if (BodyShortCode(BodyCodeAt(i, tLilith::Mean)).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    QStringList codes;
    for (int i = 0; i < kAcgBodyCount; ++i)
        codes << BodyShortCode(BodyCodeAt(i, tLilith::Mean));
    throw tUsageError(QStringLiteral("--%1 '%2' is none of %3").arg(option, text, codes.join(',')));
}

// Axis entry: a cusp number 1-12 on the ecliptic, or AC, IC, DC, MC with the
// body's latitude.
int AxisEntryOf(const QString& text) {
    // AC, IC, DC and MC map in this order to kAcgAxisAscendant plus 0..3, so "dc" gives
    // kAcgAxisAscendant + 2.
    static const char* const kNames[] = {"AC", "IC", "DC", "MC"};
    for (int i = 0; i < 4; ++i)
        if (text.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0)
            return kAcgAxisAscendant + i;
    bool ok = false;
    const int cusp = text.toInt(&ok);
    if (!ok || cusp < 1 || cusp > 12)
        throw tUsageError(QStringLiteral("--axis '%1' is none of AC, IC, DC, MC, 1 ... 12").arg(text));
    // Cusps 1..12 become entries 0..11: "10" gives 9. Anything else that is not one of the four
    // names, or that does not parse as an integer, is refused.
    return cusp - 1;
}

QString PointsText(const tAcgLine& line) {
    // Columns are right-aligned in width 9 with two decimals, so a longitude of -3.7 prints as "
    // -3.70".
    QString text = QStringLiteral("%1 %2\n").arg("lon", 9).arg("lat", 9);
    for (const tGeoPoint& p : line.points)
        text += QStringLiteral("%1 %2\n").arg(p.lon, 9, 'f', 2).arg(p.lat, 9, 'f', 2);
    text += QStringLiteral("centre %1\n").arg(line.centre, 0, 'f', 2);
    return text;
}

QString PointsJson(const tAcgLine& line) {
    QJsonArray points;
    for (const tGeoPoint& p : line.points)
        points.append(QJsonObject{{"lon", p.lon}, {"lat", p.lat}});
    const QJsonObject root{{"points", points}, {"centre", line.centre}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

} // namespace

QString AcgHelpText() {
    return QStringLiteral(
        "  acg [FILE.aaf] --body Ve --axis AC|IC|DC|MC|1..12 [--midpoint Mo] [--json]\n"
        "                   the points of an astro-cartography line: where on earth\n"
        "                   the body (or its midpoint with a second body) stands on\n"
        "                   the cusp; 1..12 is a cusp on the ecliptic, AC, IC, DC, MC\n"
        "                   use the body's latitude; longitude and latitude in decimal\n"
        "                   degrees (east, north positive) and the centre longitude;\n"
        "                   (a line may run west of -180 to stay unbroken); a chart\n"
        "                   with an unknown time has no lines (exit status 2)\n");
}

int RunAcgCommand(const tCliEnvironment& env, const QStringList& rawArgs, FILE* out) {
    // The command's value options are the chart options plus ephe, body, midpoint and axis; json
    // is added to the chart flags.
    std::set<QString> values = ChartValueOptions();
    for (const char* n : {"ephe", "body", "midpoint", "axis"})
        values.insert(QLatin1String(n));
    std::set<QString> flags = ChartFlags();
    flags.insert(QStringLiteral("json"));
    const tCliArgs args(rawArgs, values, flags);
    // At most one positional argument is accepted, the chart file; with none, the chart comes from
    // the options alone.
    if (args.Positional().size() > 1)
        throw tUsageError(QStringLiteral("unexpected argument '%1'").arg(args.Positional()[1]));

    tAcgRequest request;
    request.body = BodyEntryOf(QStringLiteral("body"), args.Required(QStringLiteral("body")));
    if (args.Has(QStringLiteral("midpoint")))
        request.midpoint = BodyEntryOf(QStringLiteral("midpoint"), args.Value(QStringLiteral("midpoint"))) + 1;
    request.axis = AxisEntryOf(args.Required(QStringLiteral("axis")));

    tLangData fileLang;
    // The language file is loaded only for a chart file, so that the file reader's messages have
    // texts.
    if (!args.Positional().isEmpty())
        fileLang.LoadLangFile(BaseDirectories(env.programDir).CurrDir + "res.lng");
    const tChartOptions o = args.Positional().isEmpty()
                                ? ReadChartOptions(args)
                                : ReadChartOptionsFromFile(args, args.Positional().first(), fileLang);
    const tCliSession s = OpenSession(env, args, o.settings.houseSystem);
    const tComputedChart chart = ComputeChart(o.instant.jdUt, o.place, o.settings, o.instant.timeUnknown);
    RequireComputableChart(s, chart.planets[0]);
    // The line body and the midpoint body (when given) must each have a valid position; a negative
    // entry means none and is skipped.
    for (int entry : {request.body, request.midpoint - 1})
        if (entry >= 0 && !chart.planets[size_t(entry)].Valid)
            throw tUsageError(QStringLiteral("the ephemeris cannot compute %1 (no data file)")
                                  .arg(BodyShortCode(chart.planets[size_t(entry)].PlanetNo)));

    tAcgChart facts;
    // facts holds a pointer into chart, so chart must stay alive until AcgLineOf has returned.
    facts.planets = &chart.planets;
    facts.siderealTime = chart.siderealTime;
    facts.obliquity = chart.obliquity;
    facts.houseLetter = HouseSystemLetter(o.settings.houseSystem);
    facts.timeUnknown = o.instant.timeUnknown;
    const tAcgResult result = AcgLineOf(facts, request);
    CloseEphemeris();
    if (!result.line)
        throw tUsageError(LangText(s.lang, result.errorKey));
    WriteText(out, args.Has(QStringLiteral("json")) ? PointsJson(*result.line) : PointsText(*result.line));
    return 0;
}

} // namespace ortolan::cli
