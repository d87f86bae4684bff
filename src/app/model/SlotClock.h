#pragma once

#include "core/ChartClock.h"
#include "core/Planet.h"

#include <optional>

namespace ortolan {

class tProgramModel;

// The clock of a chart's place (chart one or two; the composite page's is
// chart one's): the atlas zone of the place fields by the one rule of
// FindPlaceZone, used when it gives the chart's own zone at the chart's
// instant `jdUt`; the zone file is read once while the place fields stay.
std::optional<tPlaceClock> SlotPlaceClock(tProgramModel& model, tOneTwoCo slot, double jdUt, double zoneHours);

// The clock of a slot's last calculation: its place clock, else its fixed
// zone. Lists, the graphic ephemeris and the charts loaded from them show
// their moments on it.
tChartClock SlotClock(tProgramModel& model, tOneTwoCo slot);

// A chart's zone that came from the atlas, evaluated again for the date and
// time now in the input (the zone, its name and daylight-saving state). A
// zone typed by hand stays. True when the input changed.
bool RefreshAtlasZone(tProgramModel& model, tOneTwoCo chart);

} // namespace ortolan
