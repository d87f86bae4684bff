/*
 * Converts arcs of direction into ages under three keys: Ptolemy's takes one degree per year,
 * Naibod's the Sun's mean motion, and the solar arc the Sun's actual motion in right ascension on
 * the days after birth. For the solar arc, the constructor builds a cumulative table of daily
 * motion up to maxAge. AgeOf finds the day that holds an arc, then bisects within that day with
 * fresh ephemeris calls.
 */
#include "TimeKeys.h"

#include "Speculum.h"

#include <swephexp.h>

#include <cmath>

namespace ortolan::timing {

double tArcToAge::SunRa(double jdUt) const {
    double xx[6] = {};
    char serr[AS_MAXCH] = {};
    // xx[0] is the right ascension in degrees; the return value and serr are not read.
    swe_calc_ut(jdUt, SE_SUN, SEFLG_EQUATORIAL, xx, serr);
    return xx[0];
}

tArcToAge::tArcToAge(tTimeKey key, double birthJdUt, double maxAge) : key_(key), birthJd_(birthJdUt) {
    switch (key) {
    case tTimeKey::Ptolemy: maxArc_ = maxAge; break;
    // Example: 90 years give a maximum arc of about 88.71°.
    case tTimeKey::Naibod: maxArc_ = maxAge * kNaibodRate; break;
    case tTimeKey::SolarArc: {
        birthRa_ = SunRa(birthJdUt);
        // For maxAge 90 this is 91 days and 92 table entries; the extra day keeps the arc of
        // maxAge inside the table.
        const int days = int(std::ceil(maxAge)) + 1;
        double total = 0.0, last = birthRa_;
        dailyArc_.push_back(0.0);
        for (int d = 1; d <= days; ++d) {
            const double ra = SunRa(birthJdUt + d);
            // Norm360 carries the daily motion across the wrap of RA from 360 back to 0.
            total += Norm360(ra - last);
            last = ra;
            dailyArc_.push_back(total);
        }
        maxArc_ = total;
        break;
    }
    }
}

double tArcToAge::AgeOf(double arc) const {
    if (arc < 0 || arc > maxArc_)
        return -1.0;
    if (key_ == tTimeKey::Ptolemy)
        return arc;
    if (key_ == tTimeKey::Naibod)
        return arc / kNaibodRate;
    // The day that holds the arc, then the exact moment by bisection: the Sun's
    // motion in right ascension changes by a tenth through the year.
    size_t d = 1;
    // Example: arc 1.5 with a table of [0, 1.02, 2.03] stops at d = 2, bracketing days 1 to 2.
    while (d < dailyArc_.size() && dailyArc_[d] < arc)
        ++d;
    if (d >= dailyArc_.size())
        return -1.0;
    double lo = double(d - 1), hi = double(d);
    const double base = dailyArc_[d - 1];
    const double raAtLo = SunRa(birthJd_ + lo);
    // The search ends after 40 halvings or once the bracket is under 1e-9 days.
    for (int i = 0; i < 40 && hi - lo > 1e-9; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (base + Norm360(SunRa(birthJd_ + mid) - raAtLo) < arc)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

} // namespace ortolan::timing
