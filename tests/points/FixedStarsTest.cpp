/*
 * Checks fixed star positions in two ways: against the library's own star function, and against a
 * reduction from catalogue data worked out in the test. It also covers errors for unknown names,
 * the catalogue name list, the default star set, and conjunctions of chart points with a star. A
 * fixture opens the system ephemeris folder for each test and closes it afterwards.
 */
#include "points/FixedStars.h"

#include "core/Bodies.h"
#include "core/Ephemeris.h"

#include <swephexp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace ortolan {
namespace {

// Converts degrees to radians. kArcsec below is one arc second expressed in degrees.
constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kArcsec = 1.0 / 3600.0;

class FixedStars : public ::testing::Test {
protected:
    void SetUp() override { SetEphemerisPath("/usr/share/libswe/ephe"); }
    void TearDown() override { CloseEphemeris(); }
};

// Returns the shortest arc between two longitudes, from 0 to 180, so 359.99 and 0.01 count as
// close.
double Distance(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// The names include some with spaces and the Galactic Center. Each is checked at every date, in
// both tropical and sidereal mode.
const char* const kStars[] = {"Algol",     "Alcyone",   "Aldebaran", "Capella",  "Sirius",       "Procyon",
                              "Regulus",   "Algorab",   "Spica",     "Arcturus", "Alphecca",     "Antares",
                              "Vega",      "Deneb Algedi", "Alkaid", "Fomalhaut", "Galactic Center",
                              "Betelgeuse", "Rigel",    "Pollux",    "Castor",   "Deneb",        "Altair",
                              "Achernar",  "Canopus"};

// 1 January 1900, 1950 and 2050, 12h UT.
constexpr double kDates[] = {2415021.0, 2433283.0, 2469808.0};

// The program's star positions are the library's own star function: 25
// stars at three dates, tropical and sidereal, with their magnitudes.
TEST_F(FixedStars, EqualTheLibrarysStarFunction) {
    // Guards the count of 25 stated in the comment above.
    ASSERT_EQ(std::size(kStars), 25u);
    for (const int flags : {SEFLG_SWIEPH | SEFLG_SPEED, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_SIDEREAL})
        for (const double jd : kDates)
            for (const char* name : kStars) {
                SCOPED_TRACE(testing::Message() << name << " " << jd << " flags " << flags);
                QString error;
                const std::optional<tStarPosition> p = ComputeStar(QLatin1String(name), jd, flags, &error);
                ASSERT_TRUE(p.has_value()) << error.toStdString();
                // The library writes its own form of the name back into the buffer, so the name is
                // copied again before each call.
                char star[SE_MAX_STNAME + 1] = {};
                std::strcpy(star, name);
                double ecl[6], equ[6], mag = 0;
                char serr[AS_MAXCH];
                ASSERT_GE(swe_fixstar2_ut(star, jd, flags, ecl, serr), 0);
                std::strcpy(star, name);
                ASSERT_GE(swe_fixstar2_ut(star, jd, flags | SEFLG_EQUATORIAL, equ, serr), 0);
                std::strcpy(star, name);
                ASSERT_GE(swe_fixstar2_mag(star, &mag, serr), 0);
                // Longitude is compared on the circle. Latitude and declination don't wrap, so a
                // plain difference is enough.
                EXPECT_LT(Distance(p->lon, ecl[0]), 0.0001);
                EXPECT_NEAR(p->lat, ecl[1], 0.0001);
                EXPECT_NEAR(p->decl, equ[1], 0.0001);
                EXPECT_DOUBLE_EQ(p->mag, mag);
                // catalogueName holds the library's spelling, which only needs to share its first
                // five letters with the name asked for.
                EXPECT_TRUE(p->catalogueName.startsWith(QLatin1String(name).left(5))) << p->catalogueName.toStdString();
            }
}

// The mean ecliptic position of date worked out here from the catalogue
// line alone: ICRS position of J2000 moved by its proper motion, precessed
// with the IAU 2006 angles (Capitaine et al. 2003) and turned onto the mean
// ecliptic of date. Nutation, aberration and light deflection are left out on
// both sides.
struct tCatalogueStar {
    const char* name;
    double raH, raM, raS;      // ICRS, J2000
    int decSign;
    double decD, decM, decS;
    double pmRa, pmDec;        // mas a year, the RA part times cos(dec)
};

// Proper motion is added linearly from J2000. The equator is then precessed through zeta, theta
// and z, and the result is turned onto the ecliptic by the mean obliquity eps, giving degrees.
void Reduce(const tCatalogueStar& s, double jdTt, double& lon, double& lat) {
    // Both values count from J2000 in TT: years in Julian years, T in Julian centuries. For JD
    // 2433283 plus delta T, T is about -0.5.
    const double years = (jdTt - 2451545.0) / 365.25;
    const double T = (jdTt - 2451545.0) / 36525.0;
    const double dec0 = s.decSign * (s.decD + s.decM / 60 + s.decS / 3600);
    double ra = (s.raH + s.raM / 60 + s.raS / 3600) * 15.0;
    const double dec = dec0 + s.pmDec / 1000.0 * years * kArcsec;
    // pmRa already includes cos(dec), so dividing by cos(dec0) turns motion across the sky into a
    // change of right ascension. The three stars used lie within 20° of the equator.
    ra += s.pmRa / 1000.0 * years * kArcsec / std::cos(dec0 * kRad);
    const double zeta = (2.650545 + 2306.083227 * T + 0.2988499 * T * T + 0.01801828 * T * T * T) * kArcsec;
    const double z = (-2.650545 + 2306.077181 * T + 1.0927348 * T * T + 0.01826837 * T * T * T) * kArcsec;
    const double theta = (2004.191903 * T - 0.4294934 * T * T - 0.04182264 * T * T * T) * kArcsec;
    // a, b and c are the precessed unit vector. raDate is its angle plus z, and decDate is its
    // elevation.
    const double a = std::cos(dec * kRad) * std::sin((ra + zeta) * kRad);
    const double b = std::cos(theta * kRad) * std::cos(dec * kRad) * std::cos((ra + zeta) * kRad) -
                     std::sin(theta * kRad) * std::sin(dec * kRad);
    const double c = std::sin(theta * kRad) * std::cos(dec * kRad) * std::cos((ra + zeta) * kRad) +
                     std::cos(theta * kRad) * std::sin(dec * kRad);
    const double raDate = std::atan2(a, b) + z * kRad;
    const double decDate = std::asin(c);
    const double eps = (84381.406 - 46.836769 * T - 0.0001831 * T * T + 0.00200340 * T * T * T) * kArcsec * kRad;
    // atan2 returns -180 to 180, so a negative longitude is moved up by 360 to lie in 0 to 360.
    lon = std::atan2(std::sin(raDate) * std::cos(eps) + std::tan(decDate) * std::sin(eps), std::cos(raDate)) / kRad;
    if (lon < 0)
        lon += 360.0;
    lat = std::asin(std::sin(decDate) * std::cos(eps) - std::cos(decDate) * std::sin(eps) * std::sin(raDate)) / kRad;
}

TEST_F(FixedStars, AgreeWithAnIndependentReductionWithinOneArcsecond) {
    // The catalogue lines of sefstars.txt (SIMBAD, Hipparcos).
    const tCatalogueStar stars[] = {
        {"Regulus", 10, 8, 22.31099, +1, 11, 58, 1.9516, -248.73, 5.59},
        {"Spica", 13, 25, 11.57937, -1, 11, 9, 40.7501, -42.35, -30.67},
        {"Aldebaran", 4, 35, 55.23907, +1, 16, 30, 33.4885, 63.45, -188.94},
    };
    // Nutation, aberration and light deflection are turned off so that the library returns the
    // mean position the reduction computes.
    const int meanFlags = SEFLG_SWIEPH | SEFLG_NONUT | SEFLG_NOABERR | SEFLG_NOGDEFL;
    for (const tCatalogueStar& s : stars)
        for (const double jd : kDates) {
            SCOPED_TRACE(testing::Message() << s.name << " " << jd);
            const std::optional<tStarPosition> p = ComputeStar(QLatin1String(s.name), jd, meanFlags);
            ASSERT_TRUE(p.has_value());
            double lon = 0, lat = 0;
            // The reduction expects TT, so the library's delta T in days is added to the UT date.
            Reduce(s, jd + swe_deltat(jd), lon, lat);
            EXPECT_LT(Distance(p->lon, lon), kArcsec);
            EXPECT_NEAR(p->lat, lat, kArcsec);
        }
}

TEST_F(FixedStars, UnknownNameIsAnErrorNotAPosition) {
    QString error;
    EXPECT_FALSE(ComputeStar(QStringLiteral("Nosuchstar"), 2451545.0, SEFLG_SWIEPH, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    // A name of blanks is refused as well, rather than matching some star.
    EXPECT_FALSE(ComputeStar(QStringLiteral("  "), 2451545.0, SEFLG_SWIEPH, &error).has_value());
}

TEST_F(FixedStars, CatalogueNamesAndDefaultSet) {
    // The path is a colon-separated list. The missing first folder is passed over, and the names
    // come from the second.
    const QStringList names = StarCatalogueNames("/nonexistent:/usr/share/libswe/ephe");
    EXPECT_GT(names.size(), 700);  // about 1,350 lines, some names twice
    EXPECT_EQ(names.count(QStringLiteral("Regulus")), 1);
    EXPECT_TRUE(StarCatalogueNames("/nonexistent").isEmpty());
    const QStringList set = DefaultStarSet();
    EXPECT_EQ(set.size(), 17);  // 15 Behenian stars, Fomalhaut, the Galactic Center
    // Every name in the default set must resolve to a position.
    for (const QString& name : set)
        EXPECT_TRUE(ComputeStar(name, 2451545.0, SEFLG_SWIEPH).has_value()) << name.toStdString();
}

TEST(StarConjunctionsTest, NatalPointsWithinTheOrbNearestFirst) {
    tChartList chart(kChartListSize);
    // Every body starts valid at 200°, far from the star, so only the points moved below can come
    // within the 1° orb.
    for (int pos = 0; pos < kBodyCount; ++pos) {
        chart[size_t(pos)].PlanetPos = 200.0;
        chart[size_t(pos)].PlanetNo = BodyCodeAt(pos, tLilith::Mean);
        chart[size_t(pos)].Valid = true;
    }
    // Sets each entry carrying that code.
    const auto set = [&](int c, double lon, bool valid = true) {
        for (tPlanet& p : chart)
            if (p.PlanetNo == c) {
                p.PlanetPos = lon;
                p.Valid = valid;
            }
    };
    set(code::Sun, 359.5);
    set(code::Moon, 1.2);       // 1.3 away: outside
    set(code::Mars, 0.2);       // 0.3 over 0° Aries
    set(code::Saturn, 0.3, false);  // no data
    // The Midheaven's place is given in MCPos. It counts at 0.5, 0.6 from the star.
    chart[kAscendantPos].PlanetNo = 101;
    chart[kAscendantPos].PlanetPos = 359.0;
    chart[kMidheavenPos].PlanetNo = 110;
    chart[kMidheavenPos].MCPos = 0.5;
    // With an orb of 1° around 359.9, the hits across 0° Aries are Mars at 0.3, the Sun at 0.4,
    // the Midheaven at 0.6 and the Ascendant at 0.9, nearest first. The Moon at 1.3 and Saturn
    // without data are left out.
    const std::vector<tStarContact> c = StarConjunctions(359.9, chart, 1.0, true);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].point, code::Mars);
    EXPECT_NEAR(c[0].orb, 0.3, 1e-9);
    EXPECT_EQ(c[1].point, code::Sun);
    EXPECT_EQ(c[2].point, code::Midheaven);
    EXPECT_EQ(c[3].point, code::Ascendant);
    EXPECT_NEAR(c[3].orb, 0.9, 1e-9);
    // With the last argument false, the Ascendant and Midheaven are not considered, which leaves
    // Mars and the Sun.
    EXPECT_EQ(StarConjunctions(359.9, chart, 1.0, false).size(), 2u);
}

} // namespace
} // namespace ortolan
