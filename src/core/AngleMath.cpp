/*
 * Angle helpers: truncating modulus, shorter-arc midpoints, conversion between calendar and
 * progressed Julian days, and sign, element and quality of a longitude.
 */
#include "AngleMath.h"

#include <cmath>

namespace ortolan {

double ReduceMod(double x, double modulus) {
    // Truncation keeps the sign, so -370 reduces to -10, not 350.
    return x - std::trunc(x / modulus) * modulus;
}

double ShortArcMidpoint(double a, double b) {
    double m = (a + b) / 2.0;
    // If the plain average lies more than 90 degrees from b, the shorter arc is on the other side.
    // For 350 and 10 the average is 180, which flips to 360 and is returned as 0.
    if (std::fabs(m - b) > 90.0)
        m = m > 180.0 ? m - 180.0 : m + 180.0;
    return m >= 360.0 ? m - 360.0 : m;
}

double ProgressedDay(double natalJd, double calendarJd) {
    return natalJd + (calendarJd - natalJd) / kDaysPerProgressedDay;
}

double CalendarDay(double natalJd, double progressedJd) {
    return natalJd + (progressedJd - natalJd) * kDaysPerProgressedDay;
}

int SignIndex(double longitude) { return int(std::trunc(longitude / 30.0)); }

// Adding 4 before the second modulus keeps negative signs in 0-3.
int ElementOfSign(int sign) { return ((sign % 4) + 4) % 4; }

int QualityOfSign(int sign) { return ((sign % 3) + 3) % 3; }

tSignParts SignParts(double longitude) {
    const int s = SignIndex(longitude);
    return {longitude / 30.0, ElementOfSign(s), QualityOfSign(s)};
}

} // namespace ortolan
