/*
 * Builds the JSON object of a chart. ChartJsonOf fills a tChartJsonInput from the options and the
 * computed chart, choosing the angles and working out the zone offset. ChartJson then turns that
 * input into entries, the aspect lines of the chart with itself, the angles, the night flag, and
 * the zone and house-system fields when they are not empty.
 */
#include "ChartJson.h"

#include "core/Ephemeris.h"
#include "core/ZoneText.h"

#include "analysis/AspectFamilies.h"
#include "analysis/LineStyle.h"
#include "export/ChartTables.h"

#include "core/BodyDataFile.h"

#include <QJsonArray>

namespace ortolan::cli {

QJsonObject ChartJson(const tCliSession& s, const tChartJsonInput& in) {
    QJsonArray entries;
    // An entry that could not be computed carries its unavailability text, and a valid entry
    // carries an empty string.
    for (const tPlanet& p : *in.planets)
        entries.append(PositionEntryJson(p, BodyName(s.lang, s.angles, p.PlanetNo),
                                         p.Valid ? QString() : UnavailableText(s.lang, p.PlanetNo, in.jdUt, s.ephePath)));
    // Aspects use the given switches, the default shown minors and the time-unknown flag of the
    // chart.
    tAspectOptions aspectOptions;
    aspectOptions.switches = in.switches;
    aspectOptions.shown = kDefaultShownMinors;
    aspectOptions.timeUnknown = in.timeUnknown;
    QJsonArray aspects;
    // The same entry list is passed as both charts, so the lines join entries of this one chart.
    for (const tAspectLine& line : AspectLines(*in.planets, *in.planets, false, aspectOptions))
        aspects.append(QJsonObject{{"a", line.refCode},
                                   {"b", line.chartCode},
                                   {"family", QString::fromLatin1(line.item)},
                                   {"width", ScreenStrokeWidth(line.width)}});
    // The zone and house-system fields are added below only when they are not empty.
    QJsonObject root{{"jd_ut", in.jdUt},
                     {"aspects", aspects},
                     {"time_unknown", in.timeUnknown},
                     {"entries", entries},
                     {"ascendant", in.ascendant},
                     {"midheaven", in.midheaven},
                     {"night", in.night}};
    if (!in.zone.isEmpty())
        root.insert(QStringLiteral("zone"), in.zone);
    // The system asked for, and the one the cusps are in (Porphyry near the poles).
    if (!in.houseSystem.isEmpty()) {
        root.insert(QStringLiteral("house_system"), in.houseSystem);
        root.insert(QStringLiteral("house_system_used"), in.houseSystemUsed);
    }
    return root;
}

QJsonObject ChartJsonOf(const tCliSession& s, const tChartOptions& o, const tCliComputed& r,
                        const tAspectSwitches& switches) {
    tChartJsonInput in;
    in.jdUt = r.jdUt;
    in.timeUnknown = r.timeUnknown;
    in.planets = &r.chart.planets;
    // A progressed Ascendant is interpolated like the cusps: the entries hold it.
    in.ascendant = r.derived ? r.chart.planets[kAscendantPos].PlanetPos : r.chart.houses.ascmc[0];
    in.midheaven = r.derived ? r.chart.planets[kMidheavenPos].MCPos : r.chart.houses.ascmc[1];
    in.night = r.chart.night;
    in.switches = switches;
    in.houseSystem = QString(QLatin1Char(HouseSystemLetter(o.settings.houseSystem)));
    in.houseSystemUsed = QString(QLatin1Char(UsedHouseSystemLetter(o.settings.houseSystem, r.chart.houses)));
    // For local mean time, the offset is the longitude times four minutes per degree, so 13.4°
    // east gives 53.6. Otherwise iTZ is taken as hours and minutes: 545 gives 5*60+45 = 345, and
    // -330 gives -3*60 + -30 = -210, since C++ division and remainder truncate toward zero.
    in.zone = QJsonObject{{"offset_minutes", o.instant.iTZ == kLocalMeanTime
                                                 ? QJsonValue(o.place.lon * 4.0)
                                                 : QJsonValue((o.instant.iTZ / 100) * 60 + o.instant.iTZ % 100)},
                          {"source", o.zoneSource}};
    if (!o.zoneCode.isEmpty())
        in.zone.insert(QStringLiteral("zone_file"), o.zoneCode);
    if (!o.zoneNote.isEmpty())
        in.zone.insert(QStringLiteral("note"), o.zoneNote);
    return ChartJson(s, in);
}

} // namespace ortolan::cli
