// "ortolan-cli return": the return charts of a body, as JSON, relocated and
// saved as a chart file.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct tRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Waits up to 120 seconds per run; a timeout is recorded but not fatal, and the output so far is
// still returned.
tRun RunReturnCli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ORTOLAN_CLI), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// Appends --json itself, so callers pass their arguments without it; on a failing exit the parse
// yields an empty object.
QJsonObject Json(const QStringList& args) {
    const tRun r = RunReturnCli(args + QStringList{"--json"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out).object();
}

// std::remainder folds the difference into -180 to 180, so its absolute value is the shortest arc:
// for 359 and 1 it gives |-2| = 2.
double Apart(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

// Starts with the command word, and its --name is the text every return's name is expected to end
// with.
const QStringList kNatal{"return", "--date", "12.3.1950", "--time", "14:30", "--tz", "+1",
                         "--lon", "11e35", "--lat", "48n08", "--name", "Doe, Jane"};

} // namespace

TEST(ReturnCli, SolarReturnsAsJson) {
    const QJsonObject root = Json(kNatal + QStringList{"--body", "So", "--after", "1.1.2027", "--count", "2"});
    EXPECT_EQ(root["body"].toString(), "So");
    const double natal = root["natal_lon"].toDouble();
    const QJsonArray returns = root["returns"].toArray();
    ASSERT_EQ(returns.size(), 2);
    for (const QJsonValue& v : returns) {
        const QJsonObject r = v.toObject();
        // A solar return is a single crossing, so each one is pass 1 of 1.
        EXPECT_EQ(r["pass"].toInt(), 1);
        EXPECT_EQ(r["passes"].toInt(), 1);
        EXPECT_EQ(r["entries"].toArray().size(), 31);
        // The first entry must sit on the natal longitude to within 1e-4 degrees.
        EXPECT_LE(Apart(r["entries"].toArray()[0].toObject()["lon"].toDouble(), natal), 1e-4);
        EXPECT_TRUE(r["name"].toString().startsWith("Solar return 20"));
        EXPECT_TRUE(r["name"].toString().endsWith(QString::fromUtf8("\u2014 Doe, Jane")));
    }
    // Two consecutive solar returns lie about one tropical year, 365.2422 days, apart, within
    // 0.05.
    const double year = returns[1].toObject()["jd_ut"].toDouble() - returns[0].toObject()["jd_ut"].toDouble();
    EXPECT_NEAR(year, 365.2422, 0.05);
    EXPECT_EQ(returns[0].toObject()["name"].toString(), QString::fromUtf8("Solar return 2027 \u2014 Doe, Jane"));
}

TEST(ReturnCli, EveryPassOfAMarsReturn) {
    const QJsonObject root = Json({"return", "--date", "5.5.2023", "--time", "0:00", "--tz", "0", "--lon", "13e24",
                                   "--lat", "52n31", "--body", "Ma", "--after", "1.6.2023", "--count", "3"});
    const QJsonArray returns = root["returns"].toArray();
    ASSERT_EQ(returns.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject r = returns[i].toObject();
        // Each of the three passes is a separate return; the second is expected with direction -1
        // and the other two with 1.
        EXPECT_EQ(r["pass"].toInt(), i + 1);
        EXPECT_EQ(r["passes"].toInt(), 3);
        EXPECT_EQ(r["direction"].toInt(), i == 1 ? -1 : 1);
        // The entry at index 4 is the one held against the natal longitude for this body.
        EXPECT_LE(Apart(r["entries"].toArray()[4].toObject()["lon"].toDouble(), root["natal_lon"].toDouble()), 1e-4);
    }
}

TEST(ReturnCli, RelocatedSameInstantOtherHousesAndSavedFirst) {
    const QStringList solar{"--body", "So", "--after", "1.1.2027"};
    const QJsonObject home = Json(kNatal + solar).value("returns").toArray()[0].toObject();
    const QJsonObject away = Json(kNatal + solar + QStringList{"--return-lon", "74w00", "--return-lat", "40n43",
                                                               "--return-tz", "-5"})
                                 .value("returns").toArray()[0].toObject();
    // Moving the place keeps the moment and changes the houses: equal instants, ascendants more
    // than 10 degrees apart.
    EXPECT_DOUBLE_EQ(home["jd_ut"].toDouble(), away["jd_ut"].toDouble());
    EXPECT_GT(Apart(home["ascendant"].toDouble(), away["ascendant"].toDouble()), 10.0);
    EXPECT_EQ(away["zone"].toString(), "-5");
    // A western longitude comes out negative: 74w00 gives -74.0.
    EXPECT_NEAR(away["lon"].toDouble(), -74.0, 1e-9);

    QTemporaryDir dir;
    const QString file = dir.filePath("return.aaf");
    // With --count 3 the saved file still reads back as the first return, as checked below.
    const tRun saved = RunReturnCli(kNatal + solar + QStringList{"--return-lon", "74w00", "--return-lat", "40n43",
                                                         "--return-tz", "-5", "--count", "3", "-o", file});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    // Read back as a chart: the first return, at its place and instant.
    const tRun chart = RunReturnCli({"chart", file, "--json"});
    ASSERT_EQ(chart.exitCode, 0) << chart.err.toStdString();
    const QJsonObject c = QJsonDocument::fromJson(chart.out).object();
    // Tolerance of one second, 1/86400 of a day.
    EXPECT_NEAR(c["jd_ut"].toDouble(), away["jd_ut"].toDouble(), 1.0 / 86400.0);
    EXPECT_NEAR(c["ascendant"].toDouble(), away["ascendant"].toDouble(), 0.01);
    const tRun aaf = RunReturnCli({"aaf", file, "--json"});
    EXPECT_TRUE(QString::fromUtf8(aaf.out).contains(QString::fromUtf8("Solar return 2027 \u2014 Doe, Jane")));

    // From the chart file, the plain place options name the return's place.
    const QJsonObject fromFile = Json({"return", file, "--body", "Mo", "--after", "1.1.2027", "--lon", "13e24",
                                       "--lat", "52n31", "--tz", "+1"});
    // 13e24 is 13 degrees 24 minutes, 13 + 24/60 = 13.4.
    EXPECT_NEAR(fromFile["returns"].toArray()[0].toObject()["lon"].toDouble(), 13.4, 1e-9);
}

TEST(ReturnCli, HalfReturnsSiderealAndTheAtlasPlace) {
    const QJsonObject half = Json(kNatal + QStringList{"--body", "Mo", "--after", "1.1.2027", "--offset", "180"});
    const QJsonObject r = half["returns"].toArray()[0].toObject();
    // With offset 180 the Moon, entry 1, must stand opposite its natal place.
    EXPECT_LE(Apart(r["entries"].toArray()[1].toObject()["lon"].toDouble(), half["natal_lon"].toDouble() + 180.0), 1e-4);
    EXPECT_TRUE(r["name"].toString().startsWith("Half lunar return 2027"));
    // A quarter and three quarters on from the natal Moon: read the wrong way
    // round, the one would stand where the other belongs.
    for (const int offset : {90, 270}) {
        const QJsonObject quarter =
            Json(kNatal + QStringList{"--body", "Mo", "--after", "1.1.2027", "--offset", QString::number(offset)});
        const QJsonObject q = quarter["returns"].toArray()[0].toObject();
        const double moon = q["entries"].toArray()[1].toObject()["lon"].toDouble();
        // natal + 90 and natal - 90 lie 180 apart, so a Moon on the one is at least 179 from the
        // other; a swapped sign fails the second check.
        EXPECT_LE(Apart(moon, quarter["natal_lon"].toDouble() + offset), 1e-4) << offset;
        EXPECT_GE(Apart(moon, quarter["natal_lon"].toDouble() - offset), 179.0) << offset;
        EXPECT_TRUE(q["name"].toString().contains(QStringLiteral("(+%1\u00B0)").arg(offset)))
            << q["name"].toString().toStdString();
        // The first after the start (1 January 2027, 0:00 at UT+1): within a
        // tropical month of it.
        const double start = 2461406.5 - 1.0 / 24;
        // 27.33 days covers one tropical month of about 27.32 days, so the hit must come before
        // the next pass.
        EXPECT_GT(q["jd_ut"].toDouble(), start) << offset;
        EXPECT_LT(q["jd_ut"].toDouble(), start + 27.33) << offset;
    }

    const double tropical = Json(kNatal + QStringList{"--body", "So", "--year", "2020"})["returns"].toArray()[0].toObject()["jd_ut"].toDouble();
    const double sidereal = Json(kNatal + QStringList{"--body", "So", "--year", "2020", "--sidereal"})["returns"].toArray()[0].toObject()["jd_ut"].toDouble();
    // Seventy years at about 50 arcseconds a year is close to 0.98 degrees, and the Sun moves
    // about a degree a day, hence a sidereal return nearly a day later.
    EXPECT_NEAR(sidereal - tropical, 0.98, 0.1);  // seventy years of precession

    // The atlas is looked for in a folder beside the program; without it the place lookup is
    // skipped.
    if (!QFile::exists(QFileInfo(QStringLiteral(ORTOLAN_CLI)).dir().filePath("atlas/places_us.db3")))
        GTEST_SKIP() << "no atlas of the United States";
    const QJsonObject ny = Json(kNatal + QStringList{"--body", "So", "--after", "1.1.2027", "--return-place",
                                                     "New York City", "--return-country", "US"});
    const QJsonObject n = ny["returns"].toArray()[0].toObject();
    EXPECT_TRUE(n["zone_from_atlas"].toBool());
    // 12 March 2027: Eastern standard time, two days before the change.
    EXPECT_EQ(n["zone"].toString(), "-5");
    EXPECT_EQ(n["place"].toString(), "New York City (NY)");
}

TEST(ReturnCli, RefusesWhatItCannotDo) {
    for (const QStringList& extra : {QStringList{"--body", "Ln"}, QStringList{"--body", "Ma", "--offset", "90"},
                                     QStringList{"--body", "So", "--offset", "45"},
                                     QStringList{"--body", "So", "--after", "31.2.2027"},
                                     QStringList{"--body", "So", "--after", "1.1.2027", "--year", "2027"},
                                     QStringList{"--body", "So", "--count", "0"}}) {
        const tRun r = RunReturnCli(kNatal + extra);
        // Each case must exit with 2 and leave a message: an unknown body, offset 90 for Mars,
        // offset 45 for the Sun, an impossible date, --after with --year, and a count of zero.
        EXPECT_EQ(r.exitCode, 2) << extra.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}
