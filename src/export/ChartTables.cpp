/*
 * Turns a chart list into export forms: PositionsTable builds one row of text cells per entry,
 * while PositionEntryJson and PositionsJson build the JSON of the positions. Cusp entries, picked
 * by IsCuspEntry, carry position only in the table. Entries without ephemeris data keep just their
 * name, or in JSON their name and reason. Names come from the texts' bodyName callback, else the
 * bare code number.
 */
#include "ChartTables.h"

#include "core/Bodies.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ortolan {

namespace {

// Fixed-point text with the given number of decimals, e.g. 123.4567891 with 6 gives "123.456789".
QString Number(double v, int decimals) { return QString::number(v, 'f', decimals); }

} // namespace

// Twelve consecutive codes starting at the Ascendant's, one per house cusp.
bool IsCuspEntry(const tPlanet& p) { return p.PlanetNo >= code::Ascendant && p.PlanetNo < code::Ascendant + 12; }

tTable PositionsTable(const tChartList& planets, const tExportTexts& t) {
    tTable table;
    table.header = t.positionColumns;
    for (const tPlanet& p : planets) {
        const QString name = t.bodyName ? t.bodyName(p.PlanetNo) : QString::number(p.PlanetNo);
        if (!p.Valid) {
            // Seven empty cells keep the row as wide as the eight-column header.
            table.rows.push_back({name, {}, {}, {}, {}, {}, {}, {}});
            continue;
        }
        const bool cusp = IsCuspEntry(p);
        // The out-of-bounds cell is filled for cusps too when their entry sets the flag; direction
        // index 1 is retrograde, 0 direct.
        table.rows.push_back({name, Number(p.PlanetPos, 6), PositionInSign(t, p.PlanetPos),
                              cusp ? QString() : Number(p.PlanetLat, 6), cusp ? QString() : Number(p.PlanetDecl, 6),
                              cusp ? QString() : Number(p.Speed, 6),
                              cusp ? QString() : t.directions.value(p.Retrograde ? 1 : 0),
                              p.OutOfBounds ? t.kinds.value(int(tLineKind::Bounds)) : QString()});
    }
    return table;
}

QJsonObject PositionEntryJson(const tPlanet& p, const QString& name, const QString& unavailableReason) {
    if (!p.Valid)
        return QJsonObject{{"code", p.PlanetNo},
                           {"name", name},
                           {"valid", false},
                           {"available", false},
                           {"reason", unavailableReason}};
    return QJsonObject{{"code", p.PlanetNo},
                       {"name", name},
                       {"lon", p.PlanetPos},
                       {"lat", p.PlanetLat},
                       {"decl", p.PlanetDecl},
                       {"speed", p.Speed},
                       {"valid", p.Valid},
                       {"retrograde", p.Retrograde},
                       {"out_of_bounds", p.OutOfBounds},
                       {"moon_phase", p.MoonPhase}};
}

QByteArray PositionsJson(const tPositionsJsonInput& in, const tExportTexts& t) {
    QJsonArray entries;
    // in.planets must be set; a reason is asked only for entries without data, and only when the
    // callback exists.
    for (const tPlanet& p : *in.planets)
        entries.append(PositionEntryJson(p, t.bodyName ? t.bodyName(p.PlanetNo) : QString::number(p.PlanetNo),
                                         in.unavailable && !p.Valid ? in.unavailable(p.PlanetNo) : QString()));
    QJsonObject root{{"jd_ut", in.jdUt},
                     {"time_unknown", in.timeUnknown},
                     {"entries", entries},
                     {"ascendant", in.ascendant},
                     {"midheaven", in.midheaven},
                     {"night", in.night}};
    if (!in.houseSystem.isEmpty())
        root.insert(QStringLiteral("house_system"), in.houseSystem);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace ortolan
