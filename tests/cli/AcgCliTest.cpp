/*
 * Runs the command-line program as a child process on one Berlin birth moment and checks its
 * astrocartography lines. For points on a body's Ascendant or Midheaven line, a chart cast at that
 * point must put the angle on the body, and a midpoint's line must fall between the lines of its
 * two bodies. The text output must hold ten points and a centre written with a decimal point under
 * a German locale. Bad input must exit with code 2, a message on stderr and nothing on stdout.
 * Line and ChartAt build the arguments, RunAcg runs them, and ArcDistance compares longitudes on
 * the circle.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Exit code and the whole of stdout and stderr of one finished run.
struct tRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

tRun RunAcg(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A German locale is set so that any locale-dependent number formatting would write decimal
    // commas; the text test relies on this to check that the output has none.
    env.insert("LC_ALL", "de_DE.UTF-8");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORTOLAN_CLI), args);
    // EXPECT rather than ASSERT: a timeout is recorded as a failure, but whatever output there is
    // still gets returned and checked.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// Shared birth data: date, clock time, zone +1 and Berlin's coordinates in degree-letter-minute
// form.
const QStringList kBerlin1950{"--date", "12.3.1950", "--time", "14:30", "--tz", "+1", "--lon", "13e24", "--lat", "52n31"};

// Puts the extra options between the acg subcommand with the Berlin data and --json; output that
// is not JSON gives an empty object, so later lookups read as 0 and fail the checks.
QJsonObject Line(const QStringList& extra) {
    const tRun r = RunAcg(QStringList{"acg"} + kBerlin1950 + extra + QStringList{"--json"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out).object();
}

// A longitude of whole hundredths as the chart options write it (0.01 degree is 36 seconds).
QString LonText(double lon) {
    if (lon < -180.0)  // lines run on past -180 to stay unbroken
        lon += 360.0;
    // Worked example: lon -190 becomes 170, or 612000 seconds, giving 170e0:0; lon 13.41 rounds to
    // 48276 seconds, giving 13e24:36. Fields are not zero-padded.
    const int seconds = int(std::lround(std::abs(lon) * 3600.0));
    return QStringLiteral("%1%2%3:%4")
        .arg(seconds / 3600)
        .arg(lon < 0 ? 'w' : 'e')
        .arg(seconds / 60 % 60)
        .arg(seconds % 60);
}

QJsonObject ChartAt(double lon, double lat) {
    // Latitude is cut to whole degrees with zero minutes: 10.0 gives 10n00 and -33.7 gives 33s00.
    const tRun r = RunAcg({"chart", "--date", "12.3.1950", "--time", "14:30", "--tz", "+1", "--lon", LonText(lon),
                        "--lat", QString::number(int(std::abs(lat))) + (lat < 0 ? "s00" : "n00"), "--json"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out).object();
}

double BodyLongitude(const QJsonObject& chart, int entry) {
    return chart["entries"].toArray()[entry].toObject()["lon"].toDouble();
}

// Shortest angle between two longitudes: a=350 and b=10 give d=340, and the function returns
// min(340, 20) = 20.
double ArcDistance(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

TEST(AcgCli, ChartsComputedOnTheLineHaveTheBodyOnTheAngle) {
    // Venus on the Ascendant (cusp 1 on the ecliptic) and Saturn on the
    // Midheaven: a chart cast at a point of the line shows the angle on the body.
    const struct {
        const char* body;
        int entry;
        const char* axis;
        const char* angle;
        // Number of points each line must have; the loop then samples points 1, 4 and 8.
        size_t points;
    } kCases[] = {{"Ve", 3, "1", "ascendant", 10}, {"Sa", 7, "10", "midheaven", 10}};
    for (const auto& c : kCases) {
        const QJsonObject line = Line({"--body", c.body, "--axis", c.axis});
        const QJsonArray points = line["points"].toArray();
        ASSERT_EQ(size_t(points.size()), c.points) << c.body;
        for (const QJsonValue& v : {points[1], points[4], points[8]}) {
            const QJsonObject p = v.toObject();
            const QJsonObject chart = ChartAt(p["lon"].toDouble(), p["lat"].toDouble());
            // The chart's angle and the body's longitude must agree to within 0.05 degrees.
            EXPECT_LT(ArcDistance(chart[c.angle].toDouble(), BodyLongitude(chart, c.entry)), 0.05)
                << c.body << " at " << p["lon"].toDouble() << "," << p["lat"].toDouble();
        }
    }
    // The centre of a cusp line is its point at latitude 10, of a meridian line its longitude.
    const QJsonObject venus = Line({"--body", "Ve", "--axis", "AC"});
    // EXPECT_EQ on doubles demands exactly the fifth point's longitude, not a nearby value.
    EXPECT_EQ(venus["centre"].toDouble(), venus["points"].toArray()[4].toObject()["lon"].toDouble());
    EXPECT_EQ(venus["points"].toArray()[4].toObject()["lat"].toDouble(), 10.0);
    const QJsonObject saturn = Line({"--body", "Sa", "--axis", "MC"});
    // A meridian line is a single longitude, so every point carries the centre's value.
    for (const QJsonValue& p : saturn["points"].toArray())
        EXPECT_EQ(p.toObject()["lon"].toDouble(), saturn["centre"].toDouble());
}

TEST(AcgCli, MidpointLiesBetweenTheLinesOfItsBodies) {
    // Sun/Moon on the MC: the midpoint of two points on the ecliptic culminates
    // between them, so the line lies between theirs (within the short arc).
    const double sun = Line({"--body", "So", "--axis", "10"})["centre"].toDouble();
    const double moon = Line({"--body", "Mo", "--axis", "10"})["centre"].toDouble();
    const double mid = Line({"--body", "So", "--midpoint", "Mo", "--axis", "10"})["centre"].toDouble();
    // If mid lies on the short arc, the two partial distances add up to the whole. With sun 10,
    // moon 50 and mid 30 this gives 20 + 20 = 40; a mid of 210 would give 160 + 160 = 320 against
    // 40.
    EXPECT_NEAR(ArcDistance(sun, mid) + ArcDistance(mid, moon), ArcDistance(sun, moon), 0.05);
}

TEST(AcgCli, TextShowsThePointsAndTheCentre) {
    // The lower-case names ve and dc are accepted for the body and the axis.
    const tRun r = RunAcg(QStringList{"acg"} + kBerlin1950 + QStringList{"--body", "ve", "--axis", "dc"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = QString::fromUtf8(r.out).trimmed().split('\n');
    ASSERT_EQ(lines.size(), 12);  // heading, ten points, centre
    EXPECT_TRUE(lines[1].trimmed().endsWith("66.00")) << lines[1].toStdString();
    EXPECT_TRUE(lines[11].startsWith("centre ")) << lines[11].toStdString();
    // This check depends on LC_ALL being set to the German locale in RunAcg.
    EXPECT_FALSE(r.out.contains(',')) << "decimal point whatever the locale";
}

TEST(AcgCli, RefusesWhatHasNoLine) {
    const QString lmtFile = QStringLiteral(ORTOLAN_AAF_DATA "/smith_lmt.aaf");
    const struct {
        QStringList args;
        const char* message;
    } kCases[] = {
        {QStringList{"acg", "--date", "12.3.1950", "--tz", "+1", "--lon", "13e24", "--lat", "52n31", "--body", "Ve",
                     "--axis", "AC"},
         "ortolan-cli: The birth time of this chart is unknown"},
        {QStringList{"acg", lmtFile, "--body", "Ve", "--axis", "AC", "--json"}, "ortolan-cli: The birth time"},
        {QStringList{"acg"} + kBerlin1950 + QStringList{"--body", "TN", "--axis", "AC"}, "--body 'TN'"},
        {QStringList{"acg"} + kBerlin1950 + QStringList{"--body", "Ve", "--axis", "13"}, "--axis '13'"},
        {QStringList{"acg"} + kBerlin1950 + QStringList{"--body", "Ve", "--axis", "0"}, "--axis '0'"},
        {QStringList{"acg"} + kBerlin1950 + QStringList{"--body", "Ve"}, "axis"},
        {QStringList{"acg"} + kBerlin1950 + QStringList{"--body", "Ve", "--midpoint", "Ll", "--axis", "MC"},
         "--midpoint 'Ll'"},
    };
    // Each refusal must exit with code 2, name the offending value or the missing item on stderr
    // and print nothing on stdout.
    for (const auto& c : kCases) {
        const tRun r = RunAcg(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

} // namespace
