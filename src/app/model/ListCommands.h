#pragma once

#include "timeseries/ListDetails.h"
#include "timeseries/ListStart.h"

#include "core/InstantZone.h"

#include <optional>

namespace ortolan {

class tProgramModel;

// The list commands around the search worker: starting a list for a slot
// (with its heading, refusals and progress), the details of a clicked line
// and loading a line's moment as chart one or chart two.
class tListCommands {
public:
    explicit tListCommands(tProgramModel& model) : model_(model) {}

    // The list start, run by the calculation for a list request. Sets
    // The search holds the ephemeris while the worker runs (the model gives
    // it back at its end).
    void StartList(tOneTwoCo slot, const tListChart& chart, bool eventChart, int chartYear);
    // The progress window's cancel button.
    void BarCancelClick();
    // A click on a line: remembers the row and returns the panel's texts;
    // nothing for an empty list or while a search runs.
    std::optional<tListDetails> CellClick(tOneTwoCo slot, int row);
    // Loads the remembered line of the active page's list as a new event
    // chart into chart one or two. False when nothing was loaded.
    bool LoadInto(tOneTwoCo target);
    // Loads a moment (UT) as a new event chart into chart one or two, with
    // the zone text and the place of the other chart; zoneDays and gregflag
    // give the displayed date and time. False when nothing was loaded.
    // tzname and dstState, when given, replace those of the other chart.
    bool LoadMoment(tOneTwoCo target, double jdUt, double zoneDays, int gregflag, const QString& zone,
                    int calcWhat = 0, std::optional<QString> tzname = std::nullopt,
                    std::optional<int> dstState = std::nullopt);

private:
    // The clock of the chart's place when the atlas knows it and it agrees
    // with the chart's zone.
    std::optional<tPlaceClock> PlaceClockOf(tOneTwoCo slot, const tListChart& chart) const;

    tProgramModel& model_;
};

} // namespace ortolan
