#pragma once

#include "core/Planet.h"

#include <QString>

#include <optional>
#include <vector>

namespace ortolan {

// Bodies beyond the chart list's 19: the main asteroids Pallas, Juno and
// Vesta (the library's seas files) and the eight hypothetical Uranian
// points (its fictitious bodies 40-47, Cupido to Poseidon). They are
// computed beside a chart, never inside its 31-entry list, so stored chart
// files and every caller of the list keep their layout.
struct tExtraBody {
    int code = 0;           // ephemeris body number
    const char* shortCode;  // "Pa", "Cu", ...
    bool hypothetical;      // a Uranian point, not a real body
};
const std::vector<tExtraBody>& ExtraBodies();

// The body number of a short code (case-insensitive), std::nullopt if none.
std::optional<int> ExtraBodyCode(const QString& shortCode);
// True for the Uranian points.
bool IsHypotheticalBody(int bodyCode);
// The short code of an extra body, empty for others.
QString ExtraBodyShortCode(int bodyCode);

// The bodies at jdUt (Julian day UT) with the chart's ephemeris flags, in
// the order given; an entry the ephemeris cannot give has Valid false and no
// position. OrderNo counts on from 200, after every entry of the chart list.
tChartList ComputeExtraBodies(const std::vector<int>& codes, double jdUt, int flags, double obliquity);

} // namespace ortolan
