#pragma once

#include "core/Planet.h"

#include <QString>

namespace ortolan {

class tProgramModel;

// Where the zone of a chart's input came from, as the input panel shows it
// beside the zone field: typed (or loaded), from the atlas with the zone's
// IANA name, or local mean time from the longitude.
QString ZoneOriginText(const tProgramModel& model, tOneTwoCo chart);

} // namespace ortolan
