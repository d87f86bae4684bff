#pragma once

#include "core/ChartInput.h"
#include "core/Planet.h"

#include <QLocale>

namespace ortolan {

class tProgramModel;

// Inserts a name in alphabetical order (case-insensitive, in the order of the
// locale) and returns its index; the data lists follow the name list.
int SortedInsertionIndex(const std::vector<QString>& names, const QString& name, const QLocale& locale);

// The relocation places and stored events of chart one and chart two, and
// the switch between the birth place and the relocation place.
class tPlacesAndEvents {
public:
    explicit tPlacesAndEvents(tProgramModel& model) : model_(model) {}

    // Stores the relocation edits of the chart as a place; true when stored.
    // Switches the chart to the new place.
    bool SaveReloc(tOneTwoCo chart);
    // Selects a place (or the only one when index is -1) and switches the
    // chart to it; true when a place was loaded.
    bool LoadReloc(tOneTwoCo chart, int index);
    void DeleteReloc(tOneTwoCo chart);

    // The chart for the relocation place (when both coordinates are given)
    // or for the birth place.
    void RelocationOn(tOneTwoCo chart);
    void RelocationOff(tOneTwoCo chart);

    // Stores the chart's data as an event of the other chart's person.
    bool SaveEvent(tOneTwoCo from);
    // Reads the selected event of a chart (or its only one) into the other
    // chart; false when nothing was loaded.
    bool LoadEvent(tOneTwoCo from);
    void DeleteEvent(tOneTwoCo chart);

    // "Places (3)", "Events (1)".
    QString PlaceCounter(tOneTwoCo chart) const;
    QString EventCounter(tOneTwoCo chart);

private:
    static tOneTwoCo Other(tOneTwoCo c) { return c == tOneTwoCo::one ? tOneTwoCo::two : tOneTwoCo::one; }

    tProgramModel& model_;
};

} // namespace ortolan
