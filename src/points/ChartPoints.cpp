/*
 * Gathers what a natal chart shows beyond its list into one record: bodies the ephemeris could not
 * give, fixed stars with their conjunctions, the sect, lots, parallels and antiscia. Each part is
 * controlled by the options, and whether the birth time is known decides if the angles, the sect
 * and the lots take part.
 */
#include "ChartPoints.h"

#include "core/Sect.h"

namespace ortolan {

tChartPoints ComputeChartPoints(const tChartList& chart, double jdUt, int flags, double obliquity, bool timeUnknown,
                                const tChartPointsOptions& o) {
    tChartPoints points;
    // A list shorter than the full chart list gives an empty record, because the angles and cusps
    // read below would lie past its end.
    if (chart.size() < size_t(kChartListSize))
        return points;
    for (int pos = 0; pos < kBodyCount; ++pos)
        if (!chart[size_t(pos)].Valid)
            points.unavailable.push_back(
                {chart[size_t(pos)].PlanetNo, BodyDataFileOf(chart[size_t(pos)].PlanetNo, jdUt, o.ephePath)});
    for (const QString& name : o.stars) {
        QString error;
        if (const std::optional<tStarPosition> s = ComputeStar(name, jdUt, flags, &error))
            points.stars.push_back({*s, StarConjunctions(s->lon, chart, o.orb, !timeUnknown)});
        else
            points.starErrors << QStringLiteral("%1: %2").arg(name, error);
    }
    // With an unknown time the sect is not computed and day stays false, and lotsShown below is
    // false, so no lots are computed.
    points.day = !timeUnknown && IsDayChart(chart[0].PlanetPos, chart[kAscendantPos].PlanetPos);
    points.lotsShown = o.lots && !timeUnknown;
    if (points.lotsShown)
        points.lots = ComputeLots(o.lotTable, chart, points.day);
    if (o.parallels)
        points.parallels = FindParallels(ChartDeclinations(chart, obliquity, !timeUnknown), o.orb);
    if (o.antiscia) {
        points.antiscia = ChartLongitudes(chart, !timeUnknown);
        points.antisciaContacts = FindAntisciaContacts(points.antiscia, o.orb);
    }
    return points;
}

} // namespace ortolan
