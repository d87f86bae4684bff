/*
 * Checks the positions of the extra bodies, which are three asteroids and eight Uranian points,
 * against the swetest command-line program. It also checks their short codes and hypothetical
 * marks, and what is returned when the asteroid file is missing. The fixture points the ephemeris
 * at the system data folder before each test and closes it afterwards.
 */
#include "points/ExtraBodies.h"

#include "core/BodyDataFile.h"
#include "core/Ephemeris.h"

#include <QProcess>
#include <QStandardPaths>

#include <swephexp.h>

#include <gtest/gtest.h>

#include <cmath>

namespace ortolan {
namespace {

// Returns the shortest arc between two longitudes, from 0 to 180. For example, 359.9 and 0.1 are
// 0.2 apart, not 359.8.
double Distance(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

class ExtraBodiesTest : public ::testing::Test {
protected:
    void SetUp() override { SetEphemerisPath("/usr/share/libswe/ephe"); }
    void TearDown() override { CloseEphemeris(); }
};

// Lists the codes in the order of ExtraBodies(), so result index i lines up with names[i] below.
std::vector<int> AllCodes() {
    std::vector<int> codes;
    for (const tExtraBody& b : ExtraBodies())
        codes.push_back(b.code);
    return codes;
}

// Pallas, Juno, Vesta and the eight Uranian points against swetest's own
// output (7 decimals) for eight charts, one of them sidereal.
TEST_F(ExtraBodiesTest, EqualSwetestForEightCharts) {
    const QString swetest = QStandardPaths::findExecutable(QStringLiteral("swetest"));
    // The test is skipped, not failed, where swetest is not on the path.
    if (swetest.isEmpty())
        GTEST_SKIP() << "swetest is not installed";
    struct {
        double jd;
        bool sidereal;
    } const charts[] = {{2451545.0, false}, {2433353.0625, false}, {2378497.25, false}, {2488070.8, false},
                        {2460000.3, false}, {2440000.9, false},    {2415020.5, false},  {2451545.0, true}};
    // swetest's names of the bodies in the order of ExtraBodies().
    const QStringList names{"Pallas", "Juno", "Vesta", "Cupido", "Hades", "Zeus",
                            "Kronos", "Apollon", "Admetos", "Vulcanus", "Poseidon"};
    ASSERT_EQ(names.size(), qsizetype(ExtraBodies().size()));
    for (const auto& ch : charts) {
        // The Julian day goes in as UT with six decimals. -fPl asks for name and longitude, -head
        // drops the header, and -edir reads the same data folder as the fixture.
        QStringList args{QStringLiteral("-bj%1").arg(ch.jd, 0, 'f', 6), "-ut", "-pGHIJKLMNOPQ", "-fPl", "-head",
                         "-eswe", "-edir/usr/share/libswe/ephe"};
        // -sid0 selects sidereal mode 0, and the same chart is computed here with SEFLG_SIDEREAL.
        if (ch.sidereal)
            args << "-sid0";
        QProcess p;
        p.start(swetest, args);
        ASSERT_TRUE(p.waitForFinished(30000));
        const tChartList list = ComputeExtraBodies(AllCodes(), ch.jd, SEFLG_SPEED | (ch.sidereal ? SEFLG_SIDEREAL : 0), 23.44);
        int compared = 0;
        for (const QString& line : QString::fromLatin1(p.readAllStandardOutput()).split('\n')) {
            // swetest writes the name in the first 16 columns and the longitude after them. Lines
            // with any other name, including empty ones, are passed over.
            const qsizetype i = names.indexOf(line.left(16).trimmed());
            if (i < 0)
                continue;
            ASSERT_TRUE(list[size_t(i)].Valid) << names[i].toStdString();
            // 0.00001° is the seventh decimal swetest prints, about 0.036 arc seconds.
            EXPECT_LT(Distance(list[size_t(i)].PlanetPos, line.mid(16).trimmed().toDouble()), 0.00001)
                << names[i].toStdString() << " jd " << ch.jd;
            ++compared;
        }
        // The count catches a body for which swetest printed no line.
        EXPECT_EQ(compared, names.size()) << ch.jd;
    }
}

TEST_F(ExtraBodiesTest, ShortCodesAndHypotheticalMarks) {
    // Short codes match regardless of case and surrounding spaces. Sa is not an extra body, so it
    // has no code.
    EXPECT_EQ(ExtraBodyCode(QStringLiteral("pa")), 18);
    EXPECT_EQ(ExtraBodyCode(QStringLiteral(" Po ")), 47);
    EXPECT_FALSE(ExtraBodyCode(QStringLiteral("Sa")).has_value());
    // 20 is not marked hypothetical, while 40 and 47 are.
    EXPECT_FALSE(IsHypotheticalBody(20));
    EXPECT_TRUE(IsHypotheticalBody(40));
    EXPECT_TRUE(IsHypotheticalBody(47));
    EXPECT_EQ(ExtraBodyShortCode(43), QStringLiteral("Kr"));
}

// Without the asteroid file Pallas has no position, and the file it needs
// is named with its years.
TEST_F(ExtraBodiesTest, MissingFileGivesNoPosition) {
    SetEphemerisPath("/nonexistent");
    // 18 is Pallas by the code above, and 40 is one of the hypothetical bodies.
    const tChartList list = ComputeExtraBodies({18, 40}, 2451545.0, SEFLG_SPEED, 23.44);
    EXPECT_FALSE(list[0].Valid);
    // A body without data keeps position 0 with Valid false, so callers must test Valid rather
    // than the position.
    EXPECT_EQ(list[0].PlanetPos, 0.0);
    // Even without the file, BodyDataFileOf names the file the date needs and reports it as not
    // found in that folder.
    const std::optional<tBodyDataFile> f = BodyDataFileOf(18, 2451545.0, "/nonexistent");
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->file, QStringLiteral("seas_18.se1"));
    EXPECT_FALSE(f->found);
    // The Uranian points come from their elements, with or without seorbel.txt.
    EXPECT_TRUE(list[1].Valid);
}

} // namespace
} // namespace ortolan
