#pragma once

#include "TimeKeys.h"

#include <vector>

namespace ortolan::timing {

// One period of a time-lord technique. Level 1 is the largest period
// (profection year, firdaria period, releasing level 1), 2 the next, ...
struct tLordPeriod {
    int level = 1;
    int sign = -1;     // 0 Aries ... 11 Pisces; -1 where the technique has none (firdaria)
    int ruler = 0;     // body code of the lord (firdaria: also the nodes 11 and 160)
    double startJd = 0.0, endJd = 0.0;  // Julian day UT
    bool loosing = false;  // releasing: the period comes after the loosing of the bond
};

// Annual profections: the year n of life (from n birthdays) takes the n-th
// sign after the start sign, each month of it the next sign again. A year
// is `yearDays` long and starts at a birthday; a month is a twelfth.
// houseSigns (quadrant variant): the sign of the cusp of house n+1 for the
// year n (index 0 = house 1); empty for whole signs from startSign.
struct tProfectionOptions {
    int startSign = 0;                 // sign of the Ascendant
    std::vector<int> houseSigns;       // 12 entries for the quadrant variant, else empty
    double yearDays = kDaysPerYearOfLife;
};
std::vector<tLordPeriod> Profections(double birthJd, const tProfectionOptions& options, int fromYear, int toYear);

// Firdaria: the day or night order of the lords (75 years, then again),
// each planet's period in seven equal parts from the lord on in the
// Chaldean order; the nodes' periods have no parts. nodesAfterMars moves
// the nodes in a night chart behind Mars instead of at the end.
struct tFirdariaOptions {
    bool night = false;
    bool nodesAfterMars = false;
    double yearDays = kDaysPerYearOfLife;
};
std::vector<tLordPeriod> Firdaria(double birthJd, const tFirdariaOptions& options, double toAge);

// Zodiacal releasing from the sign of a lot: each sign lasts its lord's minor
// years (Capricorn 27 or 30) in units of yearDays on level 1, yearDays / 12
// on level 2 and a twelfth more on each further level. A level's periods
// start at the sign of their parent period; when they come round to it
// again, they loose the bond and go on from the opposite sign.
struct tReleasingOptions {
    int lotSign = 0;
    int levels = 3;           // 1-4
    bool capricorn30 = false;
    double yearDays = 360.0;
};
std::vector<tLordPeriod> Releasing(double birthJd, const tReleasingOptions& options, double toAge);

// The minor years of a sign's lord in releasing.
int ReleasingYears(int sign, bool capricorn30);
// The traditional (domicile) ruler of a sign.
int SignRuler(int sign);

// Keeps the periods that overlap [fromJd, toJd): one that starts at toJd is left out.
std::vector<tLordPeriod> PeriodsWithin(const std::vector<tLordPeriod>& periods, double fromJd, double toJd);

} // namespace ortolan::timing
