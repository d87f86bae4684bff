#pragma once

#include "Actions.h"

#include "core/Planet.h"

namespace ortolan {

class tProgramModel;

// The calculation buttons, synastry switches, mode switch and shortcut
// actions of the main window.
class tCommands {
public:
    explicit tCommands(tProgramModel& model) : model_(model) {}

    // Radix (0), progression (1), transit plus progression (2) and direction
    // (3) buttons of chart one or two. A derived chart needs an event chart
    // and a natal chart; otherwise "Err13" explains it.
    void CalcClick(tOneTwoCo chart, int kind);
    // The list button of a slot; the list of an event chart goes to the
    // natal chart.
    void ListCalcClick(tOneTwoCo slot);
    // Lays the other chart over chart one or two (or takes it away).
    void SynButtonClick(tOneTwoCo chart);
    // Birth-chart lists or cycle lists.
    void ModeSwitch();
    // Selects the three lists and draws the chart (0) or starts a list (1,
    // cycle list 2) for the active page.
    void PerformAction(int birth, int transit, int midpoint, int actionType, bool shortOutput);
    void PerformAction(const tActionRecord& action) {
        PerformAction(action.b, action.t, action.m, action.a, action.sb);
    }

    // Redraws the active chart and the chart it is laid over.
    void RefreshAll();

private:
    tProgramModel& model_;
};

} // namespace ortolan
