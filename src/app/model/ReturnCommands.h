#pragma once

#include "timeseries/ReturnChart.h"

#include "core/Planet.h"

namespace ortolan {

class tProgramModel;
class tAtlasWindows;

// What the Return dialog asks for.
struct tReturnChoice {
    int body = code::Sun;
    bool byYear = false;     // the return of a year (from 1 January, UT) instead of the next after a date
    int year = 2000;
    QString afterDate;       // display date, the next return from its 0:00 UT on
    int offset = 0;          // Sun and Moon: 90, 180, 270 for quarter and half returns
    bool sidereal = false;   // to the natal sidereal longitude (precession-corrected)
    enum class tPlace { Birth, Default, Other };
    tPlace place = tPlace::Birth;
    tReturnPlace other;      // the place chosen with the atlas for tPlace::Other
};

// The return shown last, for the previous and next buttons.
struct tReturnState {
    bool active = false;
    tOneTwoCo natal = tOneTwoCo::one;  // the natal chart; the return is in the other one
    tReturnRequest request;
    tReturn shown;
    tReturnPlace place;
    QString zoneCode;        // the atlas zone of the place, empty when none was found
    int fixedZone = 0;       // the zone used without one
    QString natalName;
    QString shownPerson;     // the return chart's name, to see that it is still there
};

// The Return command: casts the return of a body to its natal longitude
// into the other chart at the birth place or another place, with that
// place's clock and zone at the return's instant, lays it around the natal
// chart and steps to the previous and next return.
class tReturnCommands {
public:
    explicit tReturnCommands(tProgramModel& model) : model_(model) {}

    // The natal chart of a page: its own chart, or the other one when the
    // page holds an event and the other a natal chart.
    tOneTwoCo NatalOf(tOneTwoCo page) const;
    // The dialog's first values: the Sun, today, the birth place, the zodiac mode.
    tReturnChoice DefaultChoice(tOneTwoCo page) const;
    // Casts the chosen return for the page's natal chart. False (with a
    // message) when there is no natal chart or no return; false when the
    // user keeps a changed chart.
    bool Cast(tOneTwoCo page, const tReturnChoice& choice);
    // The previous or next return of the one shown; false when none is shown
    // or none is found.
    bool Step(bool forward);
    // A return is shown and may be stepped from this page.
    bool CanStep(tOneTwoCo page) const;
    // The other place through the atlas dialog, opened with the natal
    // chart's country and date. True when a place was chosen.
    bool ChooseOtherPlace(tOneTwoCo page, tAtlasWindows& windows, tReturnChoice& choice);

private:
    bool Show(tReturnState state, const tReturn& r);
    tReturnClock ClockAt(const tReturnState& state, double jdUt) const;

    tProgramModel& model_;
};

} // namespace ortolan
