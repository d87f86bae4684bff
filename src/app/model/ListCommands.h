#pragma once

#include "timeseries/ListDetails.h"
#include "timeseries/ListStart.h"

namespace ortolan {

class tProgramModel;

// The list commands around the search worker: starting a list for a slot
// (with its heading, refusals and progress), the details of a clicked line
// and loading a line's moment as chart one or chart two.
class tListCommands {
public:
    explicit tListCommands(tProgramModel& model) : model_(model) {}

    // The list start, run by the calculation for a list request. Sets
    // CalcBusy while the worker runs (the model clears it at its end).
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
    bool LoadMoment(tOneTwoCo target, double jdUt, double zoneDays, int gregflag, const QString& zone,
                    int calcWhat = 0);

private:
    tProgramModel& model_;
};

} // namespace ortolan
