#include "map/AcgLines.h"
#include "map/AcgRequest.h"

#include "core/ChartCalculator.h"
#include "core/Ephemeris.h"

#include <swephexp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace ortolan {
namespace {

class AcgLinesTest : public ::testing::Test {
protected:
    void SetUp() override { SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe")); }
    void TearDown() override { CloseEphemeris(); }
};

struct tChartFixture {
    tComputedChart chart;
    tAcgChart facts;
};

tChartFixture MakeChart(double jdUt, int houseSystem, bool timeUnknown = false) {
    tChartFixture f;
    tChartSettings settings;
    settings.houseSystem = houseSystem;
    f.chart = ComputeChart(jdUt, {13.4, 52.5}, settings, timeUnknown);
    f.facts.planets = &f.chart.planets;
    f.facts.siderealTime = f.chart.siderealTime;
    f.facts.obliquity = f.chart.obliquity;
    f.facts.houseLetter = HouseSystemLetter(houseSystem);
    f.facts.timeUnknown = timeUnknown;
    return f;
}

// House position straight from the ephemeris, as an independent check.
double FreshHousePosition(const tAcgGeometry& g, double lon, double lat) {
    double point[2] = {g.longitude, g.latitude};
    char error[AS_MAXCH] = {};
    const double armc = std::fmod(g.siderealTime * 15.0 + lon + 720.0, 360.0);
    return swe_house_pos(armc, lat, g.obliquity, g.houseLetter, point, error);
}

double ArcForward(double from, double to, double turn) {
    return std::fmod(to - from + 2.0 * turn, turn);
}

// At an emitted point the body stands on cusp c + 1: its house position
// there is past the cusp by no more than one hundredth of longitude moves it
// (one hundredth east it is already on the other side).
void ExpectOnCusp(const tAcgGeometry& g, const tGeoPoint& p, int cuspNumber, const std::string& what) {
    const double here = FreshHousePosition(g, p.lon, p.lat);
    const double east = FreshHousePosition(g, p.lon + 0.01, p.lat);
    const double pastCusp = ArcForward(cuspNumber, here, 12.0);
    const double stepMove = ArcForward(east, here, 12.0);
    EXPECT_LE(pastCusp, stepMove + 1e-9) << what << " lon " << p.lon << " lat " << p.lat << " position " << here
                                         << " east " << east;
    EXPECT_LT(stepMove, 0.5) << what << " lat " << p.lat;
}

// On the ecliptic a second, unrelated check: the cusp longitudes of
// swe_houses_armc a hundredth west and at the point enclose the body.
void ExpectCuspLongitudeEncloses(const tAcgGeometry& g, const tGeoPoint& p, int cuspNumber, const std::string& what) {
    const auto cuspAt = [&](double lon) {
        double cusps[13] = {};
        double ascmc[10] = {};
        const double armc = std::fmod(g.siderealTime * 15.0 + lon + 720.0, 360.0);
        swe_houses_armc(armc, p.lat, g.obliquity, g.houseLetter, cusps, ascmc);
        return cusps[cuspNumber];
    };
    const double here = cuspAt(p.lon);
    const double east = cuspAt(p.lon + 0.01);
    EXPECT_LE(ArcForward(here, g.longitude, 360.0), ArcForward(here, east, 360.0) + 1e-9)
        << what << " lon " << p.lon << " lat " << p.lat << " cusp " << here << " .. " << east << " body "
        << g.longitude;
}

TEST_F(AcgLinesTest, EveryPointLiesOnItsCuspInEveryHouseSystem) {
    // Venus, and the Sun/Moon midpoint, of 1 January 2000 13:00 UT.
    const struct {
        int body;
        int midpoint;
    } kPoints[] = {{3, 0}, {0, 2}, {7, 0}};
    for (int system = 0; system < 6; ++system) {
        const tChartFixture f = MakeChart(2451545.0 + 1.0 / 24.0, system);
        for (const auto& point : kPoints) {
            for (int axis = 0; axis < kAcgAxisCount; ++axis) {
                const tAcgRequest request{point.body, point.midpoint, axis, true};
                const tAcgGeometry g = AcgGeometryOf(f.facts, request);
                const tAcgResult r = AcgLineOf(f.facts, request);
                ASSERT_TRUE(r.line.has_value());
                const std::string what = std::string(1, f.facts.houseLetter) + " body " + std::to_string(point.body) +
                                         " axis " + std::to_string(axis);
                const int cusp = AcgCuspOfAxis(axis);
                const bool meridian = cusp == 3 || cusp == 9;
                // Below the polar circles every point rises and culminates somewhere.
                ASSERT_GE(r.line->points.size(), meridian ? 10u : 6u) << what;
                if (meridian)  // found at the equator, where every system has the meridian as cusp
                    ExpectOnCusp(g, {r.line->points[0].lon, 0.0}, cusp + 1, what + " equator");
                for (const tGeoPoint& p : r.line->points) {
                    // The equal system's tenth cusp is not the meridian, and the
                    // ephemeris has no Koch position off the ecliptic: their
                    // vertical lines are checked at the equator only.
                    if (meridian && p.lat != 0.0 &&
                        (g.houseLetter == 'E' || (g.houseLetter == 'K' && g.latitude != 0.0)))
                        continue;
                    ExpectOnCusp(g, p, cusp + 1, what);
                    if (g.latitude == 0.0)
                        ExpectCuspLongitudeEncloses(g, p, cusp + 1, what);
                }
            }
        }
    }
}

TEST_F(AcgLinesTest, MeridianLinesAreVerticalAndCentredOnTheirLongitude) {
    const tChartFixture f = MakeChart(2451545.0 + 1.0 / 24.0, 0);
    for (int axis : {3, 9, kAcgAxisIC, kAcgAxisMidheaven}) {
        const tAcgResult r = AcgLineOf(f.facts, {7, 0, axis, false});
        ASSERT_EQ(r.line->points.size(), 10u) << axis;
        for (size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(r.line->points[i].lon, r.line->points[0].lon) << axis;
            EXPECT_EQ(r.line->points[i].lat, kAcgLatitudes[i]);
        }
        EXPECT_EQ(r.line->centre, r.line->points[0].lon) << "even for chart two";
        // At the equator the body is on the cusp (the check above covers the rest).
        ExpectOnCusp(AcgGeometryOf(f.facts, {7, 0, axis, false}), {r.line->points[0].lon, 0.0},
                     AcgCuspOfAxis(axis) + 1, "meridian");
    }
    // MC and IC lie half a turn apart.
    const double mc = AcgLineOf(f.facts, {7, 0, 9, true}).line->centre;
    const double ic = AcgLineOf(f.facts, {7, 0, 3, true}).line->centre;
    EXPECT_NEAR(ArcForward(mc, ic, 360.0), 180.0, 0.02);
}

TEST_F(AcgLinesTest, LatitudesWhereTheBodyNeverRisesGiveNoPoint) {
    // 15 September 2006 0:00 UT: the Moon at declination +28.7, circumpolar
    // north of 61.3 and never risen south of -61.3.
    const tChartFixture f = MakeChart(2453993.5, 0);
    ASSERT_GT(f.chart.planets[1].PlanetDecl, 28.0);
    const tAcgResult r = AcgLineOf(f.facts, {1, 0, kAcgAxisAscendant, true});
    std::set<double> latitudes;
    for (const tGeoPoint& p : r.line->points)
        latitudes.insert(p.lat);
    EXPECT_EQ(latitudes, (std::set<double>{50, 30, 10, -10, -30, -50}));
    const tAcgGeometry g = AcgGeometryOf(f.facts, {1, 0, kAcgAxisAscendant, true});
    for (const tGeoPoint& p : r.line->points)
        ExpectOnCusp(g, p, 1, "Moon rising");
    // On the ecliptic (latitude 0 instead of the Moon's) the point rises up to 66.
    const tAcgResult ecliptic = AcgLineOf(f.facts, {1, 0, 0, true});
    EXPECT_EQ(ecliptic.line->points.front().lat, 66.0);
}

TEST_F(AcgLinesTest, CentreOfACuspLineIsItsPointAtLatitudeTen) {
    const tChartFixture f = MakeChart(2451545.0 + 1.0 / 24.0, 0);
    const tAcgResult one = AcgLineOf(f.facts, {3, 0, kAcgAxisDescendant, true});
    const tAcgResult two = AcgLineOf(f.facts, {3, 0, kAcgAxisDescendant, false});
    ASSERT_EQ(one.line->points.size(), 10u);
    EXPECT_EQ(one.line->centre, one.line->points[kAcgCentreRow].lon);
    EXPECT_NE(one.line->centre, 0.0);
    EXPECT_EQ(two.line->centre, 0.0);
    EXPECT_EQ(two.line->points.size(), one.line->points.size());
    // Longitudes are whole hundredths.
    for (const tGeoPoint& p : one.line->points)
        EXPECT_NEAR(p.lon * 100.0, std::round(p.lon * 100.0), 1e-6);
}

TEST_F(AcgLinesTest, UnknownBirthTimeGivesNoLine) {
    const tChartFixture f = MakeChart(2451545.0, 0, true);
    const tAcgResult r = AcgLineOf(f.facts, {0, 0, 0, true});
    EXPECT_FALSE(r.line.has_value());
    EXPECT_EQ(r.errorKey, "Err14");
}

TEST(AcgGeometry, PointAndCuspOfEachRequest) {
    tChartList planets(31);
    planets[0].PlanetPos = 350.0;
    planets[0].PlanetLat = 0.0;
    planets[1].PlanetPos = 10.0;
    planets[1].PlanetLat = 4.0;
    planets[16].PlanetPos = 200.0;
    planets[16].PlanetLat = -6.0;
    const tAcgChart chart{&planets, 1.0, 23.4, 'K', false};
    const struct {
        tAcgRequest request;
        double longitude, latitude;
        int cusp;
    } kCases[] = {
        {{1, 0, 0, true}, 10.0, 0.0, 0},            // cusp 1 on the ecliptic
        {{1, 0, 11, true}, 10.0, 0.0, 11},          // cusp 12
        {{1, 0, kAcgAxisAscendant, true}, 10.0, 4.0, 0},
        {{1, 0, kAcgAxisIC, true}, 10.0, 4.0, 3},
        {{1, 0, kAcgAxisDescendant, true}, 10.0, 4.0, 6},
        {{1, 0, kAcgAxisMidheaven, true}, 10.0, 4.0, 9},
        {{0, 2, kAcgAxisMidheaven, true}, 0.0, 2.0, 9},   // midpoint across 0 Aries
        {{0, 2, 9, true}, 0.0, 0.0, 9},
        {{16, 1, kAcgAxisAscendant, true}, 275.0, -3.0, 0},  // Asbolus/Sun: the shorter arc
    };
    for (const auto& c : kCases) {
        const tAcgGeometry g = AcgGeometryOf(chart, c.request);
        EXPECT_NEAR(g.longitude, c.longitude, 1e-9) << c.request.axis;
        EXPECT_NEAR(g.latitude, c.latitude, 1e-9) << c.request.axis;
        EXPECT_EQ(g.cusp, c.cusp);
        EXPECT_EQ(g.houseLetter, 'K');
    }
    EXPECT_THROW(AcgGeometryOf(chart, {17, 0, 0, true}), std::out_of_range);
    EXPECT_THROW(AcgGeometryOf(chart, {0, 0, 16, true}), std::out_of_range);
}

} // namespace
} // namespace ortolan
