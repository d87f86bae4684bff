#pragma once

#include "core/Planet.h"
#include "map/AcgRequest.h"

#include <QString>

namespace ortolan {

class tProgramModel;

// The chart the map window works on: chart one from the first page, chart
// two from any other.
tOneTwoCo MapChartOf(tOneTwoCo activeSlot);

// A local-mean-time zone written as the fixed offset of a longitude: whole
// hours, ":" and two digits of whole minutes, "-" for west ("0:53", "-4:56").
QString LocalMeanZoneText(double longitude);

// The map window's commands on the program's charts. Page texts come back
// for the window to load; messages go through the model's dialogs.
class tMapCommands {
public:
    explicit tMapCommands(tProgramModel& model) : model_(model) {}

    // Opening: the start place (the fields, or the chart's birth or
    // relocation place), and the page showing it.
    QString Open();
    // The page for the place in the coordinate fields.
    QString GoTo();
    // The page with the line of a request, or an empty text when the chart
    // has no known birth time (reported).
    QString ShowLine(const tAcgRequest& request);
    // The place in the coordinate fields becomes the chart's relocation
    // place, or its birth place (the chart is recalculated). False when the
    // fields hold no place.
    bool Relocate();
    bool MoveBirthPlace();

private:
    bool FieldsHoldPlace() const;
    // The chart a place from the fields goes to, its local mean time fixed
    // first; false when the fields hold no place.
    bool PlaceChart(tOneTwoCo& chart);
    void FixLocalMeanTime(tOneTwoCo chart);

    tProgramModel& model_;
};

} // namespace ortolan
