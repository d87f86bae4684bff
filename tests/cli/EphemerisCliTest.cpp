// The graphic ephemeris on the command line: its JSON and its picture.
#include <QFile>
#include <QImage>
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

tRun RunCli(const QStringList& args) {
    QProcess p;
    // The program runs under a German locale; the JSON dates are still checked in the form
    // 2024-01-01.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "de_DE.UTF-8");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORTOLAN_CLI), args);
    // Ephemeris runs get up to 120 seconds.
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// Natal data without a subcommand; each test puts ephemeris or render in front.
const QStringList kChart{"--date", "12.3.1950", "--time", "14:30", "--tz", "+1", "--lon", "13e24", "--lat", "52n31"};

TEST(EphemerisCli, JsonHoldsTheMeetingsAndStationsOfTheDial) {
    const tRun r = RunCli(QStringList{"ephemeris"} + kChart +
                          QStringList{"--from", "1.1.2024", "--to", "31.12.2024", "--dial", "90", "--bodies",
                                      "Sa,Ur,Ne,Pl", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(root["dial"].toInt(), 90);
    // The period given as 1.1.2024 to 31.12.2024 comes back in ISO form.
    EXPECT_EQ(root["from"].toString(), "2024-01-01");
    EXPECT_EQ(root["to"].toString(), "2024-12-31");
    const QJsonArray meetings = root["meetings"].toArray();
    ASSERT_FALSE(meetings.isEmpty());
    double last = 0;
    for (const QJsonValue& v : meetings) {
        const QJsonObject m = v.toObject();
        // Every meeting's body must be one of the codes 6 to 9, the requested Sa, Ur, Ne and Pl.
        EXPECT_TRUE(QList<int>({6, 7, 8, 9}).contains(m["body"].toInt()));
        // In the 90° dial every aspect must be a multiple of 90.
        EXPECT_EQ(m["aspect"].toInt() % 90, 0);
        EXPECT_TRUE(m["date"].toString().startsWith("2024-")) << m["date"].toString().toStdString();
        // Eight characters, the width of hh:mm:ss.
        EXPECT_EQ(m["time"].toString().size(), 8);
        // Meetings must come in non-decreasing time order; last starts at 0, below any Julian day
        // of the period.
        EXPECT_GE(m["jd_ut"].toDouble(), last);
        last = m["jd_ut"].toDouble();
        EXPECT_GE(m["lon"].toDouble(), 0.0);
        EXPECT_LT(m["lon"].toDouble(), 360.0);
        const int natal = m["natal"].toInt();
        // The natal point must be 101, 110 or a code from 0 to 15.
        EXPECT_TRUE(natal == 101 || natal == 110 || (natal >= 0 && natal <= 15)) << natal;
    }
    // Each of the four bodies turns twice a year.
    const QJsonArray stations = root["stations"].toArray();
    // Eight stations of which four are retrograde, so the other four are direct.
    EXPECT_EQ(stations.size(), 8);
    int retrograde = 0;
    for (const QJsonValue& v : stations)
        retrograde += v.toObject()["dir"].toString() == "R";
    EXPECT_EQ(retrograde, 4);

    // The same period in the 45° dial adds the semisquares and sesquiquadrates.
    const tRun r45 = RunCli(QStringList{"ephemeris"} + kChart +
                            QStringList{"--from", "1.1.2024", "--to", "31.12.2024", "--dial", "45", "--bodies",
                                        "Sa,Ur,Ne,Pl", "--json"});
    ASSERT_EQ(r45.exitCode, 0);
    const QJsonArray meetings45 = QJsonDocument::fromJson(r45.out).object()["meetings"].toArray();
    // The 45° dial must find more meetings in the same year than the 90° dial.
    EXPECT_GT(meetings45.size(), meetings.size());
}

TEST(EphemerisCli, BadInputIsRefused) {
    // Refused in turn: a 30° dial, month 13, a start after the end, an unknown body and a request
    // without --json; each must exit with 2 and print nothing on standard output.
    const QStringList cases[] = {
        {"--from", "1.1.2024", "--to", "31.12.2024", "--dial", "30", "--json"},
        {"--from", "1.13.2024", "--json"},
        {"--from", "1.1.2025", "--to", "31.12.2024", "--json"},
        {"--bodies", "Sa,Xx", "--json"},
        {"--from", "1.1.2024"},  // no --json
    };
    for (const QStringList& c : cases) {
        const tRun r = RunCli(QStringList{"ephemeris"} + kChart + c);
        EXPECT_EQ(r.exitCode, 2) << c.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST(EphemerisCli, RenderWritesThePicture) {
    QTemporaryDir dir;
    const QString png = dir.filePath("eph.png");
    const tRun r = RunCli(QStringList{"render", "--view", "ephemeris"} + kChart +
                          QStringList{"--from", "1.1.2024", "--to", "31.12.2033", "--dial", "90", "-o", png});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage image(png);
    // The picture must be exactly 1280 by 720 pixels.
    ASSERT_EQ(image.size(), QSize(1280, 720));
    // Pixels of Saturn's (brown) and Pluto's (wine) curves stand in the picture.
    const auto has = [&](QRgb colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (std::abs(qRed(p) - qRed(colour)) < 12 && std::abs(qGreen(p) - qGreen(colour)) < 12 &&
                    std::abs(qBlue(p) - qBlue(colour)) < 12)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(has(qRgb(0x6E, 0x52, 0x32)));
    EXPECT_TRUE(has(qRgb(0x8E, 0x1C, 0x50)));
    // The left top corner is the white ground.
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));

    const QString pdf = dir.filePath("eph.pdf");
    const tRun p = RunCli(QStringList{"render", "--view", "ephemeris"} + kChart +
                          QStringList{"--from", "1.1.2024", "--to", "31.12.2024", "-o", pdf});
    ASSERT_EQ(p.exitCode, 0) << p.err.toStdString();
    QProcess toPng;
    // pdftoppm renders the single page at 40 dots per inch to page.png in the temporary directory.
    toPng.start("pdftoppm", {"-png", "-r", "40", "-singlefile", pdf, dir.filePath("page")});
    ASSERT_TRUE(toPng.waitForFinished(60000));
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    // Wider than high, which is landscape.
    EXPECT_GT(page.width(), page.height());  // A4 across
    int inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            inked += qGray(page.pixel(x, y)) < 200;
    // More than one percent of the pixels must be dark, with grey below 200.
    EXPECT_GT(inked, page.width() * page.height() / 100);
}

} // namespace
