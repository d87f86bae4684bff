#pragma once

#include <optional>

namespace ortolan {

// Bounds of a body's geocentric motion (degrees, days), measured over
// 1800-2400 (1900-2100 for the fastest bodies, the ranges of the asteroid
// files for those) and widened by a safety margin. The list scan steps
// over a stretch only where these bounds prove that nothing can happen in it.
struct tMotionBounds {
    double minSpeed = 0;      // signed daily speed: never below
    double maxSpeed = 0;      // never above
    double acceleration = 0;  // |change of the daily speed| a day
    double declSpeed = 0;     // |declination change| a day
    double declAcceleration = 0;
    // Shortest time from one station to the next; 0 for bodies that never
    // turn. A step stays well below it, so that a wrong speed the ephemeris
    // returns at one instant cannot hide a whole retrograde loop.
    double stationGap = 0;

    bool Turns() const { return minSpeed < 0 && maxSpeed > 0; }
};

// The bounds of a body code of the ephemeris; none for codes without
// measured bounds (their lists keep the fixed step).
std::optional<tMotionBounds> MotionBoundsOf(int bodyCode);

// The same motion seen on the progressed time scale from the calendar:
// a progressed body moves its daily motion in a year.
tMotionBounds ProgressedAsCalendar(const tMotionBounds& b);

} // namespace ortolan
