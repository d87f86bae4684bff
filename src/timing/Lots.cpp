/*
 * Day and night swap the Sun and Moon terms, Spirit takes the opposite order to Fortune, and
 * Norm360 wraps each sum.
 */
#include "Lots.h"

#include "Speculum.h"

namespace ortolan::timing {

double LotOfFortune(double asc, double sun, double moon, bool night) {
    return Norm360(night ? asc + sun - moon : asc + moon - sun);
}

double LotOfSpirit(double asc, double sun, double moon, bool night) {
    return Norm360(night ? asc + moon - sun : asc + sun - moon);
}

} // namespace ortolan::timing
