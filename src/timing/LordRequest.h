#pragma once

#include "TimeLords.h"

#include <array>

namespace ortolan::timing {

enum class tLordTechnique { Profections, Firdaria, Releasing };

// The choices of a time-lord view or command.
struct tLordChoice {
    tLordTechnique technique = tLordTechnique::Profections;
    bool spirit = true;           // releasing: from the Lot of Spirit, else Fortune
    int levels = 2;               // profections and firdaria 1-2, releasing 1-4
    double yearDays = 0.0;        // 0: the technique's own (releasing 360, else the tropical year)
    bool quadrant = false;        // profections by the signs of the quadrant-house cusps
    bool nodesAfterMars = false;  // firdaria of a night chart
    bool capricorn30 = false;     // releasing: Capricorn 30 years instead of 27
    double fromAge = 0.0, toAge = 90.0;
};

// The facts of the chart the periods start from (longitudes in the chart's zodiac).
struct tLordChart {
    double birthJd = 0.0;  // UT
    double asc = 0.0, sun = 0.0, moon = 0.0;
    std::array<double, 13> cusps{};  // 1-12
    bool night = false;
};

// The periods of the choice that overlap the age range, levels up to the
// choice's, in order.
std::vector<tLordPeriod> LordPeriods(const tLordChart& chart, const tLordChoice& choice);

// The technique's name in the command line and JSON: "profections", "firdaria", "releasing".
const char* TechniqueKey(tLordTechnique t);

} // namespace ortolan::timing
