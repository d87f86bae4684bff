// The exact events of the graphic ephemeris against the list search and the
// ephemeris itself.
#include "ListFixture.h"

#include "timeseries/EphemerisEvents.h"
#include "timeseries/SearchAspects.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace ortolan::test {
namespace {

class EphemerisEventsTest : public EphemerisTest {};

// Berlin, 12 March 1950, 13:30 UT.
tListChart NatalChart() { return ListChart(1950, 3, 12, 13.5, 13.4, 52.5, 1.0); }

double NatalLon(const tListChart& c, int code) {
    if (code == code::Ascendant)
        return c.chart.planets[kAscendantPos].PlanetPos;
    if (code == code::Midheaven)
        return c.chart.planets[kMidheavenPos].PlanetPos;
    return c.chart.planets[size_t(ListPosOf(code))].PlanetPos;
}

tEphemerisQuery YearQuery(const tListChart& chart, int year, std::vector<int> bodies, std::vector<int> natal) {
    tEphemerisQuery q;
    q.chart = chart;
    q.bodies = std::move(bodies);
    q.natal = std::move(natal);
    // The year in the chart's zone (UT+1).
    q.fromJd = JulianDay(year, 1, 1, 0.0, true) - 1.0 / 24;
    q.toJd = JulianDay(year + 1, 1, 1, 0.0, true) - 1.0 / 24;
    return q;
}

TEST_F(EphemerisEventsTest, NinetyDegreeMeetingsOfAYearAreTheListsConjunctionsSquaresAndOppositions) {
    const tListChart chart = NatalChart();
    struct tCase { int year; std::vector<int> bodies; std::vector<int> natal; };
    const tCase cases[] = {
        {2024, {code::Sun, code::Mars, code::Saturn}, {code::Sun, code::Moon, code::Ascendant, code::Midheaven}},
        {2025, {code::Mercury, code::Jupiter, code::Pluto}, {code::Venus, code::Saturn, code::TrueNode}},
        {1999, {code::Venus, code::Uranus, code::Chiron, code::MeanNode}, {code::Mars, code::Pluto, code::Midheaven}},
    };
    for (const tCase& c : cases) {
        const tEphemerisQuery q = YearQuery(chart, c.year, c.bodies, c.natal);
        const tEphemerisEvents events = FindEphemerisEvents(q);
        ASSERT_FALSE(events.failed);
        std::vector<std::tuple<int, int, double>> fromDial, fromList;
        for (const tEphemerisMeeting& m : MeetingsOfDial(events, 90)) {
            fromDial.emplace_back(m.body, m.natal, m.jdUt);
            // Exact where the ephemeris says so: the body stands at the angle.
            const double lon = *BodyLongitude(m.jdUt, m.body, kSpeedFlag);
            EXPECT_NEAR(SignedArc(lon - NatalLon(chart, m.natal), m.angle), 0.0, 1e-5)
                << c.year << " body " << m.body << " natal " << m.natal << " at " << m.angle;
            EXPECT_EQ(m.angle % 90, 0);
        }
        for (int body : c.bodies)
            for (int natal : c.natal) {
                tListCase lc;
                lc.moving = body;
                lc.natal = natal;
                lc.firstYear = c.year;
                lc.lastYear = c.year;
                for (const tListHit& h : RunList(ListRequest(chart, lc)).hits)
                    if (h.event == tHitEvent::Aspect && h.hit.When >= q.fromJd && h.hit.When <= q.toJd &&
                        (h.aspect == aspect::Conjunction || h.aspect == aspect::Square ||
                         h.aspect == aspect::Opposition))
                        fromList.emplace_back(body, natal, h.hit.When);
            }
        std::sort(fromDial.begin(), fromDial.end());
        std::sort(fromList.begin(), fromList.end());
        ASSERT_EQ(fromDial.size(), fromList.size()) << c.year;
        EXPECT_GT(fromDial.size(), 10u) << c.year;
        for (size_t k = 0; k < fromDial.size(); ++k) {
            EXPECT_EQ(std::get<0>(fromDial[k]), std::get<0>(fromList[k]));
            EXPECT_EQ(std::get<1>(fromDial[k]), std::get<1>(fromList[k]));
            // The same root finder from another start: the same moment
            // within its tolerance of 1e-5° (measured: 1.1 s, for Pluto).
            EXPECT_NEAR(std::get<2>(fromDial[k]), std::get<2>(fromList[k]), 2e-5) << c.year << " #" << k;
        }
    }
}

double SlowLongitude(int body, double jd, double* speed = nullptr) {
    double xx[6];
    char serr[AS_MAXCH];
    EXPECT_GE(swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_SPEED, xx, serr), 0) << serr;
    if (speed)
        *speed = xx[3];
    return xx[0];
}

double ArcFrom(double lon, double natalLon, int angle) {
    double a = std::fmod(lon - natalLon - angle, 360.0);
    if (a >= 180.0) a -= 360.0;
    if (a < -180.0) a += 360.0;
    return a;
}

// The moments a slow body stands `angle` degrees from a natal longitude,
// found without the list search: from the body's longitudes a day apart
// (these bodies move well under a degree a day and turn months apart), each
// change of sign of the arc bisected to a hundredth of a second.
std::vector<double> MeetingsFoundHere(int body, const std::vector<double>& daily, double fromJd, double natalLon,
                                      int angle) {
    std::vector<double> found;
    for (size_t k = 0; k + 1 < daily.size(); ++k) {
        const double a0 = ArcFrom(daily[k], natalLon, angle), a1 = ArcFrom(daily[k + 1], natalLon, angle);
        // A change of sign near 0°, not the jump at 180°.
        if ((a0 < 0) == (a1 < 0) || std::abs(a0 - a1) > 10.0)
            continue;
        double lo = fromJd + double(k), hi = lo + 1.0;
        while (hi - lo > 1e-7) {
            const double mid = (lo + hi) / 2;
            ((ArcFrom(SlowLongitude(body, mid), natalLon, angle) < 0) == (a0 < 0) ? lo : hi) = mid;
        }
        found.push_back((lo + hi) / 2);
    }
    return found;
}

// Ten years of the outer bodies over every natal point in the 90° dial,
// against the search above: every meeting there, each at its moment. The
// period spans many of the search's years, so a search of the first year
// alone loses most of them.
TEST_F(EphemerisEventsTest, TenYearsOfNinetyDegreeMeetingsEqualAnIndependentSearch) {
    const tListChart chart = NatalChart();
    tEphemerisQuery q;
    q.chart = chart;
    q.bodies = {code::Jupiter, code::Saturn, code::Uranus, code::Neptune, code::Pluto};
    q.natal = EphemerisNatalPoints();
    q.fromJd = JulianDay(2020, 1, 1, 0.0, true) - 1.0 / 24;
    q.toJd = JulianDay(2030, 1, 1, 0.0, true) - 1.0 / 24;
    const tEphemerisEvents events = FindEphemerisEvents(q);
    ASSERT_FALSE(events.failed);
    std::map<std::tuple<int, int, int>, std::vector<double>> dial, here;
    for (const tEphemerisMeeting& m : MeetingsOfDial(events, 90))
        dial[{m.body, m.natal, m.angle}].push_back(m.jdUt);
    size_t total = 0;
    for (int body : q.bodies) {
        std::vector<double> daily;
        for (double jd = q.fromJd; jd <= q.toJd; jd += 1.0)
            daily.push_back(SlowLongitude(body, jd));
        const double last = q.fromJd + double(daily.size() - 1);
        for (int natal : q.natal)
            for (int angle : {0, 90, 180, 270}) {
                std::vector<double> found = MeetingsFoundHere(body, daily, q.fromJd, NatalLon(chart, natal), angle);
                // The hours after the last whole day.
                const double a0 = ArcFrom(daily.back(), NatalLon(chart, natal), angle);
                const double a1 = ArcFrom(SlowLongitude(body, q.toJd), NatalLon(chart, natal), angle);
                EXPECT_TRUE((a0 < 0) == (a1 < 0) || std::abs(a0 - a1) > 10.0) << "a meeting after " << last;
                total += found.size();
                if (!found.empty())
                    here[{body, natal, angle}] = std::move(found);
            }
    }
    EXPECT_GT(total, 100u);
    double worstArc = 0.0, worstArcOfTime = 0.0;
    for (const auto& [key, moments] : here) {
        const auto& [body, natal, angle] = key;
        std::vector<double> shown = dial[key];
        std::sort(shown.begin(), shown.end());
        ASSERT_EQ(shown.size(), moments.size()) << "body " << body << " natal " << natal << " at " << angle;
        for (size_t k = 0; k < shown.size(); ++k) {
            double speed = 0.0;
            const double lon = SlowLongitude(body, shown[k], &speed);
            worstArc = std::max(worstArc, std::abs(ArcFrom(lon, NatalLon(chart, natal), angle)));
            // The moment's error as the arc the body moves in it: near a
            // station a tiny arc is many seconds.
            worstArcOfTime = std::max(worstArcOfTime, std::abs((shown[k] - moments[k]) * speed));
        }
    }
    for (const auto& [key, moments] : dial)
        EXPECT_TRUE(here.count(key)) << "a meeting found by the dial alone: body " << std::get<0>(key);
    // The search's tolerance is 1e-5°.
    EXPECT_LT(worstArc, 1e-5);
    EXPECT_LT(worstArcOfTime, 1e-5);
}

TEST_F(EphemerisEventsTest, DialsShowTheirOwnAngles) {
    const tListChart chart = NatalChart();
    const tEphemerisEvents events =
        FindEphemerisEvents(YearQuery(chart, 2024, {code::Sun, code::Mars}, {code::Moon, code::Midheaven}));
    const auto angles = [&](int dial) {
        std::vector<int> a;
        for (const tEphemerisMeeting& m : MeetingsOfDial(events, dial))
            a.push_back(m.angle);
        std::sort(a.begin(), a.end());
        a.erase(std::unique(a.begin(), a.end()), a.end());
        return a;
    };
    // The Sun meets every point at every multiple of 45° once a year.
    EXPECT_EQ(angles(360), std::vector<int>({0}));
    EXPECT_EQ(angles(90), std::vector<int>({0, 90, 180, 270}));
    EXPECT_EQ(angles(45), std::vector<int>({0, 45, 90, 135, 180, 225, 270, 315}));
    size_t sunMoon = 0;
    for (const tEphemerisMeeting& m : MeetingsOfDial(events, 45))
        sunMoon += m.body == code::Sun && m.natal == code::Moon;
    EXPECT_EQ(sunMoon, 8u);
    // No trine or sextile slips in as a meeting.
    for (const tEphemerisMeeting& m : events.meetings)
        EXPECT_EQ(m.angle % 45, 0);
}

TEST_F(EphemerisEventsTest, MercuryStationsOf2024AlternateAtTheirDates) {
    const tEphemerisEvents events = FindEphemerisEvents(YearQuery(NatalChart(), 2024, {code::Mercury}, {}));
    // Direct 2 Jan, retrograde 1 Apr, direct 25 Apr, retrograde 5 Aug,
    // direct 28 Aug, retrograde 26 Nov, direct 15 Dec 2024.
    const std::pair<int, int> expected[] = {{1, 2}, {4, 1}, {4, 25}, {8, 5}, {8, 28}, {11, 26}, {12, 15}};
    ASSERT_EQ(events.stations.size(), 7u);
    for (size_t k = 0; k < 7; ++k) {
        const tEphemerisStation& s = events.stations[k];
        EXPECT_EQ(s.dir, k % 2 == 0 ? 1 : -1) << k;
        EXPECT_NEAR(s.jdUt, JulianDay(2024, expected[k].first, expected[k].second, 12.0, true), 1.0) << k;
    }
    // Ingresses follow the signs, with the retrograde returns.
    ASSERT_FALSE(events.ingresses.empty());
    for (const tEphemerisIngress& i : events.ingresses) {
        const double lon = *BodyLongitude(i.jdUt + 1e-3, code::Mercury, kSpeedFlag);
        const double before = *BodyLongitude(i.jdUt - 1e-3, code::Mercury, kSpeedFlag);
        EXPECT_TRUE(int(lon / 30) == i.sign || int(before / 30) == i.sign);
    }
}

TEST_F(EphemerisEventsTest, TheMoonIsLeftOutOfLongPeriods) {
    const tListChart chart = NatalChart();
    tEphemerisQuery q = YearQuery(chart, 2024, {code::Moon}, {code::Sun});
    EXPECT_TRUE(FindEphemerisEvents(q).meetings.empty());
    EXPECT_TRUE(SampleEphemeris({code::Moon}, q.fromJd, q.toJd, 100, kSpeedFlag)[0].lon.empty());
    q.toJd = q.fromJd + 31;
    // A month: the Moon meets the natal Sun (21° Pisces) in the middle of January.
    const tEphemerisEvents month = FindEphemerisEvents(q);
    ASSERT_EQ(MeetingsOfDial(month, 360).size(), 1u);
    EXPECT_NEAR(MeetingsOfDial(month, 360)[0].jdUt, JulianDay(2024, 1, 15, 12.0, true), 2.0);
    EXPECT_EQ(SampleEphemeris({code::Moon}, q.fromJd, q.toJd, 100, kSpeedFlag)[0].lon.size(), 100u);
}

TEST_F(EphemerisEventsTest, ProgressCountsEverySearchAndAStopEndsEarly) {
    const tListChart chart = NatalChart();
    const tEphemerisQuery q =
        YearQuery(chart, 2024, {code::Sun, code::Saturn, code::Pluto}, {code::Sun, code::Moon, code::Midheaven});
    // Three bodies, each against three points and once for its stations.
    std::vector<std::pair<int, int>> reports;
    const tEphemerisEvents all = FindEphemerisEvents(q, nullptr, [&](int done, int total) {
        reports.emplace_back(done, total);
    });
    ASSERT_EQ(reports.size(), 12u);
    for (size_t k = 0; k < reports.size(); ++k)
        EXPECT_EQ(reports[k], std::make_pair(int(k) + 1, 12));
    EXPECT_FALSE(all.cancelled);

    // Stopped after the first body: cancelled, nothing of the later bodies.
    std::atomic<bool> stop{false};
    const tEphemerisEvents stopped = FindEphemerisEvents(q, &stop, [&](int done, int) {
        if (done == 4)
            stop = true;
    });
    EXPECT_TRUE(stopped.cancelled);
    for (const tEphemerisMeeting& m : stopped.meetings)
        EXPECT_EQ(m.body, code::Sun);
    EXPECT_LT(stopped.meetings.size(), all.meetings.size());
}

TEST(EphemerisCurves, ResampledCurvesFollowTheSamplesAcrossZero) {
    // Two columns a day apart, then five: in between on the short way round
    // 0°, never across the whole circle.
    tEphemerisCurve c;
    c.body = code::Sun;
    c.lon = {358.0, 2.0, 6.0};
    const tEphemerisCurve r = ResampleCurves({c}, 5)[0];
    ASSERT_EQ(r.lon.size(), 5u);
    const double expected[] = {358.0, 0.0, 2.0, 4.0, 6.0};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(r.lon[k], expected[k], 1e-9) << k;
    tEphemerisCurve empty;
    empty.body = code::Moon;
    EXPECT_TRUE(ResampleCurves({empty}, 5)[0].lon.empty());
}

TEST(EphemerisDials, AnglesOfEachDial) {
    struct tCase { int dial, angle; bool shown; };
    const tCase cases[] = {{360, 0, true},  {360, 90, false}, {90, 90, true},   {90, 270, true},
                           {90, 45, false}, {45, 135, true},  {45, 315, true},  {45, 120, false},
                           {90, 360, false}, {30, 0, false}};
    for (const tCase& c : cases)
        EXPECT_EQ(DialHasAngle(c.dial, c.angle), c.shown) << c.dial << " " << c.angle;
}

} // namespace
} // namespace ortolan::test
