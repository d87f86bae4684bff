#pragma once

#include "core/ChartCalculator.h"
#include "core/ChartInstant.h"

#include <optional>

namespace ortolan {

class tProgramModel;

// What the derived-chart set-up hands to the calculation: the natal chart
// of the other slot with its instant and own place, when the computed chart
// is a progression, transit on progression or direction.
struct tDerivedRun {
    tChartMode mode = tChartMode::Natal;
    tInstant natal;          // the other chart's instant and date parts
    tChartPlace natalPlace;  // the other chart's birth place (never its relocation)
    bool IsDerived() const { return mode != tChartMode::Natal; }
};

// Runs before the houses and bodies of chart one or two are computed. A
// derived mode without a chart in the other slot explains "Err13" and
// falls back to the natal chart. A derived chart is renamed "Pr", "Tr/Pr"
// or "Dir" and its date; a former derived chart calculated as radix becomes
// "Tr" and its date.
tDerivedRun SetupDerivedChart(tProgramModel& model, tOneTwoCo chart);

} // namespace ortolan
