/*
 * Builds the time-lord periods of a chart for one choice. It picks the year length, derives the
 * starting sign and calls the technique's generator, then keeps only the periods within the age
 * range and level depth.
 */
#include "LordRequest.h"

#include "Lots.h"
#include "TimeKeys.h"

#include <algorithm>
#include <cmath>

namespace ortolan::timing {

const char* TechniqueKey(tLordTechnique t) {
    switch (t) {
    case tLordTechnique::Profections: return "profections";
    case tLordTechnique::Firdaria: return "firdaria";
    case tLordTechnique::Releasing: return "releasing";
    }
    // Reached only for a value outside the enum, which gives an empty key.
    return "";
}

std::vector<tLordPeriod> LordPeriods(const tLordChart& chart, const tLordChoice& c) {
    const bool releasing = c.technique == tLordTechnique::Releasing;
    // A zero or negative yearDays counts as unset: releasing then uses 360 days and the others use
    // kDaysPerYearOfLife.
    const double yearDays = c.yearDays > 0 ? c.yearDays : releasing ? 360.0 : kDaysPerYearOfLife;
    // Truncation and the clamp keep the sign index within 0-11: 359.9 gives 11, 360 gives 12 and
    // is clamped to 11, and -0.1 truncates to 0.
    const auto sign = [](double lon) { return std::clamp(int(lon / 30.0), 0, 11); };
    std::vector<tLordPeriod> all;
    switch (c.technique) {
    case tLordTechnique::Profections: {
        tProfectionOptions p;
        p.startSign = sign(chart.asc);
        p.yearDays = yearDays;
        if (c.quadrant)
            for (int h = 1; h <= 12; ++h)
                p.houseSigns.push_back(sign(chart.cusps[size_t(h)]));
        // The ages are turned into profection-year counts in the chosen year length, with the
        // start floored and the end ceiled so the whole age range is covered.
        all = Profections(chart.birthJd, p, int(std::floor(c.fromAge * kDaysPerYearOfLife / yearDays)),
                          int(std::ceil(c.toAge * kDaysPerYearOfLife / yearDays)));
        break;
    }
    case tLordTechnique::Firdaria:
        all = Firdaria(chart.birthJd, {chart.night, c.nodesAfterMars, yearDays}, c.toAge);
        break;
    case tLordTechnique::Releasing: {
        tReleasingOptions r;
        const double lot = c.spirit ? LotOfSpirit(chart.asc, chart.sun, chart.moon, chart.night)
                                    : LotOfFortune(chart.asc, chart.sun, chart.moon, chart.night);
        r.lotSign = sign(lot);
        r.levels = c.levels;
        r.capricorn30 = c.capricorn30;
        r.yearDays = yearDays;
        all = Releasing(chart.birthJd, r, c.toAge);
        break;
    }
    }
    // Firdaria and releasing get only toAge, so periods before fromAge are cut here by the day
    // window, and levels deeper than c.levels are dropped.
    std::vector<tLordPeriod> kept;
    for (const tLordPeriod& p : PeriodsWithin(all, chart.birthJd + c.fromAge * kDaysPerYearOfLife,
                                              chart.birthJd + c.toAge * kDaysPerYearOfLife))
        if (p.level <= c.levels)
            kept.push_back(p);
    return kept;
}

} // namespace ortolan::timing
