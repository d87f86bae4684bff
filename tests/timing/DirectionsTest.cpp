// Primary directions against closed forms, a textbook semi-arc
// implementation written here and a Regiomontanus case worked by hand.
#include "TimingFixture.h"

#include "timing/PrimaryDirections.h"

#include "core/Bodies.h"

#include <swephexp.h>

#include <cmath>
#include <optional>

namespace ortolan::test {
namespace {

using namespace ortolan::timing;

constexpr double kD = M_PI / 180.0;

double Wrap360(double a) {
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}

// The facts of a chart straight from the ephemeris, and the equatorial
// place of an ecliptic point by the spherical-trigonometry textbook forms.
struct tSky {
    double ramc, eps, lat;
};
tSky SkyOf(const tBirth& b) {
    double cusps[13], ascmc[10], xx[6];
    char serr[AS_MAXCH];
    swe_houses_ex(b.jdUt, 0, b.lat, b.lon, 'P', cusps, ascmc);
    swe_calc_ut(b.jdUt, SE_ECL_NUT, 0, xx, serr);
    return {ascmc[2], xx[0], b.lat};
}
struct tRaDecl {
    double ra, decl;
};
tRaDecl FromEcliptic(double lon, double lat, double eps) {
    const double l = lon * kD, b = lat * kD, e = eps * kD;
    const double ra = std::atan2(std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(l));
    const double decl = std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l));
    return {Wrap360(ra / kD), decl / kD};
}
tRaDecl Apparent(double jdUt, int body) {
    double xx[6];
    char serr[AS_MAXCH];
    swe_calc_ut(jdUt, body, SEFLG_EQUATORIAL, xx, serr);
    return {xx[0], xx[1]};
}
tRaDecl EclipticPoint(double jdUt, int body, bool withLatitude, double eps) {
    double xx[6];
    char serr[AS_MAXCH];
    swe_calc_ut(jdUt, body, 0, xx, serr);
    return FromEcliptic(xx[0], withLatitude ? xx[1] : 0.0, eps);
}
double AscDiff(double decl, double lat) { return std::asin(std::tan(lat * kD) * std::tan(decl * kD)) / kD; }

const tDirection* Find(const std::vector<tDirection>& list, int promissor, int aspect, int side, int significator,
                       bool converse = false) {
    for (const tDirection& d : list)
        if (d.promissor == promissor && d.aspect == aspect && d.side == side && d.significator == significator &&
            d.converse == converse)
            return &d;
    return nullptr;
}

// Every arc from 0 to 360 degrees, direct and converse, with the key 1° = 1 year.
std::vector<tDirection> AllArcs(const tSpeculum& s, tDirectionMethod method, tDirectionKind kind, bool withLatitude) {
    tDirectionOptions o;
    o.method = method;
    o.kind = kind;
    o.withLatitude = withLatitude;
    o.converse = true;
    o.key = tTimeKey::Ptolemy;
    o.toAge = 360.0;
    return ComputeDirections(s, o, tArcToAge(tTimeKey::Ptolemy, s.jdUt, 360.0));
}

using DirectionsTest = TimingTest;

TEST_F(DirectionsTest, ArcsToTheAnglesEqualTheClosedForms) {
    struct tVariant {
        tDirectionMethod method;
        tDirectionKind kind;
        bool withLatitude;
    };
    const tVariant variants[] = {
        {tDirectionMethod::Placidus, tDirectionKind::Mundane, false},
        {tDirectionMethod::Placidus, tDirectionKind::Zodiacal, false},
        {tDirectionMethod::Placidus, tDirectionKind::Zodiacal, true},
        {tDirectionMethod::Regiomontanus, tDirectionKind::Mundane, false},
        {tDirectionMethod::Regiomontanus, tDirectionKind::Zodiacal, false},
    };
    for (const tBirth& b : kBirths) {
        const tSky sky = SkyOf(b);
        const tSpeculum s = ComputeSpeculum(b.jdUt, b.lat, b.lon);
        EXPECT_NEAR(s.ramc, sky.ramc, 1e-9) << b.name;
        for (const tVariant& v : variants) {
            const std::vector<tDirection> all = AllArcs(s, v.method, v.kind, v.withLatitude);
            for (int body = code::Sun; body <= code::Pluto; ++body) {
                const tRaDecl p = v.kind == tDirectionKind::Mundane ? Apparent(b.jdUt, body)
                                                                    : EclipticPoint(b.jdUt, body, v.withLatitude, sky.eps);
                ASSERT_LT(std::abs(std::tan(b.lat * kD) * std::tan(p.decl * kD)), 1.0) << b.name << " body " << body;
                const double ad = AscDiff(p.decl, b.lat);
                const double oa = p.ra - ad, od = p.ra + ad;
                const struct {
                    int angle;
                    double direct, converse;
                } forms[] = {
                    {code::Midheaven, Wrap360(p.ra - sky.ramc), Wrap360(sky.ramc - p.ra)},
                    {code::Ascendant, Wrap360(oa - (sky.ramc + 90.0)), Wrap360(sky.ramc + 90.0 - oa)},
                    {code::IC, Wrap360(p.ra - (sky.ramc + 180.0)), Wrap360(sky.ramc + 180.0 - p.ra)},
                    {kDescendant, Wrap360(od - (sky.ramc + 270.0)), Wrap360(sky.ramc + 270.0 - od)},
                };
                for (const auto& f : forms) {
                    const std::string where = std::string(b.name) + " method " + std::to_string(int(v.method)) +
                                              " kind " + std::to_string(int(v.kind)) + " lat " +
                                              std::to_string(v.withLatitude) + " body " + std::to_string(body) +
                                              " angle " + std::to_string(f.angle);
                    const tDirection* direct = Find(all, body, 0, 0, f.angle);
                    const tDirection* converse = Find(all, body, 0, 0, f.angle, true);
                    ASSERT_TRUE(direct && converse) << where;
                    EXPECT_NEAR(direct->arc, f.direct, 0.001) << where;
                    EXPECT_NEAR(converse->arc, f.converse, 0.001) << where;
                    EXPECT_NEAR(direct->age, direct->arc, 1e-12) << where;
                }
            }
        }
    }
}

// The proportional semi-arc rule as the textbooks state it: the significator
// stands a fraction of its semi-arc (meridian distance / semi-arc) from the
// meridian of its half; the promissor is directed to the same fraction of its
// own semi-arc of that half, on the same side of the same meridian. The
// opposition is that place in the other half, on the other side.
struct tTextbook {
    double ra, decl, h, dsa, nsa;
    bool above, east;
};
tTextbook Textbook(const tRaDecl& p, const tSky& sky) {
    tTextbook t{p.ra, p.decl, 0, 0, 0, false, false};
    t.h = std::remainder(sky.ramc - p.ra, 360.0);
    const double ad = AscDiff(p.decl, sky.lat);
    t.dsa = 90.0 + ad;
    t.nsa = 90.0 - ad;
    t.above = std::abs(t.h) < t.dsa;
    t.east = t.h < 0;
    return t;
}
double TextbookArc(const tTextbook& prom, const tTextbook& sig, bool opposition) {
    const double md = sig.above ? std::abs(sig.h) : 180.0 - std::abs(sig.h);
    const double fraction = md / (sig.above ? sig.dsa : sig.nsa);
    const bool above = opposition ? !sig.above : sig.above;
    const bool east = opposition ? !sig.east : sig.east;
    const double sd = fraction * (above ? prom.dsa : prom.nsa);
    const double target = above ? (east ? -sd : sd) : (east ? -(180.0 - sd) : 180.0 - sd);
    return Wrap360(target - prom.h);
}

TEST_F(DirectionsTest, BodyToBodySemiArcDirectionsAgreeWithTheTextbookRule) {
    for (const tBirth& b : kBirths) {
        const tSky sky = SkyOf(b);
        const tSpeculum s = ComputeSpeculum(b.jdUt, b.lat, b.lon);
        const auto mundane = AllArcs(s, tDirectionMethod::Placidus, tDirectionKind::Mundane, false);
        const auto zodiacal = AllArcs(s, tDirectionMethod::Placidus, tDirectionKind::Zodiacal, false);
        const auto withLat = AllArcs(s, tDirectionMethod::Placidus, tDirectionKind::Zodiacal, true);
        for (int sig = code::Sun; sig <= code::Pluto; ++sig) {
            const tTextbook ts = Textbook(Apparent(b.jdUt, sig), sky);
            for (int prom = code::Sun; prom <= code::Pluto; ++prom) {
                if (prom == sig)
                    continue;
                const std::string where =
                    std::string(b.name) + " " + std::to_string(prom) + " to " + std::to_string(sig);
                const tTextbook tp = Textbook(Apparent(b.jdUt, prom), sky);
                const tDirection* conj = Find(mundane, prom, 0, 0, sig);
                const tDirection* opp = Find(mundane, prom, 180, 0, sig);
                ASSERT_TRUE(conj && opp) << where;
                EXPECT_NEAR(conj->arc, TextbookArc(tp, ts, false), 0.001) << where;
                EXPECT_NEAR(opp->arc, TextbookArc(tp, ts, true), 0.001) << where;
                // In zodiaco the promissor's ecliptic degree (with or without its
                // latitude) goes to the significator's place; its square is the
                // degree 90° further, without latitude.
                double lon[6];
                char serr[AS_MAXCH];
                swe_calc_ut(b.jdUt, prom, 0, lon, serr);
                const tTextbook zp = Textbook(FromEcliptic(lon[0], 0.0, sky.eps), sky);
                const tTextbook lp = Textbook(FromEcliptic(lon[0], lon[1], sky.eps), sky);
                const tTextbook sq = Textbook(FromEcliptic(lon[0] + 90.0, 0.0, sky.eps), sky);
                const tDirection* z = Find(zodiacal, prom, 0, 0, sig);
                const tDirection* l = Find(withLat, prom, 0, 0, sig);
                const tDirection* q = Find(zodiacal, prom, 90, 1, sig);
                ASSERT_TRUE(z && l && q) << where;
                EXPECT_NEAR(z->arc, TextbookArc(zp, ts, false), 0.001) << where;
                EXPECT_NEAR(l->arc, TextbookArc(lp, ts, false), 0.001) << where;
                EXPECT_NEAR(q->arc, TextbookArc(sq, ts, false), 0.001) << where;
            }
        }
    }
}

TEST(Directions, RegiomontanusCaseWorkedByHand) {
    // Latitude 45° N, RAMC 0°. Significator: RA 30°, declination +10°
    // (hour angle -30°, east, above the horizon). Promissor: RA 50°, decl. +20°.
    //   Position circle of the significator: tan Q = sin(-30°) / (cos 30° + tan 45° tan 10°)
    //     = -0.5 / (0.866025 + 0.176327) = -0.479689        Q = -25.6263°
    //   Its pole: tan p = tan 45° |sin Q| = 0.432433        p = 23.3885°
    //   Under the pole: AD(sig) = asin(tan p tan 10°) = 4.3737°, OA(sig) = 30 - 4.3737 = 25.6263°
    //                   AD(prom) = asin(tan p tan 20°) = 9.0570°, OA(prom) = 50 - 9.0570 = 40.9430°
    //   Arc = OA(prom) - OA(sig) = 15.3167°.
    tSpeculum s;
    s.geoLat = 45.0;
    s.ramc = 0.0;
    s.obliquity = 23.44;
    s.points.push_back(SpeculumPointOf(code::Sun, 0, 0, {30.0, 10.0}, s.ramc, s.geoLat));
    s.points.push_back(SpeculumPointOf(code::Mars, 0, 0, {50.0, 20.0}, s.ramc, s.geoLat));
    EXPECT_NEAR(s.points[0].regioQ, -25.6263, 0.0001);
    EXPECT_NEAR(s.points[0].pole, 23.3885, 0.0001);
    tDirectionOptions o;
    o.method = tDirectionMethod::Regiomontanus;
    o.kind = tDirectionKind::Mundane;
    o.key = tTimeKey::Ptolemy;
    const std::vector<tDirection> d = ComputeDirections(s, o, tArcToAge(tTimeKey::Ptolemy, 0.0, 90.0));
    const tDirection* marsToSun = Find(d, code::Mars, 0, 0, code::Sun);
    ASSERT_TRUE(marsToSun);
    EXPECT_NEAR(marsToSun->arc, 15.3167, 0.0001);
    // Under Placidus the same pair differs: the significator stands 30° of its
    // semi-arc 90 + asin(tan 45° tan 10°) = 100.1559° east of the meridian
    // (0.299533); the same part of the promissor's semi-arc
    // 90 + asin(tan 45° tan 20°) = 111.3442° is 33.3513°, reached after
    // 50 - 33.3513 = 16.6487°.
    o.method = tDirectionMethod::Placidus;
    const std::vector<tDirection> p = ComputeDirections(s, o, tArcToAge(tTimeKey::Ptolemy, 0.0, 90.0));
    const tDirection* placidus = Find(p, code::Mars, 0, 0, code::Sun);
    ASSERT_TRUE(placidus);
    EXPECT_NEAR(placidus->arc, 16.6487, 0.0001);
}

TEST_F(DirectionsTest, KeysTurnArcsIntoAgesAndDates) {
    const tBirth& b = kBirths[0];
    // Solar arc in RA: the Sun's motion in right ascension on the 30 days after birth is the arc of age 30.
    const double ra0 = Apparent(b.jdUt, SE_SUN).ra, ra30 = Apparent(b.jdUt + 30.0, SE_SUN).ra;
    const tArcToAge solar(tTimeKey::SolarArc, b.jdUt, 90.0);
    EXPECT_NEAR(solar.AgeOf(Wrap360(ra30 - ra0)), 30.0, 1e-5);
    EXPECT_LT(solar.AgeOf(solar.MaxArc() + 1.0), 0.0);
    // Naibod: 0°59'08.33" a year.
    const tArcToAge naibod(tTimeKey::Naibod, b.jdUt, 90.0);
    EXPECT_NEAR(naibod.AgeOf(59.0 / 60.0 + 8.33 / 3600.0), 1.0, 1e-5);
    // The chosen key names the date: Naibod's directions to the MC fall on birth + age years.
    const tSpeculum s = ComputeSpeculum(b.jdUt, b.lat, b.lon);
    tDirectionOptions o;
    o.kind = tDirectionKind::Mundane;
    o.fromAge = 10;
    o.toAge = 60;
    const std::vector<tDirection> d = ComputeDirections(s, o, naibod);
    ASSERT_FALSE(d.empty());
    for (size_t i = 0; i < d.size(); ++i) {
        EXPECT_NEAR(d[i].age, d[i].arc / 0.98564733, 1e-9);
        EXPECT_GE(d[i].age, 10.0);
        EXPECT_LE(d[i].age, 60.0);
        EXPECT_NEAR(d[i].jdUt, b.jdUt + d[i].age * 365.2422454, 1e-6);
        if (i > 0) {
            EXPECT_LE(d[i - 1].age, d[i].age);
        }
    }
}

TEST_F(DirectionsTest, TheSpeculumHoldsEveryPointAndItsHalf) {
    const tBirth& b = kBirths[2];
    const tSky sky = SkyOf(b);
    const tSpeculum s = ComputeSpeculum(b.jdUt, b.lat, b.lon);
    for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, code::TrueNode, code::SouthNode, kPartOfFortune, code::Ascendant,
                  code::Midheaven, kDescendant, code::IC})
        EXPECT_TRUE(s.Find(c)) << c;
    // The MC culminates, the Ascendant rises: hour angle 0 and minus its diurnal semi-arc.
    EXPECT_NEAR(s.Find(code::Midheaven)->ra, sky.ramc, 1e-6);
    const tSpeculumPoint& asc = *s.Find(code::Ascendant);
    EXPECT_NEAR(asc.hourAngle, -asc.dsa, 1e-6);
    EXPECT_NEAR(asc.pole, b.lat, 1e-6);  // the horizon is the position circle of the Ascendant
    EXPECT_NEAR(s.Find(code::Midheaven)->pole, 0.0, 1e-6);
    // 03:45 UT in June at Oslo the Sun has risen: a day chart, with Fortune = Asc + Moon - Sun.
    const tSpeculumPoint& sun = *s.Find(code::Sun);
    EXPECT_TRUE(sun.above);
    EXPECT_FALSE(s.night);
    EXPECT_NEAR(sun.sa, sun.dsa, 1e-12);
    EXPECT_NEAR(sun.md, std::abs(sun.hourAngle), 1e-12);
    EXPECT_NEAR(s.Find(kPartOfFortune)->lon, Wrap360(asc.lon + s.Find(code::Moon)->lon - sun.lon), 1e-9);
    EXPECT_NEAR(s.Find(code::SouthNode)->lon, Wrap360(s.Find(code::TrueNode)->lon + 180.0), 1e-9);
}

} // namespace
} // namespace ortolan::test
