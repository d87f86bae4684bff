#pragma once

#include <QString>

namespace ortolan {

// Aspect codes of the list search.
namespace aspect {
inline constexpr int None = 0, Conjunction = 1, Opposition = 2, Trine = 3, Square = 4,
                     Sextile = 6, Quincunx = 7, Semisquare = 8, Sesquiquadrate = 9,
                     Semisextile = 10, BodyMet = 12;
} // namespace aspect

// A detected aspect: its code and the exact angle (target minus moving
// body, degrees in [0, 360)) it is near.
struct tAspectHit {
    int code = aspect::None;
    double exact = 0.0;
};

// The aspect whose exact angle lies within `orb` degrees of the angle
// target - moving, tested in the order conjunction, opposition, trine,
// square, sextile, quincunx, sesquiquadrate, semisquare.
tAspectHit DetectAspect(double target, double moving, double orb);

// The aspect of the multiple of 30 degrees nearest to `angle` (target minus
// moving body, degrees): what a body meeting a target's degree within the
// sign forms with it. Conjunction, semisextile, sextile, square, trine,
// quincunx or opposition; `exact` is that multiple in [0, 360).
tAspectHit AspectOfSigns(double angle);

// Signed difference a - b on a circle of `modulus` degrees, in
// [-modulus/2, modulus/2).
double SignedArc(double a, double b, double modulus = 360.0);

// Glyph letter of an aspect code 1-9, empty otherwise (and for the blank 5).
QString AspectSymbol(int code);

} // namespace ortolan
