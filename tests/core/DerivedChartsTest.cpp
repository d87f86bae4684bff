/*
 * Checks derived charts against reference ephemeris values for a natal chart at kNatalJd in
 * Berlin. Progression maps each year of life to one day of planetary motion, and ProgressedDay,
 * CalendarDay and ProgressedYears convert between the two time scales. ComputeDerivedChart
 * computes the bodies at the progressed instant, interpolates the cusps and angles between the
 * whole days around it, and flags the entries as progressed. Transit on progression mixes
 * progressed and transiting bodies, and direction adds one solar arc to every natal position. The
 * EphemerisTest fixture supplies the ephemeris these calls need.
 */
#include "EphemerisFixture.h"

#include "core/AngleMath.h"
#include "core/Bodies.h"
#include "core/ChartCalculator.h"
#include "core/DerivedCharts.h"
#include "core/MoonPhase.h"

#include <cmath>

namespace ortolan {
namespace {

using test::EphemerisTest;

constexpr double kTolerance = 0.001;  // degrees
constexpr double kNatalJd = 2451545.0;  // 1 Jan 2000 12:00 UT
// Longitude first, then latitude; the tests pass kBerlin.lat and kBerlin.lon separately by name.
constexpr tChartPlace kBerlin{13.4, 52.5};

// Shortest angular distance in degrees, wrapping at 360: for 359.9 and 0.1 the raw difference
// 359.8 stays 359.8 after fmod, and min(359.8, 0.2) gives 0.2. Positions past 360, such as a natal
// position plus the arc, are handled the same way.
double AngleDiff(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// Turns years of life into the calendar Julian day at which one progressed day per year has
// passed; negative years give dates before birth.
double YearsAfterBirth(double years) { return kNatalJd + years * kDaysPerProgressedDay; }

// The request holds only the address of natal, so natal must stay alive for the whole call.
tDerivedChart Derive(tChartMode mode, double targetJd, const tChartList& natal) {
    tDerivedRequest r;
    r.mode = mode;
    r.natal = &natal;
    r.natalJd = kNatalJd;
    r.targetJd = targetJd;
    r.natalPlace = kBerlin;
    return ComputeDerivedChart(r, {});
}

TEST(ProgressedDayTest, OneYearOfLifeIsOneDayOfMotion) {
    // ProgressedDay and CalendarDay are inverses: 30 days of motion after birth correspond to 30
    // years of calendar time, and ProgressedYears recovers the years from the calendar day.
    EXPECT_NEAR(ProgressedDay(kNatalJd, YearsAfterBirth(1.0)), kNatalJd + 1.0, 1e-9);
    EXPECT_NEAR(ProgressedDay(kNatalJd, YearsAfterBirth(-0.5)), kNatalJd - 0.5, 1e-9);
    EXPECT_NEAR(CalendarDay(kNatalJd, kNatalJd + 30.0), YearsAfterBirth(30.0), 1e-6);
    EXPECT_NEAR(ProgressedYears(kNatalJd, YearsAfterBirth(42.25)), 42.25, 1e-9);
}

// References from swetest (-ut -fPl -house13.4,52.5,P) at the progressed
// instant and on the whole progressed days around it.
TEST_F(EphemerisTest, ProgressionAgreesWithEphemerisAndInterpolatesHouses) {
    const tChartList natal = ComputeChart(kNatalJd, kBerlin, {}, false).planets;
    const tDerivedChart d = Derive(tChartMode::Progressed, YearsAfterBirth(10.5), natal);
    EXPECT_NEAR(d.progressedJd, kNatalJd + 10.5, 1e-9);
    // 31 entries: indexes 0 to 18 hold bodies and points, and 19 to 30 hold the twelve cusps.
    ASSERT_EQ(d.chart.planets.size(), 31u);

    // Every body at the progressed instant 2451555.5.
    struct { int code; double lon; } const bodies[] = {
        {code::Sun, 291.0737112}, {code::Moon, 349.9080437}, {code::Mercury, 288.5588536},
        {code::Venus, 254.3146645}, {code::Mars, 336.1056031}, {code::Jupiter, 25.8633696},
        {code::Saturn, 40.2884985},
    };
    for (const auto& b : bodies) {
        const tPlanet* p = FindEntry(d.chart.planets, b.code);
        ASSERT_NE(p, nullptr);
        EXPECT_LT(AngleDiff(p->PlanetPos, b.lon), kTolerance) << b.code;
        EXPECT_TRUE(p->Progressed);
        EXPECT_FALSE(p->Directed);
    }

    // Houses halfway between 2451555.0 and 2451556.0, not those of the
    // progressed instant itself (which would put the AC near 203.8°).
    const double h0[] = {66.1977160, 86.8812491, 103.5824703, 121.4753179, 145.6267011, 186.4841967,
                         246.1977160, 266.8812491, 283.5824703, 301.4753179, 325.6267011, 6.4841967};
    const double h1[] = {67.4864948, 87.8072720, 104.4458463, 122.4272249, 146.8548470, 188.1981938,
                         247.4864948, 267.8072720, 284.4458463, 302.4272249, 326.8548470, 8.1981938};
    // Cusp n sits at index 18 + n and carries the number 100 + n; since 10.5 years lands halfway
    // between whole days, its expected value is the plain mean of the two days' values.
    for (int n = 1; n <= 12; ++n) {
        const tPlanet& cusp = d.chart.planets[size_t(18 + n)];
        EXPECT_EQ(cusp.PlanetNo, 100 + n);
        EXPECT_LT(AngleDiff(cusp.PlanetPos, (h0[n - 1] + h1[n - 1]) / 2.0), kTolerance) << n;
        EXPECT_TRUE(cusp.Progressed);
    }
    // The MC is the mean of the tenth cusps of the two whole days.
    EXPECT_LT(AngleDiff(d.chart.planets[kMidheavenPos].MCPos, (301.4753179 + 302.4272249) / 2.0), kTolerance);
    EXPECT_TRUE(d.chart.night);
}

TEST_F(EphemerisTest, ProgressionByOneYearEqualsTheChartOfTheNextDay) {
    const tChartList natal = ComputeChart(kNatalJd, kBerlin, {}, false).planets;
    const tChartList nextDay = ComputeChart(kNatalJd + 1.0, kBerlin, {}, false).planets;
    const tDerivedChart d = Derive(tChartMode::Progressed, YearsAfterBirth(1.0), natal);
    // One year after birth the progressed instant is a whole day, so interpolation must reproduce
    // every entry of that day's chart, cusps included.
    for (size_t i = 0; i < nextDay.size(); ++i)
        EXPECT_LT(AngleDiff(d.chart.planets[i].PlanetPos, nextDay[i].PlanetPos), kTolerance) << i;
    EXPECT_LT(AngleDiff(d.chart.planets[kMidheavenPos].MCPos, nextDay[kMidheavenPos].MCPos), kTolerance);
}

// Progressed angles: before birth the earlier whole day is the day before
// birth; an angle passing 0° between the two days is interpolated forward.
TEST_F(EphemerisTest, ProgressedAngleInterpolatesBetweenWholeDays) {
    const int flags = ChartFlags({});
    // In the 67.25-year case the next day's MC is written unwrapped as 360.96, so the
    // interpolation runs forward through 0°: 359.8859 + 1.0742 × 0.25 = 360.1545, reduced to
    // 0.1545.
    struct { double years; int which; double expected; } const cases[] = {
        {-0.5, 0, (49.9247043 + 51.5850157) / 2.0},      // AC between 2451544 and 2451545
        {-0.5, 1, (291.1576954 + 292.0850968) / 2.0},    // MC
        {10.5, 0, (66.1977160 + 67.4864948) / 2.0},
        {67.25, 1, std::fmod(359.8859348 + (360.9601715 - 359.8859348) * 0.25, 360.0)},  // MC over 0°
    };
    for (const auto& c : cases) {
        const double v = ProgressedAngle(kNatalJd, YearsAfterBirth(c.years), flags, kBerlin.lat, kBerlin.lon, 0,
                                         c.which);
        EXPECT_LT(AngleDiff(v, c.expected), kTolerance) << c.years << " " << c.which;
        // Results are always reduced into the range from 0 up to but not including 360.
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 360.0);
    }
    // The chart's cusps use the same rule: half a year before birth.
    const tChartList natal = ComputeChart(kNatalJd, kBerlin, {}, false).planets;
    const tDerivedChart d = Derive(tChartMode::Progressed, YearsAfterBirth(-0.5), natal);
    EXPECT_LT(AngleDiff(d.chart.planets[kAscendantPos].PlanetPos, (49.9247043 + 51.5850157) / 2.0), kTolerance);
    // Index 30 is the twelfth cusp, 18 + 12.
    EXPECT_LT(AngleDiff(d.chart.planets[30].PlanetPos, (347.6000867 + 349.3004349) / 2.0), kTolerance);
    // The chart's MC must equal ProgressedAngle with which set to 1 to within 1e-9.
    EXPECT_LT(AngleDiff(d.chart.planets[kMidheavenPos].MCPos,
                        ProgressedAngle(kNatalJd, YearsAfterBirth(-0.5), flags, kBerlin.lat, kBerlin.lon, 0, 1)),
              1e-9);
}

// Transit on progression: Sun to Mars progressed, the rest transiting at the
// calendar moment (swetest at 2455380.0435767).
TEST_F(EphemerisTest, TransitOnProgressionMixesTheTwoInstants) {
    const tChartList natal = ComputeChart(kNatalJd, kBerlin, {}, false).planets;
    const tDerivedChart d = Derive(tChartMode::TransitOnProgression, YearsAfterBirth(10.5), natal);
    // Sun, Moon and Mars carry the same values as in the 10.5-year progression test, while Jupiter
    // and Saturn carry those of the calendar moment.
    struct { int code; double lon; bool progressed; } const bodies[] = {
        {code::Sun, 291.0737112, true},   {code::Moon, 349.9080437, true}, {code::Mars, 336.1056031, true},
        {code::Jupiter, 2.6960680, false}, {code::Saturn, 178.7279091, false},
    };
    for (const auto& b : bodies) {
        const tPlanet* p = FindEntry(d.chart.planets, b.code);
        ASSERT_NE(p, nullptr);
        EXPECT_LT(AngleDiff(p->PlanetPos, b.lon), kTolerance) << b.code;
        EXPECT_EQ(p->Progressed, b.progressed) << b.code;
        EXPECT_TRUE(p->Valid);
    }
    // Mixing keeps the order of the first 19 entries, each OrderNo equal to its index.
    for (size_t i = 0; i < 19; ++i)
        EXPECT_EQ(d.chart.planets[i].OrderNo, int(i));
    EXPECT_LT(AngleDiff(d.chart.planets[kAscendantPos].PlanetPos, (66.1977160 + 67.4864948) / 2.0), kTolerance);
    EXPECT_TRUE(d.chart.planets[kAscendantPos].Progressed);
}

TEST_F(EphemerisTest, DirectionMovesEverythingByTheSolarArc) {
    const tChartList natal = ComputeChart(kNatalJd, kBerlin, {}, false).planets;
    const tDerivedChart d = Derive(tChartMode::Directed, YearsAfterBirth(30.0), natal);
    // The Sun 30 days after birth (swetest at 2451575.0) minus the natal Sun.
    const double arc = 310.9111714 - 280.3689187;
    // The arc is 310.9111714 - 280.3689187 = 30.5422527 degrees.
    EXPECT_NEAR(d.arc, arc, kTolerance);
    EXPECT_GT(d.arc, 29.0);
    EXPECT_LT(d.arc, 31.0);
    for (size_t i = 0; i < natal.size(); ++i) {
        const tPlanet& p = d.chart.planets[i];
        // Invalid natal entries stay invalid and are not moved.
        if (!natal[i].Valid) {
            EXPECT_FALSE(p.Valid) << i;
            continue;
        }
        EXPECT_LT(AngleDiff(p.PlanetPos, natal[i].PlanetPos + arc), kTolerance) << i;
        EXPECT_TRUE(p.Directed) << i;
        EXPECT_FALSE(p.Progressed) << i;
        // Directed entries lose their motion: relative speed is -1 for every entry, and for the
        // first 19 the speed, declination and retrograde flag are cleared.
        EXPECT_EQ(p.RelSpeed, -1.0) << i;
        if (i < 19) {
            EXPECT_EQ(p.Speed, 0.0) << i;
            EXPECT_EQ(p.PlanetDecl, 0.0) << i;
            EXPECT_FALSE(p.Retrograde) << i;
        }
    }
    EXPECT_LT(AngleDiff(d.chart.planets[kMidheavenPos].MCPos, natal[kMidheavenPos].MCPos + arc), kTolerance);
    // The first house cusp follows the natal ascendant shifted by the arc.
    EXPECT_LT(AngleDiff(d.chart.houses.cusps[1], natal[kAscendantPos].PlanetPos + arc), kTolerance);
    // The moon phase is taken over from the natal chart; since Sun and Moon move by the same arc,
    // their angle stays the same anyway.
    EXPECT_EQ(d.chart.planets[1].MoonPhase, natal[1].MoonPhase);
    EXPECT_EQ(d.chart.planets[1].MoonPhase, PhaseClass(natal[1].PlanetPos, natal[0].PlanetPos));
    EXPECT_TRUE(d.chart.night);
}

} // namespace
} // namespace ortolan
