// The scan's longer steps against the fixed step they replace: the same
// lines, each at the same moment, over long ranges of every kind of list;
// and the motion bounds the longer steps rest on against the ephemeris.
#include "ListFixture.h"

#include "timeseries/MotionBounds.h"
#include "timeseries/SearchBodies.h"

#include <swephexp.h>

#include <QRegularExpression>

#include <cmath>
#include <tuple>

namespace ortolan::test {
namespace {

struct tStepCase {
    const char* name;
    tListCase list;
};

void PrintTo(const tStepCase& c, std::ostream* os) { *os << c.name; }

class ScanStepTest : public EphemerisTest, public ::testing::WithParamInterface<tStepCase> {};

TEST_P(ScanStepTest, LongerStepsListTheSameLinesAtTheSameMoments) {
    const tListChart chart = ListChart(1950, 3, 12, 13.5);
    tTransitRequest request = ListRequest(chart, GetParam().list);
    const tTransitResult fast = RunList(request);
    request.fixedStep = true;
    const tTransitResult reference = RunList(request);
    ASSERT_FALSE(fast.failed);
    ASSERT_FALSE(reference.hits.empty());
    ASSERT_EQ(fast.hits.size(), reference.hits.size());
    // Progressed and directed moments lie on the scale of progressed days.
    const bool progressed = request.iTransit >= 200;
    const QRegularExpression clock(QStringLiteral("\\d+:\\d\\d"));
    for (size_t i = 0; i < fast.hits.size(); ++i) {
        const tListHit &f = fast.hits[i], &r = reference.hits[i];
        const std::string line = r.line.toStdString();
        // The same line, but for a minute the two moments may fall either side of.
        EXPECT_EQ(QString(f.line).replace(clock, QStringLiteral("-")), QString(r.line).replace(clock, QStringLiteral("-")))
            << f.line.toStdString() << " | " << line;
        const auto minuteOfDay = [&](const QString& text) {
            const QStringList hm = clock.match(text).captured().split(QLatin1Char(':'));
            return hm.size() == 2 ? hm[0].toInt() * 60 + hm[1].toInt() : -1;
        };
        const int apart = std::abs(minuteOfDay(f.line) - minuteOfDay(r.line));
        if (!progressed) {
            EXPECT_TRUE(apart == 0 || apart == 1 || apart == 1439) << f.line.toStdString() << " | " << line;
        }
        EXPECT_EQ(int(f.event), int(r.event)) << line;
        EXPECT_EQ(f.aspect, r.aspect) << line;
        EXPECT_EQ(f.target, r.target) << line;
        EXPECT_EQ(f.eclipse, r.eclipse) << line;
        // Both exact to 0.0001°; a station is a moment of no motion, found
        // to the refine step.
        EXPECT_LT(std::abs(SignedArc(f.hit.Pos, r.hit.Pos)), 1e-4) << line;
        // Measured: 23 s for the mean node over the houses (0.05° a day),
        // 6 minutes for progressed Mercury (a progressed day is a year).
        EXPECT_NEAR(f.hit.When, r.hit.When, progressed ? 5e-3 : 3e-4) << line;
    }
    // The longer steps are what makes the list cheap.
    EXPECT_LT(fast.ephemerisCalls, reference.ephemerisCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ScanStepTest,
    ::testing::Values(
        tStepCase{"SaturnToSunStationsNearBounds", {code::Saturn, code::Sun, code::None, 1950, 2049}},
        tStepCase{"MoonToSun", {code::Moon, code::Sun, code::None, 1950, 1952}},
        tStepCase{"MercuryToMidheaven", {code::Mercury, code::Midheaven, code::None, 1950, 1969}},
        tStepCase{"MarsToSunMidpointJupiter", {code::Mars, code::Sun, code::Jupiter, 1950, 1989}},
        tStepCase{"SaturnToAllBodies", {code::Saturn, code::AllPlanets, code::None, 1950, 2049}},
        tStepCase{"MarsToAllBodies", {code::Mars, code::AllPlanets, code::None, 1950, 1979}},
        tStepCase{"MoonToAllHouses", {code::Moon, code::AllHouses, code::None, 1950, 1951}},
        tStepCase{"MeanNodeToAllHouses", {code::MeanNode, code::AllHouses, code::None, 1950, 2049}},
        tStepCase{"ProgressedMoonToSun", {201, code::Sun, code::None, 1950, 2049}},
        tStepCase{"ProgressedMercuryToSun", {202, code::Sun, code::None, 1950, 2049}},
        tStepCase{"DirectedMoonToSun", {301, code::Sun, code::None, 1950, 2049}},
        tStepCase{"SunToProgressedMoon", {code::Sun, 201, code::None, 1950, 2009}},
        tStepCase{"Lunations", {code::Moon, code::Sun, code::None, 1990, 2009, true}},
        tStepCase{"SunMarsCycle", {code::Sun, code::Mars, code::None, 1950, 2049, true}},
        tStepCase{"PlutoShort", {code::Pluto, code::Sun, code::None, 1950, 2049, false, true}},
        tStepCase{"VenusEphemeris", {code::Venus, code::EphemerisOnly, code::None, 1950, 1989}},
        tStepCase{"CeresToMoon", {code::Ceres, code::Moon, code::None, 1950, 2049}}),
    [](const auto& info) { return std::string(info.param.name); });

// A scanned state whose moving target was carried on, made exact, is the
// state the ephemeris gives at that moment: for cycles and progressed targets.
TEST_F(EphemerisTest, ExactScannedStateIsTheStateAtItsMoment) {
    const tListChart chart = ListChart(1950, 3, 12, 13.5);
    const tListCase cases[] = {{code::Moon, code::Sun, code::None, 1990, 1991, true},
                               {code::Sun, 201, code::None, 1990, 1991}};
    for (const tListCase& c : cases) {
        const tTransitRequest request = ListRequest(chart, c);
        tSearchBodies bodies(request);
        ASSERT_TRUE(bodies.Prepare());
        const double start = bodies.CoordinateOf(request.transitDay);
        bodies.At(start);  // the position the target is carried on from
        const tSearchState scanned = bodies.AtScan(start + 0.7);
        ASSERT_TRUE(scanned.extrapolated) << c.moving;
        const long before = bodies.calls;
        const tSearchState exact = bodies.Exact(scanned);
        EXPECT_EQ(bodies.calls - before, 1) << c.moving;
        tSearchBodies fresh(request);
        ASSERT_TRUE(fresh.Prepare());
        const tSearchState reference = fresh.At(start + 0.7);
        EXPECT_FALSE(exact.extrapolated);
        EXPECT_TRUE(exact.valid);
        const std::tuple<const char*, double, double> fields[] = {
            {"x", exact.x, reference.x},
            {"speed", exact.speed, reference.speed},
            {"decl", exact.decl, reference.decl},
            {"target", exact.target, reference.target},
            {"targetSpeed", exact.targetSpeed, reference.targetSpeed}};
        for (const auto& [name, a, b] : fields)
            EXPECT_EQ(a, b) << c.moving << " " << name;
        EXPECT_EQ(exact.dir, reference.dir) << c.moving;
        // The carried-on target was close, but not the ephemeris's own.
        EXPECT_NE(scanned.target, exact.target) << c.moving;
        EXPECT_NEAR(scanned.target, exact.target, 1e-3) << c.moving;
    }
}

double WrapArc(double d) { return d - 360.0 * std::floor((d + 180.0) / 360.0); }

// The bounds hold on stretches the table was not sampled on (before 1800,
// after 2100 for the fast bodies), at steps of their own. Changes of speed
// are taken from the positions: the speed the ephemeris returns jumps a
// little at the joints of its files, where the positions stay smooth.
TEST_F(EphemerisTest, MotionBoundsHoldOutsideTheirSampledYears) {
    const int bodies[] = {code::Sun, code::Moon, code::Mercury, code::Venus, code::Mars, code::Jupiter,
                          code::Saturn, code::Uranus, code::Neptune, code::Pluto, code::MeanNode,
                          code::MeanLilith, code::Chiron, code::Ceres};
    for (int b : bodies) {
        const std::optional<tMotionBounds> m = MotionBoundsOf(b);
        ASSERT_TRUE(m) << b;
        const bool fast = b == code::Moon || b == code::Mercury || b == code::Venus;
        const double h = fast ? 0.13 : 1.7;
        const double t0 = fast ? JulianDay(2150, 1, 1, 0, true) : JulianDay(1720, 1, 1, 0, true);
        double x[3] = {}, d[3] = {};
        double worstSpeed = 0, worstDeclSpeed = 0, worstChange = 0, worstDeclChange = 0;
        for (int i = 0; i < 8000; ++i) {
            double xx[6], eq[6];
            char serr[AS_MAXCH];
            ASSERT_GE(swe_calc_ut(t0 + i * h, b, SEFLG_SPEED, xx, serr), 0) << serr;
            ASSERT_GE(swe_calc_ut(t0 + i * h, b, SEFLG_SPEED | SEFLG_EQUATORIAL, eq, serr), 0) << serr;
            EXPECT_GE(xx[3], m->minSpeed) << b;
            EXPECT_LE(xx[3], m->maxSpeed) << b;
            worstSpeed = std::max(worstSpeed, std::abs(xx[3]));
            x[0] = x[1]; x[1] = x[2]; x[2] = xx[0];
            d[0] = d[1]; d[1] = d[2]; d[2] = eq[1];
            if (i >= 1)
                worstDeclSpeed = std::max(worstDeclSpeed, std::abs(d[2] - d[1]) / h);
            if (i >= 2) {
                worstChange = std::max(worstChange, std::abs(WrapArc(x[2] - x[1]) - WrapArc(x[1] - x[0])) / (h * h));
                worstDeclChange = std::max(worstDeclChange, std::abs(d[2] - 2 * d[1] + d[0]) / (h * h));
            }
        }
        EXPECT_LE(worstDeclSpeed, m->declSpeed) << b;
        EXPECT_LE(worstChange, m->acceleration) << b;
        EXPECT_LE(worstDeclChange, m->declAcceleration) << b;
        // The bounds are not so wide that the scan would gain nothing.
        EXPECT_GT(worstSpeed, std::max(m->maxSpeed, -m->minSpeed) / 1.3) << b;
    }
}

} // namespace
} // namespace ortolan::test
