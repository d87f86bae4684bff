#pragma once

#include "SearchBodies.h"

#include <functional>

namespace ortolan {

// The two states around a sign change of f, closer than the tolerances.
struct tBracket {
    tSearchState a, b;   // f(a) and f(b) have opposite signs (or one is zero)
    double fa = 0, fb = 0;
    // The end with the smaller |f|.
    const tSearchState& Nearer() const { return std::abs(fa) <= std::abs(fb) ? a : b; }
};

// Narrows a sign change of f between the states a and b by false position
// (Illinois variant, falling back to halving when one end stalls) until
// |f| <= fTolerance or the interval is shorter than uTolerance.
tBracket NarrowSignChange(tSearchBodies& bodies, tSearchState a, tSearchState b,
                          const std::function<double(const tSearchState&)>& f,
                          double fTolerance, double uTolerance);

// The same with Newton steps on `slope` (df/du from the speeds the states
// carry), started from the end nearer the root. A Newton step that leaves
// the bracket or gains less than half falls back to false position, as do
// all steps where `slope` gives no finite value (near a station).
tBracket NewtonSignChange(tSearchBodies& bodies, tSearchState a, tSearchState b,
                          const std::function<double(const tSearchState&)>& f,
                          const std::function<double(const tSearchState&)>& slope,
                          double fTolerance, double uTolerance);

// The same by Brent's method (inverse quadratic interpolation through the
// last three values, secant steps, halving where they would stray or stall),
// for a smooth f without a derivative the states carry: the speed at a
// station, which false position approaches slowly from one side where the
// speed curves.
tBracket BrentSignChange(tSearchBodies& bodies, tSearchState a, tSearchState b,
                         const std::function<double(const tSearchState&)>& f,
                         double fTolerance, double uTolerance);

} // namespace ortolan
