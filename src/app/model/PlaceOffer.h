#pragma once

#include "AtlasRoundTrip.h"

#include <QString>

namespace ortolan {

class tProgramModel;

// The first start's offer above the chart: charts use the default place
// 0°00 W / 0°00 S until the user sets a place of their own.
class tPlaceOffer {
public:
    explicit tPlaceOffer(tProgramModel& model) : model_(model) {}

    // "Charts for now use 0°00 W / 0°00 S."
    QString Text() const;
    // Opens the atlas; the place chosen, its country and its zone become the
    // default place, saved in the preferences, and the charts of the present
    // moment are computed anew for it. False when nothing was chosen.
    bool SetPlace(tAtlasWindows& windows);
    // Hides the offer for good (the preferences, with the default place, are saved).
    void Dismiss();

private:
    tProgramModel& model_;
};

} // namespace ortolan
