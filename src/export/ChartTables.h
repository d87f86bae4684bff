#pragma once

#include "ExportTexts.h"
#include "Table.h"

#include "core/Planet.h"

#include <QJsonObject>

#include <functional>

namespace ortolan {

// A house cusp of the chart list (codes 101-112); bodies with larger codes
// (Quaoar, Sedna, Nessus) are no cusps.
bool IsCuspEntry(const tPlanet& p);

// The chart's 19 bodies and 12 cusps: name, longitude (decimal degrees),
// position in the sign, latitude, declination, speed, direction and the
// out-of-bounds mark; the cusps have position only, an entry without
// ephemeris data only its name.
tTable PositionsTable(const tChartList& planets, const tExportTexts& texts);

// One entry as "ortolan-cli chart --json" shows it. An entry the ephemeris
// could not give has no position at all: "available": false and the reason.
QJsonObject PositionEntryJson(const tPlanet& p, const QString& name, const QString& unavailableReason = QString());

// The positions as JSON: the instant, the entries of "chart --json" and the
// angles.
struct tPositionsJsonInput {
    double jdUt = 0.0;
    bool timeUnknown = false;
    const tChartList* planets = nullptr;
    double ascendant = 0.0, midheaven = 0.0;
    bool night = true;
    QString houseSystem;  // letter; left out when empty
    std::function<QString(int)> unavailable;  // reason of a body code without position
};
QByteArray PositionsJson(const tPositionsJsonInput& in, const tExportTexts& texts);

} // namespace ortolan
