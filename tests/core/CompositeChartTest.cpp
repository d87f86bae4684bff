#include "EphemerisFixture.h"

#include "core/AngleMath.h"
#include "core/Bodies.h"
#include "core/ChartCalculator.h"
#include "core/CompositeChart.h"

#include <cmath>

namespace ortolan {
namespace {

using test::EphemerisTest;

double AngleDiff(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// A chart list with the given cusps (bodies at 0°).
tChartList ListWithCusps(const std::array<double, 12>& cusps, double mc) {
    tChartList list;
    for (int i = 0; i < 19; ++i) {
        tPlanet p;
        p.PlanetNo = BodyCodeAt(i, tLilith::Mean);
        p.OrderNo = i;
        p.Valid = true;
        list.push_back(p);
    }
    for (int n = 1; n <= 12; ++n) {
        tPlanet p;
        p.PlanetNo = p.OrderNo = 100 + n;
        p.PlanetPos = cusps[size_t(n - 1)];
        p.MCPos = n == 10 ? mc : 0.0;
        p.Valid = true;
        list.push_back(p);
    }
    return list;
}

TEST(CompositeChartTest, AscendantsOf350And10MeetAt0) {
    const tChartList one = ListWithCusps({350, 20, 50, 80, 110, 140, 170, 200, 230, 260, 290, 320}, 260);
    const tChartList two = ListWithCusps({10, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340}, 280);
    const tCompositeChart c = ComputeComposite(one, two);
    ASSERT_EQ(c.planets.size(), 31u);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_NEAR(c.cusps[size_t(n)], 30.0 * (n - 1), 1e-9) << n;
        const tPlanet& p = c.planets[size_t(18 + n)];
        EXPECT_EQ(p.PlanetNo, 100 + n);
        EXPECT_EQ(p.OrderNo, 18 + n);
        EXPECT_DOUBLE_EQ(p.PlanetPos, c.cusps[size_t(n)]);
        EXPECT_DOUBLE_EQ(p.H12, std::fmod(p.PlanetPos, 30.0));
    }
    EXPECT_NEAR(c.planets[kMidheavenPos].MCPos, 270.0, 1e-9);
    EXPECT_EQ(CompositeCusps(c.planets), c.cusps);
}

TEST(CompositeChartTest, CuspsOnTheFarSideOfTheirNeighbourAreTurned) {
    // AC 80° and 250° meet at 165°; the short-arc midpoint of the cusps 2 (100°
    // and 290°) is 15°, behind cusp 1: it is turned to 195°, and the cusps
    // after it follow in order around the wheel.
    const tChartList one = ListWithCusps({80, 100, 120, 150, 200, 240, 260, 280, 300, 330, 20, 60}, 330);
    const tChartList two = ListWithCusps({250, 290, 320, 350, 20, 50, 70, 110, 140, 170, 200, 230}, 170);
    const tCompositeChart c = ComputeComposite(one, two);
    const double expected[] = {165, 195, 220, 250, 290, 325, 345, 15, 40, 70, 110, 145};
    for (int n = 1; n <= 12; ++n)
        EXPECT_NEAR(c.cusps[size_t(n)], expected[n - 1], 1e-9) << n;
    // The Midheaven turns with its cusp, so the MC glyph stays on the cusp line.
    EXPECT_NEAR(c.planets[kMidheavenPos].MCPos, 70.0, 1e-9);
}

TEST_F(EphemerisTest, CompositeOfTwoRealChartsIsTheMidpointOfEveryEntry) {
    const tChartList one = ComputeChart(2451545.0, {13.4, 52.5}, {}, false).planets;
    const tChartList two = ComputeChart(2447892.75, {-74.0, 40.7}, {}, false).planets;
    const tCompositeChart c = ComputeComposite(one, two);
    ASSERT_EQ(c.planets.size(), 31u);
    for (size_t i = 0; i < 19; ++i) {
        const tPlanet& p = c.planets[i];
        EXPECT_DOUBLE_EQ(p.PlanetPos, ShortArcMidpoint(one[i].PlanetPos, two[i].PlanetPos)) << i;
        EXPECT_EQ(p.PlanetNo, one[i].PlanetNo);
        EXPECT_EQ(p.Valid, one[i].Valid && two[i].Valid);
        EXPECT_EQ(p.Speed, -1.0);
        EXPECT_EQ(p.MoonPhase, -1);
        EXPECT_FALSE(p.Retrograde || p.Progressed || p.Directed);
    }
    // Every cusp stays within a quarter turn of the one before it.
    for (int n = 2; n <= 12; ++n) {
        const double d = ReduceMod(c.cusps[size_t(n)] - c.cusps[size_t(n - 1)] + 360.0, 360.0);
        EXPECT_TRUE(d <= 90.0 || d >= 270.0) << n;
        // ... and is the short-arc midpoint or the point opposite it.
        const double m = ShortArcMidpoint(one[size_t(18 + n)].PlanetPos, two[size_t(18 + n)].PlanetPos);
        EXPECT_LT(std::min(AngleDiff(c.cusps[size_t(n)], m), AngleDiff(c.cusps[size_t(n)], m + 180.0)), 1e-9) << n;
    }
}

TEST(CombinationTest, MidInstantAndMidPlace) {
    struct { double lon1, lat1, lon2, lat2, lon, lat; } const cases[] = {
        {170.0, 50.0, -170.0, -10.0, 180.0, 20.0},  // over the date line
        {-170.0, 10.0, 170.0, 10.0, 180.0, 10.0},
        {13.4, 52.5, -74.0, 40.7, -30.3, 46.6},     // Berlin and New York: no date line
        {-10.0, 0.0, 175.0, 0.0, -97.5, 0.0},       // the short way passes 180°
        {100.0, 0.0, -100.0, 0.0, 180.0, 0.0},
    };
    for (const auto& c : cases) {
        const tCombination m = CombinationMoment(2451545.0, c.lon1, c.lat1, 2447892.75, c.lon2, c.lat2);
        EXPECT_NEAR(m.lon, c.lon, 1e-9) << c.lon1 << " " << c.lon2;
        EXPECT_NEAR(m.lat, c.lat, 1e-9);
        EXPECT_NEAR(m.jdUt, (2451545.0 + 2447892.75) / 2.0, 1e-9);
    }
}

} // namespace
} // namespace ortolan
