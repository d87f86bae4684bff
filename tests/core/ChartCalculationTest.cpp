/*
 * Tests ComputeChart and the ephemeris helpers against the Swiss Ephemeris: positions, speeds,
 * declinations, cusps, the layout of the chart list and the night, retrograde and out-of-bounds
 * flags. The EphemerisTest fixture sets the ephemeris path; some tests change it with
 * SetEphemerisPath. Resetting the path also clears what the calculator remembered about a missing
 * asteroid file. The chart list holds 31 entries: 19 bodies in list order, then cusps 1 to 12 at
 * indices 19 to 30. Several tests reach into it by fixed index.
 */
#include "EphemerisFixture.h"

#include "core/AngleMath.h"
#include "core/Bodies.h"
#include "core/ChartCalculator.h"
#include "core/MoonPhase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QStandardPaths>

#include <cmath>

namespace ortolan {
namespace {

using test::EphemerisTest;

// One thousandth of a degree is about 3.6 arc seconds.
constexpr double kTolerance = 0.001;  // degrees

// Separation on the circle, never more than 180: for 359 and 1, the fmod gives 358 and the result
// is min(358, 2) = 2.
double AngleDiff(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// Reference values from the Swiss Ephemeris's own swetest:
//   swetest -bj2451545.0 -ut -p0123456789tADFE -fPlbsd -head -house13.4,52.5,P
TEST_F(EphemerisTest, MatchesSwetestReferenceForJ2000Berlin) {
    // The empty settings are the defaults, which must give the Placidus cusps that the swetest
    // reference uses. The last argument false means the birth time is known.
    const tComputedChart c = ComputeChart(2451545.0, {13.4, 52.5}, {}, false);
    // 19 bodies plus 12 cusps.
    ASSERT_EQ(c.planets.size(), 31u);
    struct { int code; double lon, lat, speed, decl; } const bodies[] = {
        {code::Sun, 280.3689187, 0.0002274, 1.0194342, -23.0324303},
        {code::Moon, 223.3237512, 5.1707406, 12.0213038, -10.9006384},
        {code::Mercury, 271.8892770, -0.9948286, 1.5562581, -24.4189013},
        {code::Saturn, 40.3956635, -2.4448547, -0.0199451, 12.6147643},
        {code::Pluto, 251.4547772, 10.8552337, 0.0351529, -11.3942930},
        {code::TrueNode, 123.9540239, 0.0, -0.0547385, 19.2644751},
        {code::MeanLilith, 263.4643327, 3.4197150, 0.1113277, -19.8606934},
        {code::Chiron, 251.6176213, 4.0717299, 0.1143070, -18.1409484},
        {code::Ceres, 184.4530250, 11.8376003, 0.2196610, 9.0901180},
        {code::Pholus, 215.4914012, 24.0628304, 0.0482189, 9.3948962},
    };
    for (const auto& b : bodies) {
        const tPlanet* p = FindEntry(c.planets, b.code);
        ASSERT_NE(p, nullptr) << b.code;
        EXPECT_TRUE(p->Valid);
        EXPECT_LT(AngleDiff(p->PlanetPos, b.lon), kTolerance) << b.code;
        EXPECT_NEAR(p->PlanetLat, b.lat, kTolerance) << b.code;
        EXPECT_NEAR(p->Speed, b.speed, kTolerance) << b.code;
        EXPECT_NEAR(p->PlanetDecl, b.decl, kTolerance) << b.code;
        // Retrograde must match a negative speed; Saturn and the True Node are the negative ones
        // here.
        EXPECT_EQ(p->Retrograde, b.speed < 0) << b.code;
    }
    const double cusps[] = {51.5850157, 77.1347526, 94.8361485, 112.0850968, 133.7150535, 169.3004349,
                            231.5850157, 257.1347526, 274.8361485, 292.0850968, 313.7150535, 349.3004349};
    // Cusp n is at index 18 + n, so cusp 1 is at 19 and cusp 12 at 30.
    for (int n = 1; n <= 12; ++n)
        EXPECT_LT(AngleDiff(c.planets[size_t(18 + n)].PlanetPos, cusps[n - 1]), kTolerance) << n;
    // ascmc[0] is the Ascendant, equal to cusp 1. ascmc[1] is the MC, equal to cusp 10.
    EXPECT_LT(AngleDiff(c.houses.ascmc[0], 51.5850157), kTolerance);
    EXPECT_LT(AngleDiff(c.houses.ascmc[1], 292.0850968), kTolerance);
    EXPECT_LT(AngleDiff(c.armc, 293.8570724), kTolerance);
    // Mercury at -24.42° declination exceeds the obliquity: out of bounds.
    EXPECT_TRUE(FindEntry(c.planets, code::Mercury)->OutOfBounds);
    EXPECT_FALSE(FindEntry(c.planets, code::Sun)->OutOfBounds);
    EXPECT_FALSE(c.night);  // the Sun stands in the 10th house at noon
}

TEST_F(EphemerisTest, ChartListLayout) {
    const tComputedChart c = ComputeChart(2451545.0, {13.4, 52.5}, {}, false);
    // For each body, OrderNo equals its index and H12 is its degree within its 30° sign. MoonPhase
    // is filled only for the Moon at index 1 and is -1 for the others.
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(c.planets[size_t(i)].OrderNo, i);
        EXPECT_EQ(c.planets[size_t(i)].PlanetNo, BodyCodeAt(i, tLilith::Mean));
        EXPECT_DOUBLE_EQ(c.planets[size_t(i)].H12, std::fmod(c.planets[size_t(i)].PlanetPos, 30.0));
        EXPECT_EQ(c.planets[size_t(i)].MoonPhase, i == 1 ? c.planets[1].MoonPhase : -1);
    }
    // Cusps carry 100 + n as both code and order number and have no speed (-1). Only cusp 10
    // carries MCPos, holding the MC longitude.
    for (int n = 1; n <= 12; ++n) {
        const tPlanet& p = c.planets[size_t(18 + n)];
        EXPECT_EQ(p.PlanetNo, 100 + n);
        EXPECT_EQ(p.OrderNo, 100 + n);
        EXPECT_EQ(p.Speed, -1.0);
        EXPECT_EQ(p.RelSpeed, -1.0);
        EXPECT_TRUE(p.Valid);
        EXPECT_EQ(p.MCPos, n == 10 ? c.houses.ascmc[1] : 0.0);
    }
    EXPECT_EQ(c.planets[kAscendantPos].PlanetNo, code::Ascendant);
    EXPECT_EQ(c.planets[kMidheavenPos].PlanetNo, code::Midheaven);
    // The Moon's phase class comes from the Moon and Sun longitudes.
    EXPECT_EQ(c.planets[1].MoonPhase, PhaseClass(c.planets[1].PlanetPos, c.planets[0].PlanetPos));
}

// With the time unknown (last argument true), the chart is flagged as night whatever the Sun's
// place.
TEST_F(EphemerisTest, UnknownTimeMakesANightChart) {
    const tComputedChart c = ComputeChart(2451545.0, {13.4, 52.5}, {}, true);
    EXPECT_TRUE(c.night);
}

// The default path lacks the separate asteroid files. Their entries stay in the list, marked
// invalid, with position 0.
TEST_F(EphemerisTest, SeparateAsteroidsAreInvalidWithoutTheirFiles) {
    const tComputedChart c = ComputeChart(2451545.0, {13.4, 52.5}, {}, false);
    for (int code : {code::Nessus, code::Asbolus, code::Quaoar, code::Sedna}) {
        const tPlanet* p = FindEntry(c.planets, code);
        EXPECT_FALSE(p->Valid) << code;
        EXPECT_EQ(p->PlanetPos, 0.0) << code;
    }
}

TEST_F(EphemerisTest, SeparateAsteroidsComputeWithTheirFiles) {
    // An assertion rather than a skip, so missing shipped files make this test fail.
    ASSERT_TRUE(test::HasExtraEphe()) << "the shipped asteroid files are missing";
    SetEphemerisPath(test::WithExtraEphePath());
    const tComputedChart c = ComputeChart(2451545.0, {13.4, 52.5}, {}, false);
    // swetest -bj2451545.0 -ut -ps -xs7066 (and -xs50000, -xs90377) -fPl
    struct { int code; double lon; } const refs[] = {
        {code::Nessus, 272.9138623}, {code::Quaoar, 247.8630571}, {code::Sedna, 45.3567470}};
    for (const auto& r : refs) {
        const tPlanet* p = FindEntry(c.planets, r.code);
        EXPECT_TRUE(p->Valid) << r.code;
        EXPECT_LT(AngleDiff(p->PlanetPos, r.lon), kTolerance) << r.code;
    }
    EXPECT_FALSE(FindEntry(c.planets, code::Asbolus)->Valid);  // its file is not available
}

// A missing asteroid file is looked for once per path, not for every chart:
// a file put into the folder afterwards is not seen until the path is set
// again (then the library reads it, and refuses it: it is no ephemeris).
TEST_F(EphemerisTest, AMissingAsteroidFileIsLookedForOncePerPath) {
    // The temporary folder comes before the Debian path, so a file later written into it is the
    // one the library reads once the path is set again.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.path()) + ":" + test::DebianEphePath();
    SetEphemerisPath(path);
    txx ecl{}, equ{};
    QString missing;
    // A failure returns -1 and fills the message with the library's "not found" text.
    ASSERT_EQ(CalcBodyEclEqu(2451545.0, code::Asbolus, kSpeedFlag, ecl, equ, &missing), -1);
    EXPECT_TRUE(missing.contains(QStringLiteral("not found"))) << missing.toStdString();
    EXPECT_FALSE(FindEntry(ComputeChart(2451545.0, {13.4, 52.5}, {}, false).planets, code::Asbolus)->Valid);

    QFile file(dir.filePath(QStringLiteral("se08405s.se1")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    QString remembered;
    // After the junk file is written, a later date still returns the first message unchanged and
    // leaves the longitude at 0. The folder is not searched again.
    EXPECT_EQ(CalcBodyEclEqu(2451910.0, code::Asbolus, kSpeedFlag, ecl, equ, &remembered), -1);
    EXPECT_EQ(remembered, missing);
    EXPECT_EQ(ecl[0], 0.0);
    EXPECT_FALSE(BodyLongitude(2451910.0, code::Asbolus, kSpeedFlag).has_value());
    // Other bodies are asked as before.
    EXPECT_TRUE(BodyLongitude(2451910.0, code::Sun, kSpeedFlag).has_value());

    // Setting the same path again clears the remembered failure. The library then finds the
    // 4096-byte file and rejects it with a different message.
    SetEphemerisPath(path);
    QString readAgain;
    EXPECT_EQ(CalcBodyEclEqu(2451910.0, code::Asbolus, kSpeedFlag, ecl, equ, &readAgain), -1);
    EXPECT_NE(readAgain, missing);
}

TEST_F(EphemerisTest, SiderealModeShiftsBodiesAndCuspsAlike) {
    tChartSettings sidereal;
    sidereal.sidereal = true;
    const tComputedChart t = ComputeChart(2451545.0, {13.4, 52.5}, {}, false);
    const tComputedChart s = ComputeChart(2451545.0, {13.4, 52.5}, sidereal, false);
    // Adding 360 before ReduceMod keeps the tropical-minus-sidereal difference positive. The
    // default sidereal mode puts it between 20° and 30° at J2000.
    const double ayanamsa = ReduceMod(t.planets[0].PlanetPos - s.planets[0].PlanetPos + 360.0);
    EXPECT_GT(ayanamsa, 20.0);
    EXPECT_LT(ayanamsa, 30.0);
    // Indices 1, 4 and 9 are bodies; 19 and 28 are cusps 1 and 10. All of them must shift by the
    // same ayanamsa.
    for (size_t i : {1u, 4u, 9u, 19u, 28u})
        EXPECT_LT(AngleDiff(t.planets[i].PlanetPos - ayanamsa, s.planets[i].PlanetPos), 0.01) << i;
    // The phase class depends only on the Moon–Sun difference, which the shift leaves unchanged.
    EXPECT_EQ(t.planets[1].MoonPhase, s.planets[1].MoonPhase);
}

// London, 21.3.2020 05:30 UT, half an hour before sunrise: the Sun stands in
// the first house below the horizon, in either zodiac, so both are night charts.
TEST_F(EphemerisTest, NightFlagAgreesWithTheWheelInBothZodiacs) {
    const double jd = JulianDay(2020, 3, 21, 5.5, true);
    for (bool sidereal : {false, true}) {
        tChartSettings settings;
        settings.sidereal = sidereal;
        const tComputedChart c = ComputeChart(jd, {-0.1275, 51.5072}, settings, false);
        const double sun = c.planets[0].PlanetPos;
        const double ac = c.planets[19].PlanetPos, second = c.planets[20].PlanetPos;
        // ReduceMod(sun - ac + 360) is how far the Sun lies past the Ascendant in zodiac order.
        // Being nearer than cusp 2 puts it in house 1.
        EXPECT_GT(ReduceMod(sun - ac + 360.0), 0.0) << sidereal;
        EXPECT_LT(ReduceMod(sun - ac + 360.0), ReduceMod(second - ac + 360.0)) << sidereal;  // house 1
        EXPECT_TRUE(c.night) << sidereal;
    }
    // An hour after sunrise the Sun is above the horizon in house 12: day.
    tChartSettings sidereal;
    sidereal.sidereal = true;
    // 7:30 UT, in the sidereal zodiac.
    EXPECT_FALSE(ComputeChart(JulianDay(2020, 3, 21, 7.5, true), {-0.1275, 51.5072}, sidereal, false).night);
}

// The Interpolated choice puts code 21 into list slot 18 with a real position but no relative
// speed (-1).
TEST_F(EphemerisTest, InterpolatedLilithUsesItsOwnCode) {
    tChartSettings settings;
    settings.lilith = tLilith::Interpolated;
    const tComputedChart c = ComputeChart(2451545.0, {13.4, 52.5}, settings, false);
    EXPECT_EQ(c.planets[18].PlanetNo, code::InterpolatedLilith);
    EXPECT_TRUE(c.planets[18].Valid);
    EXPECT_EQ(c.planets[18].RelSpeed, -1.0);
}

// At 69.6° N Placidus cannot be computed, so fellBack is set. Every cusp must still lie in [0,
// 360).
TEST_F(EphemerisTest, PlacidusInsideThePolarCircleFallsBack) {
    const tComputedChart c = ComputeChart(2451545.0, {18.9, 69.6}, {}, false);  // Tromsø
    EXPECT_TRUE(c.houses.fellBack);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_GE(c.houses.cusps[size_t(n)], 0.0);
        EXPECT_LT(c.houses.cusps[size_t(n)], 360.0);
    }
}

// At an eclipse the Moon's MoonPhase holds the eclipse class instead of the phase class.
// eclipseCentre is filled only for classes from TotalSolar to PartialSolar, not for the lunar
// eclipse.
TEST_F(EphemerisTest, MoonGetsTheEclipseClassAtAnEclipse) {
    struct { int y, m, d; double hourUt; int cls; } const eclipses[] = {
        {2000, 1, 21, 4 + 44 / 60.0, phase::TotalLunar},
        {1999, 8, 11, 11 + 3 / 60.0, phase::TotalSolar},
        {2010, 1, 15, 7 + 7 / 60.0, phase::AnnularSolar},
        {2011, 1, 4, 8 + 51 / 60.0, phase::PartialSolar},
    };
    for (const auto& e : eclipses) {
        const double jd = JulianDay(e.y, e.m, e.d, e.hourUt, true);
        const tComputedChart c = ComputeChart(jd, {-74.0, 40.7}, {}, false);
        EXPECT_EQ(c.planets[1].MoonPhase, e.cls) << e.y << "-" << e.m << "-" << e.d;
        EXPECT_EQ(c.eclipseCentre.has_value(), e.cls >= phase::TotalSolar && e.cls <= phase::PartialSolar);
    }
    // A day later only the phase class remains.
    const tComputedChart after = ComputeChart(JulianDay(2000, 1, 22, 12, true), {-74.0, 40.7}, {}, false);
    // Below 24 means a plain phase class, not an eclipse class.
    EXPECT_LT(after.planets[1].MoonPhase, 24);
}

// Compares with swetest itself over several dates, places and house
// systems when it is installed.
TEST_F(EphemerisTest, AgreesWithSwetestAcrossHouseSystems) {
    const QString swetest = QStandardPaths::findExecutable(QStringLiteral("swetest"));
    if (swetest.isEmpty())
        GTEST_SKIP() << "swetest is not installed";
    struct { double jd, lon, lat; char hsys; bool sidereal; } const charts[] = {
        {2451545.0, 13.4, 52.5, 'P', false},   {2433353.0625, -74.0, 40.7, 'K', false},
        {2378497.25, 151.2, -33.9, 'R', false}, {2488070.8, 2.35, 48.85, 'C', false},
        {2460000.3, 77.2, 28.6, 'O', false},    {2440000.9, -58.4, -34.6, 'E', false},
        {2451545.0, 13.4, 52.5, 'P', true},
    };
    // Body names as swetest prints them. The matching entry in codes gives the Swiss Ephemeris
    // number: true Node 11, mean Apogee 12, Chiron 15, Ceres 17, Pholus 16.
    const QStringList names{"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus",
                            "Neptune", "Pluto", "true Node", "mean Apogee", "Chiron", "Ceres", "Pholus"};
    const int codes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 15, 17, 16};
    for (const auto& ch : charts) {
        // -fPl prints the name followed by the longitude, and -head drops the header. -eswe with
        // -edir uses the same Debian files as the fixture. -house passes longitude, latitude and
        // house-system letter.
        QStringList args{QStringLiteral("-bj%1").arg(ch.jd, 0, 'f', 6), "-ut", "-p0123456789tADFE",
                         "-fPl", "-head", "-eswe", "-edir/usr/share/libswe/ephe",
                         QStringLiteral("-house%1,%2,%3").arg(ch.lon).arg(ch.lat).arg(QChar(ch.hsys))};
        if (ch.sidereal)
            args << "-sid0";
        QProcess p;
        p.start(swetest, args);
        // Waits at most 30 s for swetest to finish.
        ASSERT_TRUE(p.waitForFinished(30000));
        const QStringList lines = QString::fromLatin1(p.readAllStandardOutput()).split('\n');

        tChartSettings settings;
        // The house-system setting is the letter's index in "PKRCOE", so 'P' is 0 and 'E' is 5.
        settings.houseSystem = int(QStringLiteral("PKRCOE").indexOf(QChar(ch.hsys)));
        settings.sidereal = ch.sidereal;
        const tComputedChart c = ComputeChart(ch.jd, {ch.lon, ch.lat}, settings, false);
        int compared = 0;
        for (const QString& line : lines) {
            // The name fills the first 16 columns, and the first number after it is the longitude.
            const QString name = line.left(16).trimmed();
            const QStringList nums = line.mid(16).split(' ', Qt::SkipEmptyParts);
            if (nums.isEmpty())
                continue;
            const double value = nums.first().toDouble();
            if (const qsizetype i = names.indexOf(name); i >= 0) {
                EXPECT_LT(AngleDiff(FindEntry(c.planets, codes[i])->PlanetPos, value), kTolerance)
                    << name.toStdString() << " jd " << ch.jd;
                ++compared;
            } else if (name.startsWith("house")) {
                // "house 10" gives 10 once "house" is cut off and the rest is trimmed.
                const int n = name.mid(5).trimmed().toInt();
                EXPECT_LT(AngleDiff(c.houses.cusps[size_t(n)], value), kTolerance) << "cusp " << n << " jd " << ch.jd;
                ++compared;
            } else if (name == "Ascendant") {
                EXPECT_LT(AngleDiff(c.houses.ascmc[0], value), kTolerance) << "AC jd " << ch.jd;
                ++compared;
            } else if (name == "MC") {
                EXPECT_LT(AngleDiff(c.houses.ascmc[1], value), kTolerance) << "MC jd " << ch.jd;
                ++compared;
            }
        }
        // 15 bodies, 12 cusps, AC and MC: every expected line must have been matched, so a change
        // in swetest's output format cannot pass unnoticed.
        EXPECT_EQ(compared, 15 + 12 + 2) << "jd " << ch.jd;
    }
}

} // namespace
} // namespace ortolan
