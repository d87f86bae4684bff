/*
 * Checks angle helpers with hand-worked numbers: shorter-arc midpoints, truncating reduction,
 * calendar and progressed days, sign element and quality, moon phase classes and their short
 * names.
 */
#include "core/AngleMath.h"
#include "core/MoonPhase.h"

#include <gtest/gtest.h>

namespace ortolan {
namespace {

TEST(AngleMath, ShortArcMidpoint) {
    // The midpoint lies on the shorter arc in either order: 270 and 90.5 pass through 180, giving
    // 180.25; 270 and 89.5 pass through 0, giving 359.75.
    struct { double a, b, mid; } const cases[] = {
        {350, 10, 0}, {10, 350, 0}, {100, 200, 150}, {0, 180, 90},
        {200, 100, 150}, {300, 60, 0}, {270, 90.5, 180.25}, {270, 89.5, 359.75}, {359, 359, 359},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ShortArcMidpoint(c.a, c.b), c.mid, 1e-12) << c.a << "/" << c.b;
}

TEST(AngleMath, ReduceModTruncates) {
    // The modulus defaults to 360, and a negative input keeps its sign.
    EXPECT_DOUBLE_EQ(ReduceMod(370.5), 10.5);
    EXPECT_DOUBLE_EQ(ReduceMod(-10.0), -10.0);
    EXPECT_DOUBLE_EQ(ReduceMod(65.0, 30.0), 5.0);
}

TEST(AngleMath, ProgressionDaysAreInverse) {
    const double natal = 2433000.25;
    EXPECT_NEAR(ProgressedDay(natal, natal + 365.2422454 * 30), natal + 30, 1e-9);
    EXPECT_NEAR(CalendarDay(natal, ProgressedDay(natal, 2460000.5)), 2460000.5, 1e-6);
}

TEST(AngleMath, SignElementAndQuality) {
    // 245.5 / 30 gives sign 8, and 8 % 4 = 0 and 8 % 3 = 2 fit the element and quality expected;
    // 100 gives sign 3 and 40 gives sign 1.
    EXPECT_EQ(SignParts(245.5).element, 0);  // Sagittarius: fire
    EXPECT_EQ(SignParts(245.5).quality, 2);  // mutable
    EXPECT_DOUBLE_EQ(SignParts(245.5).signs, 245.5 / 30);
    EXPECT_EQ(SignParts(100).element, 3);    // Cancer: water
    EXPECT_EQ(SignParts(100).quality, 0);    // cardinal
    EXPECT_EQ(SignParts(40).quality, 1);     // Taurus: fixed
}

TEST(MoonPhase, PhaseClasses) {
    // The moon is measured from the sun around the circle: 10 against 355 is 15 degrees on, and
    // 100 against 280 is 180.
    struct { double moon, sun; int cls; } const cases[] = {
        {10, 355, 1}, {44.9, 0, 2}, {359.5, 0, 23}, {0, 0, 0}, {2.99, 0, 0},
        {3, 0, 1}, {45, 0, 3}, {87, 0, 5}, {90, 0, 6}, {180, 0, 12}, {270, 0, 18},
        {318, 0, 22}, {100, 280, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhaseClass(c.moon, c.sun), c.cls) << c.moon << " - " << c.sun;
}

TEST(MoonPhase, ShortNamesAreShiftedByOne) {
    // Names are indexed one past the class, so -1 takes the first entry and 29 lies past the end,
    // giving an empty text.
    const QStringList names{"-", "New", "Cresc."};
    EXPECT_EQ(PhaseShortName(names, -1), "-");
    EXPECT_EQ(PhaseShortName(names, 0), "New");
    EXPECT_EQ(PhaseShortName(names, 1), "Cresc.");
    EXPECT_TRUE(PhaseShortName(names, 29).isEmpty());
}

} // namespace
} // namespace ortolan
