#pragma once

#include "core/AngleMath.h"

#include <vector>

namespace ortolan::timing {

enum class tTimeKey { Ptolemy, Naibod, SolarArc };

// The Sun's mean daily motion, 0°59'08.33": one degree of arc is 1/this years under Naibod's key.
inline constexpr double kNaibodRate = 0.98564733;
// Days of one year of life when an age is turned into a date: the tropical year.
inline constexpr double kDaysPerYearOfLife = kDaysPerProgressedDay;

// Turns arcs of direction (degrees) into ages (years) for one chart. The
// solar arc key reads the Sun's right ascension on the days after birth (one
// day for a year), with the ephemeris of the calling thread.
class tArcToAge {
public:
    tArcToAge(tTimeKey key, double birthJdUt, double maxAge);
    // Age in years, or a negative value when the arc lies beyond the ages prepared.
    double AgeOf(double arc) const;
    // The largest arc that reaches maxAge.
    double MaxArc() const { return maxArc_; }

private:
    double SunRa(double jdUt) const;
    tTimeKey key_;
    double birthJd_;
    double birthRa_ = 0.0;
    double maxArc_ = 0.0;
    std::vector<double> dailyArc_;  // solar arc in RA after whole days
};

} // namespace ortolan::timing
