// The modes of the list search: plain ephemeris, short output, all houses,
// all bodies, lunations with eclipse classes, cancelling, the worker thread.
#include "ListFixture.h"

#include "timeseries/TransitThread.h"

#include "core/AngleMath.h"

#include <swephexp.h>

#include <cmath>

namespace ortolan::test {
namespace {

// Reads the ecliptic longitude at a UT Julian day; with SEFLG_SPEED, xx[3] is the daily speed in
// longitude. A second, equatorial call gives the declination in eq[1]. Error texts are ignored.
double Lon(double jd, int body, double* speed = nullptr, double* decl = nullptr) {
    double xx[6], eq[6];
    char serr[AS_MAXCH];
    swe_calc_ut(jd, body, SEFLG_SPEED, xx, serr);
    if (speed) *speed = xx[3];
    if (decl) {
        swe_calc_ut(jd, body, SEFLG_SPEED | SEFLG_EQUATORIAL, eq, serr);
        *decl = eq[1];
    }
    return xx[0];
}

// Maps any angle into [-180, 180). fmod keeps the sign of a, so both tests are needed: 350 becomes
// -10, and -190 becomes +170.
double Wrap180(double a) {
    a = std::fmod(a, 360.0);
    if (a >= 180.0) a -= 360.0;
    if (a < -180.0) a += 360.0;
    return a;
}

int Count(const tTransitResult& r, tHitEvent e) {
    return static_cast<int>(std::count_if(r.hits.begin(), r.hits.end(),
                                          [&](const tListHit& h) { return h.event == e; }));
}

// sampleDays is the step of the brute-force scan below. It must be shorter than the gap between
// two events of that body, so the Moon uses 0.02 days and Saturn 1 day.
struct tEphemerisCase {
    const char* name;
    int body;
    int firstYear, lastYear;
    double sampleDays;
};

class EphemerisOnlyTest : public EphemerisTest, public ::testing::WithParamInterface<tEphemerisCase> {};

// Stations, ingresses and bounds crossings, each once and at its moment.
TEST_P(EphemerisOnlyTest, ListsStationsIngressesAndBoundsAtTheirMoments) {
    const tEphemerisCase& c = GetParam();
    const tListChart chart = ListChart(1950, 3, 12, 13.5);
    // The natal slot holds EphemerisOnly, so the list should carry only the body's own events and
    // no aspects.
    const tTransitRequest request = ListRequest(chart, {c.body, code::EphemerisOnly, code::None, c.firstYear, c.lastYear});
    const tTransitResult result = RunList(request);
    ASSERT_FALSE(result.hits.empty());
    // The comparison window runs from one day after transitDay minus 40 days (Moon) or 180 days
    // (other bodies) to one day before the last hit; hits on or outside it are skipped below.
    const double from = request.transitDay - (c.body == code::Moon ? 40 : 180) + 1;
    const double to = result.hits.back().hit.When - 1;

    int ingresses = 0, stations = 0, bounds = 0;
    double prevSpeed = 0, prevDecl = 0;
    double prevLon = Lon(from, c.body, &prevSpeed, &prevDecl);
    // The limit of a year: the true obliquity on 1 December before it.
    const auto limitOf = [](double jd) {
        int y, m, d;
        double hour, xx[6];
        char serr[AS_MAXCH];
        swe_revjul(jd, SE_GREG_CAL, &y, &m, &d, &hour);
        swe_calc_ut(swe_julday(y - 1, 12, 1, 0.0, SE_GREG_CAL), SE_ECL_NUT, 0, xx, serr);
        return 1.00007 * xx[0];
    };
    // Each step compares the sign, the sign of the speed and whether |declination| exceeds the
    // year's limit with the previous sample, and every flip counts as one event. A step longer
    // than the gap between two events would miss both of them.
    for (double t = from + c.sampleDays; t <= to; t += c.sampleDays) {
        const double limitNow = limitOf(t);
        double speed, decl;
        const double lon = Lon(t, c.body, &speed, &decl);
        ingresses += SignIndex(lon) != SignIndex(prevLon);
        stations += (speed < 0) != (prevSpeed < 0);
        bounds += (std::abs(decl) > limitNow) != (std::abs(prevDecl) > limitNow);
        prevLon = lon; prevSpeed = speed; prevDecl = decl;
    }
    int listedIngresses = 0, listedStations = 0, listedBounds = 0;
    for (const tListHit& h : result.hits) {
        if (h.hit.When <= from || h.hit.When >= to)
            continue;
        const double t = h.hit.When;
        // The bracket around a hit is a fiftieth of the step; for Mercury that is 0.1 / 50 = 0.002
        // days, about three minutes.
        const double eps = c.sampleDays / 50;
        double s1, s2, d1, d2;
        const double l1 = Lon(t - eps, c.body, &s1, &d1), l2 = Lon(t + eps, c.body, &s2, &d2);
        EXPECT_EQ(h.hit.Dir, 0) << h.line.toStdString();
        switch (h.event) {
        case tHitEvent::Ingress:
            ++listedIngresses;
            // An ingress in the step of a bounds crossing carries its mark.
            listedBounds += h.line.endsWith(" +") || h.line.endsWith(" -");
            EXPECT_NE(SignIndex(l1), SignIndex(l2)) << h.line.toStdString();
            // Ingress lines are plain (second letter G) and carry "-" as their symbol.
            EXPECT_TRUE(h.line.startsWith("CG-")) << h.line.toStdString();
            // The listed position must already lie in the sign that is entered, the one of the
            // later sample.
            EXPECT_EQ(SignIndex(h.hit.Pos), SignIndex(l2)) << h.line.toStdString();
            break;
        case tHitEvent::Station:
            ++listedStations;
            EXPECT_NE(s1 < 0, s2 < 0) << h.line.toStdString();
            // The ending shows the new direction: " R S" when the speed after the station is
            // negative, "   S" when it turns direct.
            EXPECT_TRUE(h.line.endsWith(s2 < 0 ? " R S" : "   S")) << h.line.toStdString();
            break;
        case tHitEvent::Bounds:
            ++listedBounds;
            // At a bounds crossing the declination barely changes across the bracket and lies
            // within 0.02° of that year's limit.
            EXPECT_NEAR(std::abs(d1), std::abs(d2), 0.5);
            EXPECT_NEAR(std::abs(d1), limitOf(t), 0.02) << h.line.toStdString();
            EXPECT_TRUE(h.line.contains("~   ")) << h.line.toStdString();
            break;
        default:
            ADD_FAILURE() << "unexpected line " << h.line.toStdString();
        }
    }
    // Equal counts mean the list neither drops nor repeats an event inside the window.
    EXPECT_EQ(listedIngresses, ingresses);
    EXPECT_EQ(listedStations, stations);
    EXPECT_EQ(listedBounds, bounds);
    EXPECT_GT(ingresses, 0);
}

// Faster bodies get shorter spans and finer steps; each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Bodies, EphemerisOnlyTest,
    ::testing::Values(tEphemerisCase{"Moon", code::Moon, 2001, 2002, 0.02},
                      tEphemerisCase{"Mercury", code::Mercury, 2001, 2004, 0.1},
                      tEphemerisCase{"Mars", code::Mars, 2001, 2006, 0.25},
                      tEphemerisCase{"Saturn", code::Saturn, 2001, 2030, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

class ListModesTest : public EphemerisTest {};

TEST_F(ListModesTest, ShortOutputListsOnlyConjunctionsAndNoBounds) {
    const tListChart chart = ListChart(1950, 3, 12, 13.5);
    tListCase c{code::Mars, code::Sun, code::None, 2000, 2010};
    c.shortOutput = true;
    const tTransitResult r = RunList(ListRequest(chart, c));
    // Short output must still give several aspect lines, and every one of them must carry aspect
    // 1.
    ASSERT_GT(Count(r, tHitEvent::Aspect), 3);
    for (const tListHit& h : r.hits) {
        EXPECT_NE(h.event, tHitEvent::Bounds);
        if (h.event == tHitEvent::Aspect) {
            EXPECT_EQ(h.aspect, 1);
        }
    }
}

// Each line of the houses mode carries the next cusp in turn, and the body
// stands on that cusp.
TEST_F(ListModesTest, AllHousesMeetsTheCuspsInTurn) {
    const tListChart chart = ListChart(1950, 3, 12, 13.5);
    const tTransitResult r = RunList(ListRequest(chart, {code::Jupiter, code::AllHouses, code::None, 1950, 1975}));
    int previous = 0;
    int lines = 0;
    for (const tListHit& h : r.hits) {
        if (h.event != tHitEvent::Aspect)
            continue;
        ++lines;
        // House targets are numbered 100 plus the house, for example 107 for house 7.
        const int house = h.target - 100;
        EXPECT_TRUE(h.line.startsWith(QStringLiteral("CB%1").arg(house))) << h.line.toStdString();
        // previous is 0 until the first line, so the first cusp is not checked; previous % 12 + 1
        // turns house 12 into house 1.
        if (previous) {
            EXPECT_EQ(house, previous % 12 + 1) << h.line.toStdString();
        }
        previous = house;
        // Jupiter must stand within 1e-4° of the natal cusp at the listed moment.
        EXPECT_LT(std::abs(Wrap180(Lon(h.hit.When, code::Jupiter) - chart.chart.houses.cusps[house])), 1e-4);
    }
    EXPECT_GE(lines, 24);  // two rounds of the houses in 25 years
}

// Each line names the body met; the bodies follow the prepared order.
TEST_F(ListModesTest, AllBodiesMeetsTheBodiesInTheirOrder) {
    const tListChart chart = ListChart(1950, 3, 12, 13.5);
    const tTransitRequest request = ListRequest(chart, {code::Mars, code::AllPlanets, code::None, 2000, 2004});
    ASSERT_FALSE(request.H12Transit);
    const tTransitResult r = RunList(request);
    std::vector<int> order;
    // The expected order is the request's own planet list, keeping only valid entries.
    for (const tPlanet& p : request.planets)
        if (p.Valid)
            order.push_back(p.PlanetNo);
    int lines = 0;
    // expected starts at order.size(), which no index can equal, so the first line is not checked
    // against an order.
    size_t expected = order.size();
    for (const tListHit& h : r.hits) {
        if (h.event != tHitEvent::Aspect)
            continue;
        ++lines;
        EXPECT_TRUE(h.line.startsWith("CB$")) << h.line.toStdString();
        EXPECT_TRUE(h.line.endsWith(QStringLiteral(" B%1").arg(h.target))) << h.line.toStdString();
        const auto at = std::find(order.begin(), order.end(), h.target);
        ASSERT_NE(at, order.end());
        const size_t index = size_t(at - order.begin());
        if (expected < order.size()) {
            EXPECT_EQ(index, expected) << h.line.toStdString();
        }
        // After the last body in the order, the next expected index wraps to 0.
        expected = (index + 1) % order.size();
        const tPlanet& met = *std::find_if(request.planets.begin(), request.planets.end(),
                                           [&](const tPlanet& p) { return p.PlanetNo == h.target; });
        // Mars must stand within 1e-4° of the met body's natal position.
        EXPECT_LT(std::abs(Wrap180(Lon(h.hit.When, code::Mars) - met.PlanetPos)), 1e-4) << h.line.toStdString();
    }
    EXPECT_GE(lines, 2 * int(order.size()));  // Mars goes round more than twice
}

// New and full Moons in bold lines at the ephemeris's lunations, the other
// phases in plain lines, and the eclipse classes on real eclipses.
TEST_F(ListModesTest, LunationsFallOnTheEphemerisLunationsWithTheirEclipses) {
    const tListChart chart = ListChart(1950, 3, 12, 13.5);
    tListCase c{code::Moon, code::Sun, code::None, 2017, 2024};
    c.cycle = true;
    const tTransitRequest request = ListRequest(chart, c);
    // A Moon–Sun search in cycle mode must build a mundane request.
    ASSERT_TRUE(request.isMundane);
    const tTransitResult r = RunList(request);
    int newMoons = 0, fullMoons = 0;
    for (const tListHit& h : r.hits) {
        if (h.event != tHitEvent::Aspect)
            continue;
        const double elong = Wrap180(Lon(h.hit.When, code::Moon) - Lon(h.hit.When, code::Sun));
        EXPECT_EQ(h.hit.Dir, 0);
        // Aspect 1 is the new Moon (elongation 0) and aspect 2 the full Moon (elongation 180),
        // both on bold lines; every other phase goes on a plain line.
        if (h.aspect == 1 || h.aspect == 2) {
            EXPECT_TRUE(h.line.startsWith("GB")) << h.line.toStdString();
            // For a full Moon, elongation + 180 is wrapped again so that an elongation of ±180
            // checks as 0.
            EXPECT_LT(std::abs(h.aspect == 1 ? elong : Wrap180(elong + 180)), 1e-4) << h.line.toStdString();
            (h.aspect == 1 ? newMoons : fullMoons)++;
        } else {
            EXPECT_TRUE(h.line.startsWith("GG")) << h.line.toStdString();
        }
    }
    // Every new and full Moon between the first and the last line, counted
    // by sampling the elongation.
    int sampledNew = 0, sampledFull = 0;
    const double from = r.hits.front().hit.When, to = r.hits.back().hit.When;
    double before = Wrap180(Lon(from, code::Moon) - Lon(from, code::Sun));
    for (double t = from + 0.05; t < to; t += 0.05) {
        const double e = Wrap180(Lon(t, code::Moon) - Lon(t, code::Sun));
        sampledNew += before < 0 && e >= 0;
        // before > 90 keeps only the wrap from near +180 to near −180, which is the full Moon, and
        // not a dip through 0.
        sampledFull += before > 0 && e < 0 && before > 90;
        before = e;
    }
    EXPECT_EQ(newMoons, sampledNew);
    EXPECT_EQ(fullMoons, sampledFull);
    // 2017 to 2024 is eight years, so about 99 new Moons, give or take 3.
    EXPECT_NEAR(newMoons, 8 * 12.37, 3);  // about 12.37 lunations a year

    struct tEclipse { int y, m, d; int eclipseClass; };
    // Solar eclipses anywhere; lunar eclipses as seen from Berlin.
    const tEclipse known[] = {{2017, 8, 21, phase::TotalSolar},   {2023, 10, 14, phase::AnnularSolar},
                              {2022, 10, 25, phase::PartialSolar}, {2018, 7, 27, phase::TotalLunar},
                              {2023, 10, 28, phase::PartialLunar}, {2020, 1, 10, phase::PenumbralLunar},
                              {2021, 5, 26, -1}};
    for (const tEclipse& e : known) {
        // Noon UT on the date, so the one-day tolerance covers a lunation at any hour of that day.
        const double jd = JulianDay(e.y, e.m, e.d, 12.0, true);
        const auto hit = std::find_if(r.hits.begin(), r.hits.end(), [&](const tListHit& h) {
            return (h.aspect == 1 || h.aspect == 2) && std::abs(h.hit.When - jd) < 1.0;
        });
        ASSERT_NE(hit, r.hits.end()) << e.y << "-" << e.m << "-" << e.d;
        EXPECT_EQ(hit->eclipse, e.eclipseClass) << hit->line.toStdString();
    }
    const int eclipses = static_cast<int>(std::count_if(r.hits.begin(), r.hits.end(),
                                                        [](const tListHit& h) { return h.eclipse >= 24; }));
    EXPECT_GE(eclipses, 16);  // two solar eclipses a year at least, lunar ones where seen
}

// A transit that turns just short of a progressed point gives a "near" line;
// the pass that later completes that same aspect gives the "end" line.
TEST_F(ListModesTest, NearAndEndLinesOfAProgressedTarget) {
    const tListChart chart = ListChart(1950, 3, 12, 13.5);
    // Target code 200 is checked below against the secondarily progressed Sun.
    const tTransitRequest request = ListRequest(chart, {code::Mercury, 200, code::None, 1950, 1990});
    const tTransitResult r = RunList(request);
    // One day after birth for each tropical year elapsed: 36524 days (100 years) after the chart
    // moves the progressed Sun to about 100 days after birth.
    const auto progressedSun = [&](double t) { return Lon(chart.jdUt + (t - chart.jdUt) / 365.2422454, code::Sun); };
    int ends = 0;
    const tListHit* near = nullptr;
    for (const tListHit& h : r.hits) {
        const double arc = Wrap180(progressedSun(h.hit.When) - Lon(h.hit.When, code::Mercury));
        if (h.event == tHitEvent::Near) {
            // The latest near line is kept until an end line consumes it, so each end pairs with
            // the nearest earlier near.
            near = &h;
            EXPECT_TRUE(h.line.endsWith(" near")) << h.line.toStdString();
        } else if (h.event == tHitEvent::End) {
            ++ends;
            ASSERT_NE(near, nullptr) << h.line.toStdString();
            EXPECT_EQ(h.aspect, near->aspect);
            EXPECT_TRUE(h.line.startsWith("GB") && h.line.endsWith(" end")) << h.line.toStdString();
            // The same exact angle as the near miss, now exact.
            const double nearArc = Wrap180(progressedSun(near->hit.When) - Lon(near->hit.When, code::Mercury));
            // The end line must complete the same angle as its near miss, within 1°.
            EXPECT_LT(std::abs(Wrap180(arc - nearArc)), 1.0) << h.line.toStdString();
            EXPECT_EQ(h.hit.Dir, 0);
            near = nullptr;
        }
    }
    EXPECT_GE(ends, 1);
}

// Cancelling ends the search within a step and keeps what was found.
TEST_F(ListModesTest, CancelKeepsTheLinesFound) {
    const tListChart chart = ListChart(1950, 3, 12, 13.5);
    // A century of Saturn gives a run long enough to stop well before its end.
    const tTransitRequest request = ListRequest(chart, {code::Saturn, code::Sun, code::None, 1950, 2049});
    const tTransitResult full = RunList(request);
    std::atomic<bool> stop{false};
    const tListTexts texts = PlainTexts();
    tTransitSearch search(request, texts);
    // The callback receives the years done so far and sets the stop flag from 20 on; the search
    // checks the flag between steps.
    const tTransitResult part = search.Run(&stop, [&](int years) {
        if (years >= 20)
            stop = true;
    });
    EXPECT_TRUE(part.cancelled);
    ASSERT_FALSE(part.hits.empty());
    ASSERT_LT(part.hits.size(), full.hits.size());
    // The partial lines must be an exact prefix of the full run's lines.
    for (size_t i = 0; i < part.hits.size(); ++i)
        EXPECT_EQ(part.hits[i].line, full.hits[i].line);
    // Stopped within one step of the moment it was asked to.
    EXPECT_LT(part.scanSteps, long(21 * 365.25 / request.transitSpeed) + 2 * 73);
}

// The worker sets up its own ephemeris and gives the same lines.
TEST_F(ListModesTest, WorkerThreadGivesTheSameLines) {
    const tListChart chart = ListChart(1950, 3, 12, 13.5);
    tTransitRequest request = ListRequest(chart, {code::Jupiter, code::Sun, code::None, 2000, 2012});
    request.ephePath = DebianEphePath();
    // The direct run uses the same request, ephemeris path included, so both runs should give
    // identical lines.
    const tTransitResult direct = RunList(request);
    std::atomic<bool> stop{false};
    TTransitThread worker(request, PlainTexts(), &stop);
    worker.start();
    // Waits up to 60 s; a thread that has not finished by then fails the test.
    ASSERT_TRUE(worker.wait(60000));
    EXPECT_EQ(worker.Result().Lines(), direct.Lines());
    // Checks that the equal results are not both empty.
    EXPECT_FALSE(direct.hits.empty());
}

} // namespace
} // namespace ortolan::test
