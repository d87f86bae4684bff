#pragma once

#include "CliSession.h"
#include "DerivedOptions.h"

#include "analysis/Aspects.h"
#include "core/Planet.h"

#include <QJsonObject>

namespace ortolan::cli {

// What the JSON object of a chart shows.
struct tChartJsonInput {
    double jdUt = 0.0;
    bool timeUnknown = false;
    const tChartList* planets = nullptr;
    double ascendant = 0.0;
    double midheaven = 0.0;
    bool night = true;
    tAspectSwitches switches;
    QString houseSystem, houseSystemUsed;  // letters; left out when empty
    QJsonObject zone;                      // the zone used and its source; left out when empty
};

// The object "chart --json" prints: instant, entries, angles, night flag and
// the aspect lines drawn between the entries.
QJsonObject ChartJson(const tCliSession& session, const tChartJsonInput& in);

// The object of "chart --json" for a chart computed from its options: every
// road to a chart's JSON (chart, batch) goes through here.
QJsonObject ChartJsonOf(const tCliSession& session, const tChartOptions& options, const tCliComputed& chart,
                        const tAspectSwitches& switches);

} // namespace ortolan::cli
