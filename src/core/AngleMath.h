#pragma once

namespace ortolan {

// Removes whole turns by truncation: a negative angle stays negative.
double ReduceMod(double x, double modulus = 360.0);

// Midpoint of two longitudes (degrees in [0, 360)) on the shorter arc, in [0, 360).
double ShortArcMidpoint(double a, double b);

// One day of motion per tropical year of the calendar.
inline constexpr double kDaysPerProgressedDay = 365.2422454;

// Progressed Julian day of calendar day t for the natal day n.
double ProgressedDay(double natalJd, double calendarJd);
// Calendar Julian day of progressed day p for the natal day n.
double CalendarDay(double natalJd, double progressedJd);

struct tSignParts {
    double signs = 0.0;  // longitude / 30, not truncated
    int element = 0;     // 0 fire, 1 earth, 2 air, 3 water
    int quality = 0;     // 0 cardinal, 1 fixed, 2 mutable
};
tSignParts SignParts(double longitude);

int SignIndex(double longitude);  // 0 Aries ... 11 Pisces
int ElementOfSign(int sign);
int QualityOfSign(int sign);

} // namespace ortolan
