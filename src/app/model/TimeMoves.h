#pragma once

#include "core/Planet.h"

namespace ortolan {

class tProgramModel;

enum class tMoveUnit { Year, Month, Day, Hour, Minute };

// The move buttons of a chart: step its date or time by one unit, mark the
// chart as moved and recalculate. With a synastry overlay the other chart
// moves instead. Nothing while a list search runs.
void MoveChart(tProgramModel& model, tOneTwoCo chart, tMoveUnit unit, bool forward);

} // namespace ortolan
