// The void-of-course Moon against a search of its own: the Moon's ingresses
// by hourly steps and bisection, and for each the last exact Ptolemaic aspect
// to each body found by stepping back hour by hour.
#include "TimingFixture.h"

#include "timing/VoidMoon.h"

#include <swephexp.h>

#include <cmath>

namespace ortolan::test {
namespace {

using namespace ortolan::timing;

double Lon(double jd, int body) {
    double xx[6];
    char serr[AS_MAXCH];
    swe_calc_ut(jd, body, 0, xx, serr);
    return xx[0];
}
int SignAt(double jd) { return int(Lon(jd, SE_MOON) / 30.0); }
double Off(double jd, int body, double angle) {
    return std::remainder(Lon(jd, SE_MOON) - Lon(jd, body) - angle, 360.0);
}

struct tExpected {
    double start, end;
    int body, aspect, sign;
};

std::vector<tExpected> Reference(double fromJd, double toJd, const std::vector<int>& bodies) {
    const double hour = 1.0 / 24.0;
    std::vector<tExpected> out;
    // Ingresses from a week before the range, so a period over its start is seen.
    for (double t = fromJd - 7.0; t < toJd + 4.0; t += hour) {
        if (SignAt(t) == SignAt(t + hour))
            continue;
        double lo = t, hi = t + hour;
        for (int i = 0; i < 50; ++i) {
            const double mid = 0.5 * (lo + hi);
            (SignAt(mid) == SignAt(t) ? lo : hi) = mid;
        }
        const double ingress = hi;
        tExpected e{-1e9, ingress, -1, -1, SignAt(ingress)};
        for (int body : bodies)
            for (double angle : {0.0, 60.0, 90.0, 120.0, 180.0, 240.0, 270.0, 300.0})
                for (double b = ingress; b > ingress - 6.0; b -= hour) {
                    const double a = std::max(b - hour, ingress - 6.0);
                    // The Moon's lead grows: the offset passes zero from below.
                    if (!(Off(a, body, angle) < 0 && Off(b, body, angle) >= 0))
                        continue;
                    double l = a, h = b;
                    for (int i = 0; i < 50; ++i) {
                        const double mid = 0.5 * (l + h);
                        (Off(mid, body, angle) < 0 ? l : h) = mid;
                    }
                    if (h > e.start)
                        e = {h, ingress, body, int(angle > 180 ? 360 - angle : angle), e.sign};
                    break;
                }
        if (e.end >= fromJd && e.start <= toJd)
            out.push_back(e);
    }
    return out;
}

void ExpectSame(const std::vector<tVoidPeriod>& got, const std::vector<tExpected>& want, const char* name) {
    const double minute = 1.0 / 1440.0;
    ASSERT_EQ(got.size(), want.size()) << name;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].startJd, want[i].start, minute) << name << " " << i;
        EXPECT_NEAR(got[i].endJd, want[i].end, minute) << name << " " << i;
        EXPECT_EQ(got[i].body, want[i].body) << name << " " << i;
        EXPECT_EQ(got[i].aspect, want[i].aspect) << name << " " << i;
        EXPECT_EQ(got[i].sign, want[i].sign) << name << " " << i;
        if (i > 0) {
            EXPECT_GT(got[i].startJd, got[i - 1].endJd) << name << " " << i;
        }
    }
}

using VoidMoonTest = TimingTest;

TEST_F(VoidMoonTest, AYearAgreesWithAnIndependentSearch) {
    const double from = 2461406.5;  // 1.1.2027 0:00 UT
    const double to = 2461771.5;    // 1.1.2028
    const std::vector<int> classic{SE_SUN, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN};
    const std::vector<tExpected> want = Reference(from, to, classic);
    ASSERT_GT(want.size(), 150u);
    ExpectSame(FindVoidPeriods(from, to, {}), want, "2027");

    // Ranges that start and end inside void periods list those periods whole.
    const double midFirst = 0.5 * (want[10].start + want[10].end);
    const double midLast = 0.5 * (want[20].start + want[20].end);
    const std::vector<tExpected> inner(want.begin() + 10, want.begin() + 21);
    ExpectSame(FindVoidPeriods(midFirst, midLast, {}), inner, "inside");
    // A range between two periods holds none.
    size_t g = 30;
    while (want[g + 1].start - want[g].end < 3.0 / 24.0)
        ++g;
    const double gapFrom = want[g].end + 1.0 / 24.0, gapTo = want[g + 1].start - 1.0 / 24.0;
    EXPECT_TRUE(FindVoidPeriods(gapFrom, gapTo, {}).empty());
}

TEST_F(VoidMoonTest, TheModernBodiesAgreeToo) {
    const double from = 2461406.5, to = 2461437.5;  // January 2027
    const std::vector<int> modern{SE_SUN,     SE_MERCURY, SE_VENUS,   SE_MARS,
                                  SE_JUPITER, SE_SATURN,  SE_URANUS, SE_NEPTUNE, SE_PLUTO};
    tVoidOptions o;
    o.modern = true;
    ExpectSame(FindVoidPeriods(from, to, o), Reference(from, to, modern), "modern");
}

} // namespace
} // namespace ortolan::test
