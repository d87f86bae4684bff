/*
 * Runs the command-line program at ORTOLAN_CLI as a child process with the derived-chart options
 * (progressed, transit on progression, directed, composite and davison) and checks its JSON and
 * rendered PNGs against reference numbers. RunCli collects the exit code and both output streams.
 * Json appends --json, expects exit code 0 and parses standard output as one object. Lon reads a
 * longitude by entry index, LonOf reads one by body code, and AngleDiff compares longitudes on the
 * circle. Most tests start from the shared natal arguments kNatal and add a target moment such as
 * kAtTenAndAHalf or kAtThirty.
 */
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Result of one program run; exitCode stays -1 only if nothing else is assigned.
struct tRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

tRun RunCli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ORTOLAN_CLI), args);
    // A run that exceeds 60 seconds fails this expectation, but whatever exit code and output
    // exist are still returned so the caller's checks report too.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

QJsonObject Json(const QStringList& args) {
    // --json goes last, after all options of the caller.
    const tRun r = RunCli(args + QStringList{"--json"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Output that is not valid JSON yields an empty object, so later lookups read zeros and fail
    // the checks instead of crashing.
    return QJsonDocument::fromJson(r.out).object();
}

double Lon(const QJsonObject& chart, int i) { return chart["entries"].toArray()[i].toObject()["lon"].toDouble(); }

// The longitude of the entry with a body code.
double LonOf(const QJsonObject& chart, int code) {
    // Returns the first entry with the code; the order of entries does not matter.
    for (const QJsonValue& v : chart["entries"].toArray())
        if (v.toObject()["code"].toInt() == code)
            return v.toObject()["lon"].toDouble();
    // After the recorded failure -1.0 is returned so the calling comparison still runs and fails
    // visibly.
    ADD_FAILURE() << "no entry " << code;
    return -1.0;
}
constexpr int kJupiter = 5;

// Shortest distance on the circle, in 0 to 180: a = 350, b = 10 gives fmod(340, 360) = 340 and
// min(340, 20) = 20.
double AngleDiff(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// 1 Jan 2000 12:00 UT in Berlin: the natal chart of the derived charts.
const QStringList kNatal{"chart", "--date", "1.1.2000", "--time", "13:00", "--tz", "+1", "--lon", "13e24",
                         "--lat", "52n30"};
// 10.5 years later (the progressed day 2451555.5).
const QStringList kAtTenAndAHalf{"--at", "2.7.2010", "--at-time", "13:02:45", "--at-tz", "0"};
// 30 years later.
const QStringList kAtThirty{"--at", "31.12.2029", "--at-time", "18:25", "--at-tz", "0"};

// References from swetest at the progressed instant and on the whole days around it.
TEST(DerivedCli, ProgressionAgreesWithTheEphemeris) {
    const QJsonObject c = Json(kNatal + QStringList{"--progressed"} + kAtTenAndAHalf);
    EXPECT_NEAR(c["jd_ut"].toDouble(), 2455380.0435767, 1e-5);
    // The size check guards the fixed indices 0, 1 and 19 read below.
    ASSERT_EQ(c["entries"].toArray().size(), 31);
    EXPECT_LT(AngleDiff(Lon(c, 0), 291.0737112), 0.001);
    EXPECT_LT(AngleDiff(Lon(c, 1), 349.9080437), 0.001);
    EXPECT_LT(AngleDiff(LonOf(c, kJupiter), 25.8633696), 0.001);
    // The reference ascendant is the mean of the values on the two whole days around the
    // progressed instant; entry 19 must carry the same value.
    EXPECT_LT(AngleDiff(c["ascendant"].toDouble(), (66.1977160 + 67.4864948) / 2.0), 0.001);
    EXPECT_LT(AngleDiff(Lon(c, 19), (66.1977160 + 67.4864948) / 2.0), 0.001);
    EXPECT_LT(AngleDiff(c["midheaven"].toDouble(), (301.4753179 + 302.4272249) / 2.0), 0.001);
    EXPECT_TRUE(c["night"].toBool());

    // Transit on progression: Jupiter transits at the calendar moment.
    const QJsonObject t = Json(kNatal + QStringList{"--transit-on-progression"} + kAtTenAndAHalf);
    // The Sun matches the progressed Sun, while Jupiter takes its position at the calendar moment
    // of kAtTenAndAHalf.
    EXPECT_LT(AngleDiff(Lon(t, 0), 291.0737112), 0.001);
    EXPECT_LT(AngleDiff(LonOf(t, kJupiter), 2.6960680), 0.001);
}

TEST(DerivedCli, DirectionMovesTheNatalChartByTheSolarArc) {
    const QJsonObject natal = Json(kNatal);
    const QJsonObject d = Json(kNatal + QStringList{"--directed"} + kAtThirty);
    // The arc is 310.9111714 − 280.3689187 = 30.5422527 degrees, which every valid natal entry
    // must be moved by.
    const double arc = 310.9111714 - 280.3689187;  // the Sun 30 days after birth minus the natal Sun
    for (int i = 0; i < 31; ++i) {
        const QJsonObject n = natal["entries"].toArray()[i].toObject();
        // Entries the natal chart marks invalid have no longitude to compare.
        if (!n["valid"].toBool())
            continue;
        EXPECT_LT(AngleDiff(Lon(d, i), Lon(natal, i) + arc), 0.001) << i;
    }
    EXPECT_LT(AngleDiff(d["midheaven"].toDouble(), natal["midheaven"].toDouble() + arc), 0.001);
    // Direction must leave the moon phase of entry 1 as it is in the natal chart.
    EXPECT_EQ(d["entries"].toArray()[1].toObject()["moon_phase"].toInt(),
              natal["entries"].toArray()[1].toObject()["moon_phase"].toInt());
}

TEST(DerivedCli, CompositeIsTheMidpointChart) {
    const QStringList partner{"--partner-date", "1.1.1990", "--partner-time", "6:00", "--partner-tz", "-5",
                              "--partner-lon", "74w00", "--partner-lat", "40n42"};
    QStringList args = kNatal + partner;
    // Only the subcommand changes from chart to composite; the natal and partner options stay.
    args[0] = "composite";
    const QJsonObject c = Json(args);
    const QJsonObject one = Json(kNatal);
    // The partner's data as a chart of its own, the second input of the midpoint.
    const QJsonObject two = Json({"chart", "--date", "1.1.1990", "--time", "6:00", "--tz", "-5", "--lon", "74w00",
                                 "--lat", "40n42"});
    ASSERT_EQ(c["entries"].toArray().size(), 31);
    // Only the first 19 entries are checked as midpoints; entry 19, the ascendant, is compared
    // separately below.
    for (int i = 0; i < 19; ++i) {
        if (!c["entries"].toArray()[i].toObject()["valid"].toBool())
            continue;
        // The short-arc midpoint: halfway between, on the nearer side.
        const double a = Lon(one, i), b = Lon(two, i), m = Lon(c, i);
        // Both distances must be half the gap, which picks the nearer midpoint: a = 350 and b = 10
        // allow 0 (10 and 10), not 180 (170 and 170).
        EXPECT_NEAR(AngleDiff(m, a), AngleDiff(a, b) / 2.0, 1e-6) << i;
        EXPECT_NEAR(AngleDiff(m, b), AngleDiff(a, b) / 2.0, 1e-6) << i;
    }
    EXPECT_DOUBLE_EQ(c["ascendant"].toDouble(), Lon(c, 19));
    // The composite moment is the mean of the two Julian days.
    EXPECT_NEAR(c["jd_ut"].toDouble(), (one["jd_ut"].toDouble() + two["jd_ut"].toDouble()) / 2.0, 1e-9);
}

TEST(DerivedCli, CombinationChartCrossesTheDateLine) {
    // Longitudes 170e and 170w must average across the date line to 180, not to 0; latitudes 50
    // and −10 average to 20.
    const QJsonObject d = Json({"davison", "--date", "1.1.2000", "--time", "12:00", "--tz", "0", "--lon", "170e00",
                                "--lat", "50n00", "--partner-date", "1.1.1990", "--partner-time", "6:00",
                                "--partner-tz", "0", "--partner-lon", "170w00", "--partner-lat", "10s00"});
    EXPECT_DOUBLE_EQ(d["lon"].toDouble(), 180.0);
    EXPECT_DOUBLE_EQ(d["lat"].toDouble(), 20.0);
    // 2451545.0 is 1.1.2000 12:00 UT and 2447892.75 is 1.1.1990 6:00 UT; half the 3652.25 days
    // between them is 1826.125, so the mean falls on 1.1.1995 at 9:00.
    EXPECT_DOUBLE_EQ(d["jd_ut"].toDouble(), (2451545.0 + 2447892.75) / 2.0);
    EXPECT_EQ(d["date"].toString(), "1.1.1995");
    EXPECT_EQ(d["time"].toString(), "9:00");
    EXPECT_EQ(d["zone"].toString(), "0");

    // A chart combined with itself is that chart's moment and place.
    const QString file = QStringLiteral(ORTOLAN_AAF_DATA "/doe_john.aaf");
    // A chart combined with itself must land on its own Julian day within 1e-9.
    const QJsonObject self = Json({"davison", file, "--partner-file", file});
    const QJsonObject chart = Json({"chart", file});
    EXPECT_NEAR(self["jd_ut"].toDouble(), chart["jd_ut"].toDouble(), 1e-9);
}

// The target date reads as the chart's own date does: years before our era
// inside the ephemeris's range, with the Julian calendar before 1582.
// Julian days by the textbook rule (Meeus, Astronomical Algorithms, 7.1).
TEST(DerivedCli, EarlyTargetDatesAreRead) {
    // Julian-calendar day numbers without a Gregorian correction, so every case is read as Julian.
    // For 29.2.−4, m ≤ 2 gives y = −5 and m = 14: floor(365.25 · 4711) = 1720677, plus
    // floor(30.6001 · 15) = 459, plus 29, minus 1524.5 gives 1719640.5.
    const auto julianCalendarDay = [](int y, int m, double d) {
        if (m <= 2) {
            --y;
            m += 12;
        }
        // floor rather than truncation keeps negative terms right: −5000 in January gives y + 4716
        // = −285.
        return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + d - 1524.5;
    };
    const struct {
        const char* at;
        double jd;
    } cases[] = {
        {"1.1.-5000", julianCalendarDay(-5000, 1, 1.0)},
        {"15.3.-43j", julianCalendarDay(-43, 3, 15.0)},
        {"29.2.-4", julianCalendarDay(-4, 2, 29.0)},  // a leap year of the Julian calendar
    };
    for (const auto& c : cases) {
        // Midnight UT makes each expected day end in .5.
        const tRun r = RunCli(kNatal + QStringList{"--directed", "--at", c.at, "--at-time", "0:00", "--at-tz", "0",
                                                   "--json"});
        // The first case the program rejects stops the test, with the date and the program's
        // message.
        ASSERT_EQ(r.exitCode, 0) << c.at << ": " << r.err.toStdString();
        EXPECT_NEAR(QJsonDocument::fromJson(r.out).object()["jd_ut"].toDouble(), c.jd, 1e-6) << c.at;
    }
}

TEST(DerivedCli, BadDerivedOptions) {
    // Each case adds options to kNatal and names a text its standard error must contain; every
    // case must exit with 2.
    struct { QStringList extra; const char* message; } const cases[] = {
        {{"--progressed"}, "--at"},
        {{"--progressed", "--directed", "--at", "1.1.2010", "--at-tz", "0"}, "only one"},
        {{"--at", "1.1.2010", "--at-tz", "0"}, "needs --progressed"},
        {{"--directed", "--at", "31.2.x", "--at-tz", "0"}, "--at"},
        {{"--directed", "--at", "1.1.2010", "--at-tz", "zz"}, "--at-tz"},
    };
    for (const auto& c : cases) {
        const tRun r = RunCli(kNatal + c.extra);
        EXPECT_EQ(r.exitCode, 2) << c.extra.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
    // --around without --view composite must be refused and must name that option.
    const tRun around = RunCli({"render", "--date", "1.1.2000", "--tz", "0", "--lon", "0e10", "--lat", "51n30",
                                "--around", "two", "-o", "x.png"});
    EXPECT_EQ(around.exitCode, 2);
    EXPECT_TRUE(around.err.contains("--view composite")) << around.err.toStdString();
    // davison without partner data must be refused and must name --partner-date.
    const tRun r = RunCli({"davison", "--date", "1.1.2000", "--tz", "0", "--lon", "0e10", "--lat", "51n30"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("--partner-date")) << r.err.toStdString();
}

// Counts exact ARGB matches, alpha included, so shaded pixels of a nearby colour are not counted.
int CountColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

TEST(DerivedCli, RenderDrawsDerivedChartsAndTheCompositeInTheirColours) {
    // The temporary directory and its PNG are removed when the test ends.
    QTemporaryDir dir;
    struct { QStringList args; QRgb colour; } const cases[] = {
        {QStringList{"--progressed"} + kAtTenAndAHalf, 0xFF67CF5D},
        {QStringList{"--directed"} + kAtThirty, 0xFF327ED9},
        {{"--view", "composite", "--around", "two", "--partner-date", "1.1.1990", "--partner-time", "6:00",
          "--partner-tz", "-5", "--partner-lon", "74w00", "--partner-lat", "40n42"}, 0xFFD75761},
    };
    for (const auto& c : cases) {
        const QString png = dir.filePath("chart.png");
        // Removing the previous case's picture keeps a stale file from passing this case's checks.
        QFile::remove(png);
        QStringList args = kNatal + c.args + QStringList{"-o", png};
        // The same options, drawn by the render subcommand instead of printed as a chart.
        args[0] = "render";
        const tRun r = RunCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(image.width(), 500);
        // More than 200 pixels of the exact colour of each chart kind must appear.
        EXPECT_GT(CountColour(image, c.colour), 200) << c.args.join(' ').toStdString();
    }
}

} // namespace
