#include "ChartJson.h"

#include "analysis/AspectFamilies.h"
#include "analysis/LineStyle.h"
#include "export/ChartTables.h"

#include "core/BodyDataFile.h"

#include <QJsonArray>

namespace ortolan::cli {

QJsonObject ChartJson(const tCliSession& s, const tChartJsonInput& in) {
    QJsonArray entries;
    for (const tPlanet& p : *in.planets)
        entries.append(PositionEntryJson(p, BodyName(s.lang, s.angles, p.PlanetNo),
                                         p.Valid ? QString() : UnavailableText(s.lang, p.PlanetNo, in.jdUt, s.ephePath)));
    tAspectOptions aspectOptions;
    aspectOptions.switches = in.switches;
    aspectOptions.shown = kDefaultShownMinors;
    aspectOptions.timeUnknown = in.timeUnknown;
    QJsonArray aspects;
    for (const tAspectLine& line : AspectLines(*in.planets, *in.planets, false, aspectOptions))
        aspects.append(QJsonObject{{"a", line.refCode},
                                   {"b", line.chartCode},
                                   {"family", QString::fromLatin1(line.item)},
                                   {"width", ScreenStrokeWidth(line.width)}});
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

} // namespace ortolan::cli
