// The exact moments of the search against a root search of its own: plain
// sampling of the angular distance and bisection, straight on the ephemeris.
#include "ListFixture.h"

#include "core/DerivedCharts.h"

#include <swephexp.h>

#include <cmath>
#include <functional>

namespace ortolan::test {
namespace {

// Folds an arc into [-180, 180): 350 becomes -10, -190 becomes 170 and 180 becomes -180. std::fmod
// keeps the sign of its input, which is why both corrections are needed.
double Wrap180(double a) {
    a = std::fmod(a, 360.0);
    if (a >= 180.0) a -= 360.0;
    if (a < -180.0) a += 360.0;
    return a;
}

// Returns the ecliptic longitude in xx[0] and, when asked, the daily speed in xx[3]. A failed call
// is recorded as a test failure, but the value is still returned.
double Longitude(double jd, int body, double* speed = nullptr) {
    double xx[6];
    char serr[AS_MAXCH];
    EXPECT_GE(swe_calc_ut(jd, body, SEFLG_SPEED, xx, serr), 0) << serr;
    if (speed) *speed = xx[3];
    return xx[0];
}

using tLonFn = std::function<double(double jd)>;

struct tRoot {
    double when;
    int aspect;
};

// Every moment in [t0, t1] at which target - moving passes an exact aspect
// angle, found by sampling every h days and bisecting each sign change.
std::vector<tRoot> IndependentRoots(const tLonFn& moving, const tLonFn& target, double t0, double t1,
                                    double h, const std::vector<std::pair<int, double>>& angles) {
    std::vector<tRoot> roots;
    // The raw difference is left unwrapped here; each angle is subtracted and wrapped separately
    // below.
    const auto arc = [&](double t) { return target(t) - moving(t); };
    double a = t0, arcA = arc(a);
    for (double b = t0 + h; b <= t1; b += h) {
        const double arcB = arc(b);
        for (const auto& [aspectCode, angle] : angles) {
            const double fa = Wrap180(arcA - angle), fb = Wrap180(arcB - angle);
            // A root needs a sign change with both ends within 30° of the angle. A pair such as fa
            // = 179 and fb = -179 is the wrap at ±180, not a pass, and is skipped.
            if (std::abs(fa) > 30 || std::abs(fb) > 30 || (fa < 0) == (fb < 0))
                continue;
            double lo = a, hi = b, flo = fa;
            // Sixty halvings shrink a half-day interval below the resolution of a double Julian
            // day, so the loop ends at the closest representable moment and needs no tolerance.
            for (int i = 0; i < 60; ++i) {
                const double mid = (lo + hi) / 2, fm = Wrap180(arc(mid) - angle);
                if ((fm < 0) == (flo < 0)) { lo = mid; flo = fm; } else { hi = mid; }
            }
            roots.push_back({(lo + hi) / 2, aspectCode});
        }
        // The right end becomes the next left end, so each longitude is computed once per sample.
        a = b;
        arcA = arcB;
    }
    return roots;
}

// Each code is paired with its angle and, except at 0 and 180, with 360 minus that angle. The arc
// is signed, so an aspect can be met from either side.
const std::vector<std::pair<int, double>> kAllAngles{
    {1, 0}, {2, 180}, {3, 120}, {3, 240}, {4, 90}, {4, 270}, {6, 60}, {6, 300},
    {7, 150}, {7, 210}, {9, 135}, {9, 225}, {8, 45}, {8, 315}};

// Keeps the entries of kAllAngles whose code is not listed, in their order. For example,
// Without({3, 6, 7}) leaves eight of the fourteen entries.
std::vector<std::pair<int, double>> Without(std::vector<int> codes) {
    std::vector<std::pair<int, double>> r;
    for (const auto& a : kAllAngles)
        if (std::find(codes.begin(), codes.end(), a.first) == codes.end())
            r.push_back(a);
    return r;
}

struct tExactCase {
    const char* name;
    tListCase list;
    double sampleDays;   // sampling step of the independent search
    std::vector<std::pair<int, double>> angles;
};

class ExactnessTest : public EphemerisTest, public ::testing::WithParamInterface<tExactCase> {};

TEST_P(ExactnessTest, EveryExactPassListedOnceAndExact) {
    const tExactCase& c = GetParam();
    const tListChart chart = ListChart(1950, 3, 12, 13.5);
    const tTransitRequest request = ListRequest(chart, c.list);
    const tTransitResult result = RunList(request);
    ASSERT_FALSE(result.failed);
    ASSERT_FALSE(result.hits.empty());

    const double natalJd = chart.jdUt;
    const auto natalLon = [&](int body) { return Longitude(natalJd, body); };
    // One day after birth for each tropical year: a moment 30 × 365.2422454 days after birth maps
    // to 30 days after birth.
    const auto progressed = [&](double t) { return natalJd + (t - natalJd) / 365.2422454; };
    tLonFn moving;
    if (c.list.moving == 220 || c.list.moving == 221) {
        moving = [&](double t) {
            return ProgressedAngle(natalJd, t, SEFLG_SPEED, chart.place.lat, chart.place.lon, 0,
                                   c.list.moving - 220);
        };
    } else if (c.list.moving >= 200 && c.list.moving < 215) {
        moving = [&](double t) { return Longitude(progressed(t), c.list.moving - 200); };
    } else if (c.list.moving > 300 && c.list.moving < 315) {
        const double natalSun = natalLon(0);
        const double natalPoint = chart.chart.planets[c.list.moving - 300].PlanetPos;
        moving = [=](double t) { return Longitude(progressed(t), 0) - natalSun + natalPoint; };
    } else {
        // Any other code is passed straight to the ephemeris as a body number at the real moment
        // t.
        moving = [&](double t) { return Longitude(t, c.list.moving); };
    }
    tLonFn target;
    if (c.list.natal >= 200 && c.list.natal <= 204) {
        target = [&](double t) { return Longitude(progressed(t), c.list.natal - 200); };
    } else {
        double targetLon = natalLon(c.list.natal);
        // Takes the mean of the two longitudes. When the mean lies more than 90° from the partner,
        // it is turned 180° to the near midpoint: 350 and 10 give 180, which is moved to 360, the
        // same point as 0.
        if (c.list.midpoint >= 0) {
            const double m = natalLon(c.list.midpoint);
            double mid = (targetLon + m) / 2;
            if (std::abs(mid - m) > 90) mid += mid > 180 ? -180 : 180;
            targetLon = mid;
        }
        target = [=](double) { return targetLon; };
    }

    // Compare where both searches looked: from the search's start to its last line.
    const double lead = c.list.moving == code::Moon ? 40 : 180;
    // Taking the end a day before the last line keeps that line, and any root at the very edge,
    // out of both sets alike.
    const double from = request.transitDay - lead + 1, to = result.hits.back().hit.When - 1;
    const std::vector<tRoot> roots = IndependentRoots(moving, target, from, to, c.sampleDays, c.angles);
    ASSERT_GE(roots.size(), 3u);

    std::vector<const tListHit*> exact;
    for (const tListHit& h : result.hits)
        if ((h.event == tHitEvent::Aspect || h.event == tHitEvent::End) && h.hit.When > from &&
            h.hit.When < to)
            exact.push_back(&h);

    // Each root must match exactly one listed pass of its code within half a day. This catches
    // missed passes as well as duplicated ones.
    for (const tRoot& root : roots) {
        int matches = 0;
        for (const tListHit* h : exact)
            if (h->aspect == root.aspect && std::abs(h->hit.When - root.when) < 0.5)
                ++matches;
        EXPECT_EQ(matches, 1) << "aspect " << root.aspect << " at JD " << std::fixed << root.when;
    }
    // With every root matched once, equal counts leave no listed pass without a root.
    EXPECT_EQ(exact.size(), roots.size());

    for (const tListHit* h : exact) {
        const double when = h->hit.When;
        // A code can have two angles, so the angle chosen is the one within 1° of the actual arc
        // at the pass.
        const auto angle = std::find_if(c.angles.begin(), c.angles.end(), [&](const auto& a) {
            return a.first == h->aspect &&
                   std::abs(Wrap180(target(when) - moving(when) - a.second)) < 1;
        });
        ASSERT_NE(angle, c.angles.end()) << h->line.toStdString();
        EXPECT_LT(std::abs(Wrap180(target(when) - moving(when) - angle->second)), 1e-4)
            << h->line.toStdString();
        // Each pass carries the direction of the body's motion at that moment.
        const double dt = c.sampleDays / 100;
        const int dir = Wrap180(moving(when + dt) - moving(when - dt)) < 0 ? -1 : 1;
        EXPECT_EQ(h->hit.Dir, dir) << h->line.toStdString();
        // The listed position is compared with the moving longitude folded into [0, 360). Negative
        // values get 360 added, and all others go through fmod.
        EXPECT_NEAR(h->hit.Pos, moving(when) < 0 ? moving(when) + 360 : std::fmod(moving(when), 360.0),
                    1e-6);
    }
}

// The sample step follows the speed of motion: 0.04 days for the Moon, 5 to 20 days for progressed
// and directed points. The cases built with Without check fewer aspect codes.
INSTANTIATE_TEST_SUITE_P(
    Passes, ExactnessTest,
    ::testing::Values(
        tExactCase{"JupiterToSunTenYears", {code::Jupiter, code::Sun, code::None, 2000, 2010}, 0.5, kAllAngles},
        tExactCase{"SaturnToSunSixtyYears", {code::Saturn, code::Sun, code::None, 1960, 2020}, 0.5, kAllAngles},
        tExactCase{"PlutoToSunEightyYears", {code::Pluto, code::Sun, code::None, 1950, 2030}, 1.0, kAllAngles},
        tExactCase{"MoonThreeYears", {code::Moon, code::Sun, code::None, 2001, 2004}, 0.04,
                   Without({3, 6, 7})},
        tExactCase{"JupiterToSunMoonMidpoint", {code::Jupiter, code::Sun, code::Moon, 1990, 2020}, 0.5,
                   Without({3, 6})},
        tExactCase{"ProgressedMoonToSun", {201, code::Sun, code::None, 1950, 2040}, 5.0, kAllAngles},
        tExactCase{"DirectedMarsToSun", {304, code::Sun, code::None, 1950, 2049}, 20.0, kAllAngles},
        tExactCase{"ProgressedMidheavenToSun", {221, code::Sun, code::None, 1950, 2049}, 20.0, kAllAngles},
        tExactCase{"SaturnToProgressedSun", {code::Saturn, 200, code::None, 1950, 1990}, 1.0, kAllAngles}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ortolan::test
