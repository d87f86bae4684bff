#include "EphemerisFixture.h"

#include "core/BodyDataFile.h"
#include "core/Bodies.h"
#include "core/ChartCalculator.h"
#include "core/Lang.h"

#include <swephexp.h>

namespace ortolan {
namespace {

using test::DebianEphePath;
using test::EphemerisTest;

constexpr double kJ2000 = 2451545.0;
constexpr double kYear2200 = 2524594.0;

// Which file a body needs and whether it is there: the library's own error
// text names the same file, and a body the library refuses has no position.
TEST_F(EphemerisTest, MissingAsteroidFileIsNamedWithItsYears) {
    const tPlanet asbolus = ComputeBody(kJ2000, code::Asbolus, SEFLG_SPEED, 23.44);
    EXPECT_FALSE(asbolus.Valid);
    const std::optional<tBodyDataFile> f = BodyDataFileOf(code::Asbolus, kJ2000, test::WithExtraEphePath());
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->file, QStringLiteral("se08405s.se1"));
    EXPECT_FALSE(f->found);
    // The span of the separate asteroid files, as the library reports it for
    // Nessus ("jd 2268932.5 ... 2488932.5").
    EXPECT_EQ(f->fromYear, 1500);
    EXPECT_EQ(f->toYear, 2102);
    char serr[AS_MAXCH] = {};
    double xx[6];
    ASSERT_LT(swe_calc_ut(kJ2000, code::Asbolus, 0, xx, serr), 0);
    EXPECT_TRUE(QString::fromLatin1(serr).contains(f->file)) << serr;

    tLangData lang;
    ASSERT_TRUE(lang.LoadLangFile(QStringLiteral(ORTOLAN_RESOURCES "/res.lng")));
    const QString text = UnavailableText(lang, code::Asbolus, kJ2000, DebianEphePath());
    EXPECT_TRUE(text.startsWith(QStringLiteral("not available"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("se08405s.se1")));
    EXPECT_TRUE(text.contains(QStringLiteral("1500")) && text.contains(QStringLiteral("2102"))) << text.toStdString();
}

TEST_F(EphemerisTest, FilesOfEachKindOfBody) {
    struct {
        int code;
        double jd;
        const char* file;
        int from, to;
        bool found;  // in Debian's folder
    } const cases[] = {
        {code::Sun, kJ2000, "sepl_18.se1", 1800, 2400, true},
        {code::Moon, kJ2000, "semo_18.se1", 1800, 2400, true},
        {code::Ceres, kJ2000, "seas_18.se1", 1800, 2400, true},
        {20, kJ2000, "seas_18.se1", 1800, 2400, true},  // Vesta
        {code::Mars, 1721058.0, "sepl_00.se1", 0, 600, true},   // 1 BC = year 0
        {code::Mars, 1600000.0, "seplm06.se1", -600, 0, true},
        {code::Nessus, kJ2000, "se07066s.se1", 1500, 2102, false},
        // Chiron outside its orbit's span: the library's own limits.
        {code::Chiron, 1900000.0, "seas_00.se1", 675, 4650, true},
    };
    for (const auto& c : cases) {
        const std::optional<tBodyDataFile> f = BodyDataFileOf(c.code, c.jd, DebianEphePath());
        ASSERT_TRUE(f.has_value()) << c.code;
        EXPECT_EQ(f->file, QLatin1String(c.file)) << c.code;
        EXPECT_EQ(f->fromYear, c.from) << c.code << " " << c.file;
        EXPECT_EQ(f->toYear, c.to) << c.code << " " << c.file;
        EXPECT_EQ(f->found, c.found) << c.code << " " << c.file;
    }
    EXPECT_FALSE(BodyDataFileOf(code::TrueNode, kJ2000, DebianEphePath()).has_value());
    EXPECT_FALSE(ComputeBody(1900000.0, code::Chiron, SEFLG_SPEED, 23.44).Valid);
}

// A file that is there but does not reach the date: out of range, not missing.
TEST_F(EphemerisTest, DateOutsideAPresentFileIsOutOfRange) {
    if (!test::HasExtraEphe())
        GTEST_SKIP() << "no extra asteroid files";
    SetEphemerisPath(test::WithExtraEphePath());
    EXPECT_TRUE(ComputeBody(kJ2000, code::Nessus, SEFLG_SPEED, 23.44).Valid);
    EXPECT_FALSE(ComputeBody(kYear2200, code::Nessus, SEFLG_SPEED, 23.44).Valid);
    const std::optional<tBodyDataFile> f = BodyDataFileOf(code::Nessus, kYear2200, test::WithExtraEphePath());
    ASSERT_TRUE(f.has_value());
    EXPECT_TRUE(f->found);
    tLangData lang;
    ASSERT_TRUE(lang.LoadLangFile(QStringLiteral(ORTOLAN_RESOURCES "/res_de.lng")));
    const QString text = UnavailableText(lang, code::Nessus, kYear2200, test::WithExtraEphePath());
    EXPECT_TRUE(text.startsWith(QStringLiteral("nicht verfügbar"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("se07066s.se1")) && text.contains(QStringLiteral("außerhalb")))
        << text.toStdString();
}

// The chart's night flag against the Sun's true altitude from the library's
// horizon transformation, for charts where the Sun is not near the horizon.
TEST_F(EphemerisTest, NightFlagFollowsTheSunsAltitude) {
    struct {
        double jd, lon, lat;
    } const charts[] = {
        {2451545.0, 13.4, 52.5},  {2451545.3, 13.4, 52.5},  {2460000.1, -74.0, 40.7}, {2460000.6, -74.0, 40.7},
        {2440000.9, 151.2, -33.9}, {2440000.4, 151.2, -33.9}, {2455000.2, 18.9, 69.6}, {2455180.5, 18.9, 69.6},
        {2430000.75, 77.2, 28.6}, {2430000.25, 77.2, 28.6},
    };
    int checked = 0;
    for (const auto& c : charts) {
        const tComputedChart chart = ComputeChart(c.jd, {c.lon, c.lat}, {}, false);
        double geo[3] = {c.lon, c.lat, 0}, ecl[3] = {chart.planets[0].PlanetPos, chart.planets[0].PlanetLat, 1},
               azalt[3];
        swe_azalt(c.jd, SE_ECL2HOR, geo, 0, 0, ecl, azalt);
        if (std::fabs(azalt[1]) < 1.0)
            continue;
        ++checked;
        EXPECT_EQ(chart.night, azalt[1] < 0) << c.jd << " altitude " << azalt[1];
    }
    EXPECT_GE(checked, 8);
}

} // namespace
} // namespace ortolan
