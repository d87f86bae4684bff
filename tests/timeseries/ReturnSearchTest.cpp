// Returns against the ephemeris itself: every instant is checked with
// swe_calc_ut, and every pass is found again by plain sampling and bisection.
#include "core/EphemerisFixture.h"

#include "timeseries/ReturnSearch.h"

#include <swephexp.h>

#include <cmath>

namespace ortolan::test {
namespace {

double Wrap180(double a) {
    a = std::fmod(a, 360.0);
    if (a >= 180.0) a -= 360.0;
    if (a < -180.0) a += 360.0;
    return a;
}

double Lon(double jd, int body, int flags) {
    double xx[6];
    char serr[AS_MAXCH];
    EXPECT_GE(swe_calc_ut(jd, body, flags, xx, serr), 0) << serr;
    return xx[0];
}

// Every moment in (t0, t1] the body stands at `target`, by sampling every h
// days and bisecting each sign change.
std::vector<double> SampledPasses(int body, int flags, double target, double t0, double t1, double h) {
    std::vector<double> out;
    double a = t0, fa = Wrap180(Lon(a, body, flags) - target);
    for (double b = t0 + h; b <= t1; b += h) {
        const double fb = Wrap180(Lon(b, body, flags) - target);
        if ((fa < 0) != (fb < 0) && std::abs(fa - fb) < 180.0) {
            double lo = a, hi = b, flo = fa;
            while (hi - lo > 1e-9) {
                const double m = (lo + hi) / 2, fm = Wrap180(Lon(m, body, flags) - target);
                if ((fm < 0) == (flo < 0)) { lo = m; flo = fm; } else { hi = m; }
            }
            out.push_back((lo + hi) / 2);
        }
        a = b;
        fa = fb;
    }
    return out;
}

struct tCase {
    const char* name;
    int body;
    double natalJd;
    double offset;
    double sampleDays;
    bool expectLoop;  // a return of three passes within the ten years
};

class ReturnSearchTest : public EphemerisTest, public ::testing::WithParamInterface<tCase> {};

TEST_P(ReturnSearchTest, EveryPassOverTenYearsAtTheNatalLongitude) {
    const tCase c = GetParam();
    tReturnRequest rq;
    rq.body = c.body;
    rq.natalJd = c.natalJd;
    rq.offset = c.offset;
    const auto target = ReturnTargetLongitude(rq);
    ASSERT_TRUE(target);
    const double natal = Lon(c.natalJd, c.body, SEFLG_SPEED);
    EXPECT_NEAR(std::abs(Wrap180(*target - natal - c.offset)), 0.0, 1e-9);

    const double t0 = JulianDay(2024, 1, 1, 0.0, true), t1 = t0 + 3652.5;
    const std::vector<double> sampled = SampledPasses(c.body, SEFLG_SPEED, *target, t0, t1, c.sampleDays);
    ASSERT_FALSE(sampled.empty());
    const std::vector<tReturn> found = FindReturnsAfter(rq, t0, int(sampled.size()) + 1);
    ASSERT_EQ(found.size(), sampled.size() + 1);
    EXPECT_GT(found.back().jdUt, t1) << "a pass too many within the ten years";
    bool loop = false;
    for (size_t i = 0; i < sampled.size(); ++i) {
        const tReturn& r = found[i];
        EXPECT_NEAR(r.jdUt, sampled[i], 1.0 / 86400.0) << c.name << " pass " << i;
        EXPECT_LE(std::abs(Wrap180(Lon(r.jdUt, c.body, SEFLG_SPEED) - *target)), 1e-4) << c.name << " pass " << i;
        EXPECT_GE(r.pass, 1);
        EXPECT_LE(r.pass, r.passes);
        // Passes of one return alternate: direct, retrograde, direct.
        EXPECT_EQ(r.direction, r.pass % 2 == 1 ? 1 : -1) << c.name << " pass " << i;
        if (i > 0) {
            EXPECT_GT(r.jdUt, found[i - 1].jdUt);
            if (r.pass > 1) {
                EXPECT_EQ(found[i - 1].pass, r.pass - 1);
            }
        }
        loop = loop || r.passes == 3;
    }
    EXPECT_EQ(loop, c.expectLoop) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ReturnSearchTest,
    ::testing::Values(
        tCase{"solar", code::Sun, 2433353.1, 0.0, 1.0, false},
        tCase{"lunar", code::Moon, 2433353.1, 0.0, 0.1, false},
        tCase{"half lunar", code::Moon, 2433353.1, 180.0, 0.1, false},
        tCase{"quarter solar", code::Sun, 2433353.1, 270.0, 1.0, false},
        // Mars at 21 degrees Cancer on 5 May 2023, inside its loop of
        // December 2024 to February 2025 (6 Leo back to 17 Cancer).
        tCase{"mars", code::Mars, 2460069.5, 0.0, 0.25, true}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(ReturnSearchTest, PassesAroundAStationAreNumberedFromTheReturnsStart) {
    // Asked in the middle of a loop: the retrograde pass comes first, counted
    // as the second of three.
    tReturnRequest rq;
    rq.body = code::Mars;
    rq.natalJd = 2460069.5;
    const std::vector<tReturn> all = FindReturnsAfter(rq, JulianDay(2023, 6, 1, 0.0, true), 8);
    auto loop = std::find_if(all.begin(), all.end(), [](const tReturn& r) { return r.passes == 3; });
    ASSERT_NE(loop, all.end());
    ASSERT_EQ(loop->pass, 1);
    const double between = ((loop + 1)->jdUt + loop->jdUt) / 2;
    const std::vector<tReturn> mid = FindReturnsAfter(rq, between, 2);
    ASSERT_EQ(mid.size(), 2u);
    EXPECT_NEAR(mid[0].jdUt, (loop + 1)->jdUt, 1.0 / 86400.0);
    EXPECT_EQ(mid[0].pass, 2);
    EXPECT_EQ(mid[0].passes, 3);
    EXPECT_EQ(mid[0].direction, -1);
    EXPECT_EQ(mid[1].pass, 3);

    // Stepping back from each pass gives the one before, with its number.
    for (auto it = all.begin() + 1; it != all.end(); ++it) {
        const auto prev = FindReturnBefore(rq, it->jdUt);
        ASSERT_TRUE(prev);
        EXPECT_NEAR(prev->jdUt, (it - 1)->jdUt, 1.0 / 86400.0);  // the same pass
        EXPECT_EQ(prev->pass, (it - 1)->pass);
        EXPECT_EQ(prev->passes, (it - 1)->passes);
    }
}

TEST_F(ReturnSearchTest, SiderealSolarReturnComesAboutADayLaterAtSeventy) {
    tReturnRequest rq;
    rq.body = code::Sun;
    rq.natalJd = JulianDay(1950, 3, 12, 13.5, true);
    const double after = JulianDay(2020, 1, 1, 0.0, true);
    const auto tropical = FindReturnsAfter(rq, after, 1);
    rq.iFlag |= SEFLG_SIDEREAL;
    const auto sidereal = FindReturnsAfter(rq, after, 1);
    ASSERT_EQ(tropical.size(), 1u);
    ASSERT_EQ(sidereal.size(), 1u);
    // Precession of 70 years: about 0.98 degrees, a day of the Sun's motion.
    const double later = sidereal[0].jdUt - tropical[0].jdUt;
    EXPECT_GT(later, 0.9);
    EXPECT_LT(later, 1.1);
    const double natalSidereal = Lon(rq.natalJd, code::Sun, SEFLG_SPEED | SEFLG_SIDEREAL);
    EXPECT_LE(std::abs(Wrap180(Lon(sidereal[0].jdUt, code::Sun, SEFLG_SPEED | SEFLG_SIDEREAL) - natalSidereal)), 1e-4);
}

TEST_F(ReturnSearchTest, BodiesWithoutReturnsAndTheEphemerisEdge) {
    tReturnRequest rq;
    rq.body = code::MeanNode;
    EXPECT_FALSE(ReturnTargetLongitude(rq));
    EXPECT_TRUE(FindReturnsAfter(rq, 2451545.0, 3).empty());
    // Chiron exists only from 675 to 4650: none before its first date.
    rq.body = code::Chiron;
    rq.natalJd = 2451545.0;
    EXPECT_FALSE(FindReturnBefore(rq, 1967601.5 + 10.0));
    EXPECT_EQ(FindReturnsAfter(rq, 2451545.0, 2).size(), 2u);
}

} // namespace
} // namespace ortolan::test
