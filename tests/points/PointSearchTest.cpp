/*
 * Checks the searches over time for declination parallels and star conjunctions against a plain
 * scan and bisection written in the test, using the library's own position functions. Each hit
 * must match the test's root to 1e-4 days, in kind and in time order. Star targets are recomputed
 * at every moment. An unknown star must give an error text and no hits.
 */
#include "points/PointSearch.h"

#include "core/Bodies.h"
#include "core/Ephemeris.h"

#include <swephexp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace ortolan {
namespace {

class PointSearchTest : public ::testing::Test {
protected:
    void SetUp() override { SetEphemerisPath("/usr/share/libswe/ephe"); }
    void TearDown() override { CloseEphemeris(); }
};

// The test's own search: a half-day scan and plain halving to 1e-9 days.
std::vector<double> Roots(const std::function<double(double)>& f, double from, double to) {
    std::vector<double> roots;
    double a = from, fa = f(a);
    // The loop tests a, not b, so the last step may reach up to half a day past to.
    for (double b = from + 0.5; a < to; b += 0.5) {
        const double fb = f(b);
        if ((fa < 0) != (fb < 0) && std::fabs(fb - fa) < 90) {
            double lo = a, hi = b;
            while (hi - lo > 1e-9) {
                const double mid = (lo + hi) / 2;
                ((f(mid) < 0) == (fa < 0) ? lo : hi) = mid;
            }
            roots.push_back((lo + hi) / 2);
        }
        a = b;
        fa = fb;
    }
    return roots;
}

double Declination(int body, double jd) {
    double xx[6];
    char serr[AS_MAXCH];
    EXPECT_GE(swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, serr), 0);
    return xx[1];
}

double Longitude(int body, double jd) {
    double xx[6];
    char serr[AS_MAXCH];
    EXPECT_GE(swe_calc_ut(jd, body, SEFLG_SWIEPH, xx, serr), 0);
    return xx[0];
}

// Maps a difference into the range -180 to 180. For example, 350 becomes -10 and -190 becomes 170.
double Wrapped(double d) {
    d = std::fmod(d, 360.0);
    return d > 180 ? d - 360 : d <= -180 ? d + 360 : d;
}

// Mars against a natal declination of 10.5° north over four years: every
// parallel and contra-parallel, each exact to 0.0001° of declination, at the
// moments the test's own bisection finds.
TEST_F(PointSearchTest, ParallelsMatchAnIndependentBisection) {
    // The window is four Julian years starting from JD 2458849.5.
    const double from = 2458849.5, to = from + 4 * 365.25;  // 2020-2024
    const double natal = 10.5;
    const tPointSearchResult r = FindParallels(code::Mars, natal, from, to, SEFLG_SPEED);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    std::vector<std::pair<double, tParallelKind>> expected;
    // Parallels are roots of declination minus natal, and contra-parallels are roots of
    // declination plus natal. The two lists are merged and sorted by time to match the order of
    // the hits.
    for (double t : Roots([&](double jd) { return Declination(code::Mars, jd) - natal; }, from, to))
        expected.push_back({t, tParallelKind::Parallel});
    for (double t : Roots([&](double jd) { return Declination(code::Mars, jd) + natal; }, from, to))
        expected.push_back({t, tParallelKind::Contraparallel});
    std::sort(expected.begin(), expected.end());
    // Requiring at least four crossings keeps an empty search from passing.
    ASSERT_GE(expected.size(), 4u);
    ASSERT_EQ(r.hits.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(r.hits[i].jdUt, expected[i].first, 1e-4);
        EXPECT_EQ(r.hits[i].kind, expected[i].second);
        const double target = expected[i].second == tParallelKind::Parallel ? natal : -natal;
        EXPECT_NEAR(Declination(code::Mars, r.hits[i].jdUt), target, 0.0001);
        // value is the declination reached, here +10.5 or -10.5.
        EXPECT_NEAR(r.hits[i].value, target, 0.0001);
    }
}

// Saturn over Regulus in 2005-2008: the star is
// taken at each moment, from the library's star function.
TEST_F(PointSearchTest, StarConjunctionsMatchAnIndependentBisection) {
    const double from = 2453371.5, to = 2454832.5;
    // The star is computed at each moment rather than once, so its precession over the years is
    // part of the target.
    const auto regulus = [](double jd) {
        char star[SE_MAX_STNAME + 1] = "Regulus";
        double xx[6];
        char serr[AS_MAXCH];
        EXPECT_GE(swe_fixstar2_ut(star, jd, SEFLG_SWIEPH, xx, serr), 0);
        return xx[0];
    };
    const std::vector<double> expected =
        Roots([&](double jd) { return Wrapped(Longitude(code::Saturn, jd) - regulus(jd)); }, from, to);
    ASSERT_GE(expected.size(), 1u);
    const tPointSearchResult r = FindStarConjunctions(code::Saturn, QStringLiteral("Regulus"), from, to, SEFLG_SPEED);
    ASSERT_EQ(r.hits.size(), expected.size()) << r.error.toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(r.hits[i].jdUt, expected[i], 1e-4);
        EXPECT_LT(std::fabs(Wrapped(Longitude(code::Saturn, r.hits[i].jdUt) - regulus(r.hits[i].jdUt))), 0.0001);
    }
    // In the first hit Saturn is direct.
    EXPECT_FALSE(r.hits[0].retrograde);

    // An unknown star gives an error text and no hits.
    const tPointSearchResult unknown = FindStarConjunctions(code::Saturn, QStringLiteral("Nosuchstar"), from, to, 0);
    EXPECT_TRUE(unknown.hits.empty());
    EXPECT_FALSE(unknown.error.isEmpty());
}

} // namespace
} // namespace ortolan
