#pragma once

#include "core/Planet.h"

#include <QString>

namespace ortolan {

class tProgramModel;

// The texts of the composite page's combination panel: the midpoint of the
// two charts in time (UT) and place, and the two names.
struct tCombinationPanel {
    QString date, time, tz, lon, lat;
    QString person1, person2;
};

// The composite of chart one and chart two, the combination chart and the
// lock that keeps both while the charts change.
class tCompositeCommands {
public:
    explicit tCompositeCommands(tProgramModel& model) : model_(model) {}

    // Run at the end of a calculation when both charts exist: rebuilds the
    // composite list (unless locked), its midpoint record (unless reCalc)
    // and the combination panel. False when a chart is missing (the
    // composite page is then not redrawn).
    bool CompositeStep(bool reCalc);
    // Loads the combination chart into chart one or two as an ordinary,
    // changed chart and locks the composite, which keeps showing the
    // composite of the charts loaded before.
    void LoadCombination(tOneTwoCo chart);
    // The lock button.
    void LockCompClick(bool down);
    // The composite's overlay buttons: chart one (1) or chart two (2) drawn
    // around the composite; pressing the shown one again takes it away.
    void SynButtonCompClick(int which);

private:
    void FillCombinationPanel();

    tProgramModel& model_;
};

} // namespace ortolan
