#pragma once

#include "CliArgs.h"
#include "CliSession.h"

#include "core/ChartCalculator.h"

#include <QJsonObject>

#include <optional>
#include <set>
#include <vector>

namespace ortolan::cli {

// The points a chart shows beyond its list: fixed stars, extra bodies,
// lots, parallels and antiscia ("--stars [NAMES] --points Pa,Cu --lots
// --parallels --antiscia").
struct tPointsOptions {
    std::optional<QStringList> stars;  // given: these names (the default set when none)
    std::vector<int> extraBodies;      // body numbers of --points
    bool lots = false;
    bool parallels = false;
    bool antiscia = false;
    double orb = 1.0;                  // degrees, of star conjunctions, parallels and antiscia

    bool Any() const { return stars || !extraBodies.empty() || lots || parallels || antiscia; }
};

std::set<QString> PointsFlags();
std::set<QString> PointsValueOptions();
std::set<QString> PointsOptionalValues();
tPointsOptions ReadPointsOptions(const tCliArgs& args);
QString PointsOptionsHelpText();

// The computed points of a chart, ready for the JSON and the table.
struct tChartPointsInput {
    const tComputedChart* chart = nullptr;
    double jdUt = 0.0;
    int flags = 0;         // ephemeris flags of the chart
    bool timeUnknown = false;
};

// The extra bodies as entries of "entries" (after the 19 bodies).
QJsonArray ExtraBodyEntries(const tCliSession& s, const tPointsOptions& o, const tChartPointsInput& in);
// Adds "stars", "lots" (with "sect"), "parallels", "antiscia" and
// "antiscia_contacts" to the chart's JSON object for the options given.
void AddPointsJson(QJsonObject& root, const tCliSession& s, const tPointsOptions& o, const tChartPointsInput& in);
// The same as text sections after the positions table.
QString PointsText(const tCliSession& s, const tPointsOptions& o, const tChartPointsInput& in);

} // namespace ortolan::cli
