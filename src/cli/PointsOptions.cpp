/*
 * Reads and reports a chart's extra points: extra bodies, fixed stars with the natal points they
 * conjoin, lots, declination parallels and antiscia. ReadPointsOptions turns the options into
 * tPointsOptions, and AddPointsJson and PointsText render the same computations as JSON members or
 * as text sections. Parallels and antiscia are sought among one set of points from RelationPoints:
 * the valid bodies, the extra bodies, and the Ascendant and Midheaven when the time is known. The
 * lot table is read each time it is needed, and its errors go to stderr.
 */
#include "PointsOptions.h"

#include "points/Declinations.h"
#include "points/ExtraBodies.h"
#include "points/FixedStars.h"
#include "points/Lots.h"

#include "export/ChartTables.h"

#include "core/BodyDataFile.h"
#include "core/Sect.h"
#include "core/ZodiacText.h"

#include <QJsonArray>

#include <algorithm>
#include <cstdio>

namespace ortolan::cli {

namespace {

// The chart list with the extra bodies after its 19 bodies: the points the
// relations are sought among.
tChartList PointsList(const tPointsOptions& o, const tChartPointsInput& in) {
    // Copies only the first kBodyCount entries of the chart list, then appends the computed extra
    // bodies after them.
    tChartList all(in.chart->planets.begin(), in.chart->planets.begin() + kBodyCount);
    const tChartList extra = ComputeExtraBodies(o.extraBodies, in.jdUt, in.flags, in.chart->obliquity);
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
}

// A point reduced to its code, ecliptic longitude and declination, the two values the relation
// searches compare.
struct tNamedPoint {
    int code;
    double lon, decl;
};

// Bodies that are not valid are skipped. With a known time the Ascendant is added from its
// PlanetPos and the Midheaven from its entry's MCPos, each with the declination of that longitude
// at the chart's obliquity.
std::vector<tNamedPoint> RelationPoints(const tPointsOptions& o, const tChartPointsInput& in) {
    std::vector<tNamedPoint> points;
    for (const tPlanet& p : PointsList(o, in))
        if (p.Valid)
            points.push_back({p.PlanetNo, p.PlanetPos, p.PlanetDecl});
    if (!in.timeUnknown) {
        const tChartList& c = in.chart->planets;
        const double eps = in.chart->obliquity;
        points.push_back({code::Ascendant, c[kAscendantPos].PlanetPos, EclipticDeclination(c[kAscendantPos].PlanetPos, eps)});
        points.push_back({code::Midheaven, c[kMidheavenPos].MCPos, EclipticDeclination(c[kMidheavenPos].MCPos, eps)});
    }
    return points;
}

// Reads the lot table with the user's lots.txt in the settings directory. Each error is printed to
// stderr on its own line, and the table returned is still used.
std::vector<tLotDefinition> LotTable(const tCliSession& s) {
    const QString userFile = s.dirs.SettingsDir + QStringLiteral("lots.txt");
    QStringList errors;
    const std::vector<tLotDefinition> table = LotTableOf(userFile, &errors);
    for (const QString& e : errors)
        std::fprintf(stderr, "%s\n", qPrintable(e));
    return table;
}

// Without a time the chart is never a day chart; otherwise IsDayChart decides from the longitude
// of the list's first entry and the Ascendant's.
bool IsDay(const tChartPointsInput& in) {
    return !in.timeUnknown && IsDayChart(in.chart->planets[0].PlanetPos, in.chart->planets[kAscendantPos].PlanetPos);
}

QString PointName(const tCliSession& s, int c) { return BodyName(s.lang, s.angles, c); }

} // namespace

// Flags stand alone and value options take one value. The value of --stars is optional: with no
// names, ReadPointsOptions uses the default set.
std::set<QString> PointsFlags() {
    return {QStringLiteral("lots"), QStringLiteral("parallels"), QStringLiteral("antiscia")};
}
std::set<QString> PointsValueOptions() { return {QStringLiteral("points"), QStringLiteral("points-orb")}; }
std::set<QString> PointsOptionalValues() { return {QStringLiteral("stars")}; }

tPointsOptions ReadPointsOptions(const tCliArgs& args) {
    tPointsOptions o;
    // Names are trimmed, and empty pieces dropped. A value of only commas or blanks, such as
    // "--stars= , ,", falls back to DefaultStarSet.
    if (args.Has(QStringLiteral("stars"))) {
        const QString value = args.Value(QStringLiteral("stars"));
        QStringList names;
        for (const QString& n : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!n.trimmed().isEmpty())
                names << n.trimmed();
        o.stars = names.isEmpty() ? DefaultStarSet() : names;
    }
    if (args.Has(QStringLiteral("points"))) {
        // Each comma-separated code must be one that ExtraBodyCode accepts. A repeat is kept once,
        // in the order first given; for example, "Pa,Jn,Pa" gives Pa, Jn.
        for (const QString& code : args.Value(QStringLiteral("points")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const std::optional<int> c = ExtraBodyCode(code);
            if (!c)
                throw tUsageError(QStringLiteral("--points '%1' is none of Pa, Jn, Vs, Cu, Ha, Ze, Kr, Ap, Ad, Vu, Po")
                                      .arg(Quoted(code.trimmed())));
            if (std::find(o.extraBodies.begin(), o.extraBodies.end(), *c) == o.extraBodies.end())
                o.extraBodies.push_back(*c);
        }
    }
    o.lots = args.Has(QStringLiteral("lots"));
    o.parallels = args.Has(QStringLiteral("parallels"));
    o.antiscia = args.Has(QStringLiteral("antiscia"));
    if (args.Has(QStringLiteral("points-orb"))) {
        bool ok = false;
        o.orb = args.Value(QStringLiteral("points-orb")).toDouble(&ok);
        // The orb must lie above 0 and at most 10 degrees, so 0, -1 and 10.5 are refused. The
        // negated comparison also refuses a NaN, which fails every comparison.
        if (!ok || !(o.orb > 0.0) || o.orb > 10.0)
            throw tUsageError(QStringLiteral("--points-orb '%1' is no orb between 0 and 10 degrees")
                                  .arg(Quoted(args.Value(QStringLiteral("points-orb")))));
    }
    return o;
}

QString PointsOptionsHelpText() {
    return QStringLiteral(
        "  --stars [NAMES]  fixed stars (comma-separated names; without names the\n"
        "                   Behenian stars, Fomalhaut and the Galactic Center) with\n"
        "                   the natal points they conjoin; names after --stars=\n"
        "                   when a chart file follows\n"
        "  --points CODES   extra bodies: Pa, Jn, Vs (Pallas, Juno, Vesta) and the\n"
        "                   hypothetical Uranian points Cu, Ha, Ze, Kr, Ap, Ad, Vu, Po\n"
        "  --lots           the lots of the table (defaults and settings/lots.txt)\n"
        "  --parallels      parallels and contra-parallels of declination\n"
        "  --antiscia       antiscia and contra-antiscia, and the points on them\n"
        "  --points-orb DEG orb of star conjunctions, parallels and antiscia (1)\n");
}

// One JSON entry per extra body. A body that is not valid gets UnavailableText as its reason, and
// every entry marks whether the body is hypothetical.
QJsonArray ExtraBodyEntries(const tCliSession& s, const tPointsOptions& o, const tChartPointsInput& in) {
    QJsonArray entries;
    for (const tPlanet& p : ComputeExtraBodies(o.extraBodies, in.jdUt, in.flags, in.chart->obliquity)) {
        QJsonObject e = PositionEntryJson(p, PointName(s, p.PlanetNo),
                                          p.Valid ? QString() : UnavailableText(s.lang, p.PlanetNo, in.jdUt, s.ephePath));
        e.insert(QStringLiteral("hypothetical"), IsHypotheticalBody(p.PlanetNo));
        entries.append(e);
    }
    return entries;
}

// Adds a member only for each part that was asked for; "lots" and "sect" appear only with --lots.
void AddPointsJson(QJsonObject& root, const tCliSession& s, const tPointsOptions& o, const tChartPointsInput& in) {
    if (o.stars) {
        QJsonArray stars;
        for (const QString& name : *o.stars) {
            QString error;
            // A star that cannot be computed still gets an entry, with available false and the
            // error text, so the array holds every name asked for.
            const std::optional<tStarPosition> star = ComputeStar(name, in.jdUt, in.flags, &error);
            if (!star) {
                stars.append(QJsonObject{{"name", name}, {"available", false}, {"reason", error}});
                continue;
            }
            QJsonArray conjunctions;
            // Conjunctions are sought against the chart's natal list within the orb; the last
            // argument passes whether the time is known.
            for (const tStarContact& c : StarConjunctions(star->lon, in.chart->planets, o.orb, !in.timeUnknown))
                conjunctions.append(QJsonObject{{"point", c.point}, {"orb", c.orb}});
            stars.append(QJsonObject{{"name", star->name},
                                     {"catalogue_name", star->catalogueName},
                                     {"lon", star->lon},
                                     {"lat", star->lat},
                                     {"decl", star->decl},
                                     {"mag", star->mag},
                                     {"conjunctions", conjunctions}});
        }
        root.insert(QStringLiteral("stars"), stars);
    }
    if (o.lots) {
        QJsonArray lots;
        // Without a time there is no Ascendant, so no lot.
        if (!in.timeUnknown)
            for (const tLot& lot : ComputeLots(LotTable(s), in.chart->planets, IsDay(in)))
                lots.append(QJsonObject{{"name", lot.nameEn},
                                        {"lon", lot.lon},
                                        {"formula", lot.formula},
                                        {"reversed", lot.reversed},
                                        {"source", lot.source}});
        // "lots" is written even when empty, so a chart without a time shows an empty array and no
        // "sect".
        root.insert(QStringLiteral("lots"), lots);
        if (!in.timeUnknown)
            root.insert(QStringLiteral("sect"), IsDay(in) ? QStringLiteral("day") : QStringLiteral("night"));
    }
    const std::vector<tNamedPoint> points = RelationPoints(o, in);
    if (o.parallels) {
        std::vector<tDeclPoint> decl;
        for (const tNamedPoint& p : points)
            decl.push_back({p.code, p.decl});
        QJsonArray parallels;
        // FindParallels receives code and declination pairs with the orb; each result names both
        // points by code.
        for (const tParallel& p : FindParallels(decl, o.orb))
            parallels.append(QJsonObject{
                {"a", p.a},
                {"b", p.b},
                {"kind", p.kind == tParallelKind::Parallel ? QStringLiteral("parallel") : QStringLiteral("contraparallel")},
                {"orb", p.orb}});
        root.insert(QStringLiteral("parallels"), parallels);
    }
    if (o.antiscia) {
        QJsonArray antiscia;
        std::vector<tLonPoint> lon;
        for (const tNamedPoint& p : points) {
            lon.push_back({p.code, p.lon});
            // Every point gets its antiscion and contra-antiscion; contacts between points go into
            // the separate antiscia_contacts array.
            antiscia.append(QJsonObject{{"point", p.code}, {"antiscion", Antiscion(p.lon)}, {"contra", ContraAntiscion(p.lon)}});
        }
        QJsonArray contacts;
        for (const tAntisciaContact& c : FindAntisciaContacts(lon, o.orb))
            contacts.append(QJsonObject{{"a", c.a}, {"b", c.b}, {"contra", c.contra}, {"orb", c.orb}});
        root.insert(QStringLiteral("antiscia"), antiscia);
        root.insert(QStringLiteral("antiscia_contacts"), contacts);
    }
}

// Builds the same sections as AddPointsJson as aligned text, each opened by a blank line and a
// heading. A negative width in arg pads on the right, so names fill 16 columns flush left.
QString PointsText(const tCliSession& s, const tPointsOptions& o, const tChartPointsInput& in) {
    QString text;
    const auto position = [](double lon) { return ZodiacText(lon, false, true, true, false); };
    if (!o.extraBodies.empty()) {
        text += QStringLiteral("\nExtra bodies\n");
        for (const tPlanet& p : ComputeExtraBodies(o.extraBodies, in.jdUt, in.flags, in.chart->obliquity)) {
            const QString name = PointName(s, p.PlanetNo);
            if (!p.Valid) {
                // A body that is not valid prints its name and the reason in place of its
                // position, latitude and declination columns.
                text += QStringLiteral("%1 %2\n").arg(name, -16).arg(UnavailableText(s.lang, p.PlanetNo, in.jdUt, s.ephePath));
                continue;
            }
            text += QStringLiteral("%1 %2 %3 %4  %5\n")
                        .arg(name, -16)
                        .arg(position(p.PlanetPos), 14)
                        .arg(p.PlanetLat, 10, 'f', 4)
                        .arg(p.PlanetDecl, 12, 'f', 4)
                        .arg(IsHypotheticalBody(p.PlanetNo) ? QStringLiteral("hypothetical") : QString());
        }
    }
    if (o.stars) {
        // The heading shows the orb that was used, 1 when --points-orb is absent according to the
        // help.
        text += QStringLiteral("\nFixed stars (orb %1)\n").arg(o.orb);
        for (const QString& name : *o.stars) {
            QString error;
            const std::optional<tStarPosition> star = ComputeStar(name, in.jdUt, in.flags, &error);
            if (!star) {
                text += QStringLiteral("%1 %2\n").arg(name, -16).arg(error);
                continue;
            }
            QStringList with;
            for (const tStarContact& c : StarConjunctions(star->lon, in.chart->planets, o.orb, !in.timeUnknown))
                with << QStringLiteral("%1 %2").arg(PointName(s, c.point)).arg(c.orb, 0, 'f', 2);
            text += QStringLiteral("%1 %2 %3 mag %4  %5\n")
                        .arg(star->name, -16)
                        .arg(position(star->lon), 14)
                        .arg(star->lat, 10, 'f', 4)
                        .arg(star->mag, 5, 'f', 2)
                        .arg(with.join(QStringLiteral(", ")));
        }
    }
    // Unlike the JSON, the text has no lots section at all without a time.
    if (o.lots && !in.timeUnknown) {
        text += QStringLiteral("\nLots (%1 chart)\n").arg(IsDay(in) ? QStringLiteral("day") : QStringLiteral("night"));
        for (const tLot& lot : ComputeLots(LotTable(s), in.chart->planets, IsDay(in)))
            text += QStringLiteral("%1 %2  %3  %4\n").arg(lot.nameEn, -16).arg(position(lot.lon), 14).arg(lot.formula, -22).arg(lot.source);
    }
    const std::vector<tNamedPoint> points = RelationPoints(o, in);
    if (o.parallels) {
        std::vector<tDeclPoint> decl;
        for (const tNamedPoint& p : points)
            decl.push_back({p.code, p.decl});
        text += QStringLiteral("\nParallels (orb %1)\n").arg(o.orb);
        for (const tParallel& p : FindParallels(decl, o.orb))
            text += QStringLiteral("%1 %2 %3 %4\n")
                        .arg(PointName(s, p.a), -16)
                        .arg(p.kind == tParallelKind::Parallel ? QStringLiteral("parallel") : QStringLiteral("contraparallel"), -15)
                        .arg(PointName(s, p.b), -16)
                        .arg(p.orb, 0, 'f', 2);
    }
    if (o.antiscia) {
        text += QStringLiteral("\nAntiscia\n");
        std::vector<tLonPoint> lon;
        for (const tNamedPoint& p : points) {
            lon.push_back({p.code, p.lon});
            text += QStringLiteral("%1 %2 %3\n").arg(PointName(s, p.code), -16).arg(position(Antiscion(p.lon)), 14)
                        .arg(position(ContraAntiscion(p.lon)), 14);
        }
        // Contact lines follow the per-point antiscia lines under the same heading, each naming
        // both points and the orb to two decimals.
        for (const tAntisciaContact& c : FindAntisciaContacts(lon, o.orb))
            text += QStringLiteral("%1 %2 %3 %4\n")
                        .arg(PointName(s, c.a), -16)
                        .arg(c.contra ? QStringLiteral("contra-antiscion") : QStringLiteral("antiscion"), -17)
                        .arg(PointName(s, c.b), -16)
                        .arg(c.orb, 0, 'f', 2);
    }
    return text;
}

} // namespace ortolan::cli
