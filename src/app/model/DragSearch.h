#pragma once

#include "core/Planet.h"

#include <QPointF>

#include <optional>

namespace ortolan {

class tProgramModel;

// Where a dragged body label was dropped: on a point of the wheel (wheel
// surface coordinates) or on another body label (its tag).
struct tDropTarget {
    std::optional<QPointF> wheelPoint;
    int targetTag = 0;
};

// Finds the moment at which the dragged body (label tag: body index, +100
// for a body of the chart laid over) stands at the target, sets the chart's
// date and time to it, marks the chart as moved and recalculates. The search
// goes at most a few centuries from the chart's moment; a target it cannot
// reach is reported ("DragNotFound") and the chart stays as it was. Returns
// true when the chart was moved.
bool DragBody(tProgramModel& model, tOneTwoCo page, int tag, const tDropTarget& target);

// The longitude under a point of the wheel surface (screen geometry of the
// wheel, ascendant at the left).
double LongitudeAtWheelPoint(QPointF point, double wheelOffset);

} // namespace ortolan
