#pragma once

#include "QuickPositions.h"

#include "core/ChartCalculator.h"

#include <QString>

#include <optional>

namespace ortolan {

// Why a chart of a collection could be neither read with stored positions
// nor computed from its birth data.
enum class tSkipReason {
    Missing,        // no such file
    Unreadable,     // exists but cannot be read
    NotOneChart,    // no chart or several charts in the file
    NoPositions,    // no stored positions, and computing was not asked for
    NoBirthData,    // the chart or location record is missing
    BadBirthData,   // a date, time, zone or coordinate cannot be read
    NotComputable,  // the ephemeris cannot compute the Sun at that moment
};
// The language key of a reason.
QString SkipReasonKey(tSkipReason reason);

// The positions of a chart file without stored ones, computed from its birth
// data with the given settings and reduced to the texts the stored records
// would hold (the writer's own records, so a computed chart counts exactly as
// the same chart saved with its positions). Uses the ephemeris of the calling
// thread. std::nullopt with the reason when the file cannot give them.
std::optional<tQuickChart> ComputeQuickChart(const QString& path, const tChartSettings& settings,
                                             tSkipReason& failure);

} // namespace ortolan
