/*
 * Runs the command-line tool as a child process under a chosen locale and checks its commands from
 * the outside: chart as JSON and as a table, render to pictures and PDF, aaf reading of chart
 * files, and list of transits and lunations. Each test builds an argument list, most often from
 * kBerlin2000 or kList1950, runs it through RunCli, and compares the exit status, standard error
 * and parsed JSON against fixed values or against another run of the tool. The tests expect status
 * 0 on success, 2 for refused input and 1 when output cannot be written. Tests share no state;
 * files live in their own temporary folders.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <sys/resource.h>

namespace {

// Exit status and both output streams of one finished run.
struct tRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the command-line tool under a locale unlike the canonical forms, so
// its reading must not depend on the machine's locale.
tRun RunCli(const QStringList& args, const QByteArray& locale = "de_DE.UTF-8") {
    // Both LC_ALL and LANG are set, so the child sees the same locale whichever of the two it
    // reads. The default German locale writes numbers with a decimal comma, unlike the tool's own
    // forms.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", locale);
    env.insert("LANG", locale);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORTOLAN_CLI), args);
    // One minute per run; a timeout counts as a failure, and the output captured so far is still
    // returned.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// Base chart arguments: at zone +1, 13:00 local is 12:00 UT, which is Julian day 2451545.0 as
// ChartAsJson checks. Tests copy this list and replace element 0 to run render instead.
const QStringList kBerlin2000{"chart", "--date", "1.1.2000", "--time", "13:00", "--tz", "+1",
                              "--lon", "13e24", "--lat", "52n30"};

// Checks the JSON root (jd_ut, ascendant, midheaven, night) and some entries by their index: 31
// entries, entry 0 with code 0, entry 19 with code 101, and entry 16 with code 18405, which is
// reported as not valid, with no lon and with its missing file named in reason.
TEST(Cli, ChartAsJson) {
    const tRun r = RunCli(kBerlin2000 + QStringList{"--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(r.out).object();
    EXPECT_DOUBLE_EQ(root["jd_ut"].toDouble(), 2451545.0);
    const QJsonArray entries = root["entries"].toArray();
    ASSERT_EQ(entries.size(), 31);
    const QJsonObject sun = entries[0].toObject();
    EXPECT_EQ(sun["code"].toInt(), 0);
    EXPECT_EQ(sun["name"].toString(), "Sun");
    EXPECT_NEAR(sun["lon"].toDouble(), 280.3689187, 0.001);  // swetest
    EXPECT_TRUE(sun["valid"].toBool());
    EXPECT_EQ(sun["moon_phase"].toInt(), -1);
    EXPECT_GE(entries[1].toObject()["moon_phase"].toInt(), 0);
    EXPECT_EQ(entries[19].toObject()["code"].toInt(), 101);
    EXPECT_NEAR(root["ascendant"].toDouble(), 51.5850157, 0.01);
    EXPECT_NEAR(root["midheaven"].toDouble(), 292.0850968, 0.01);
    EXPECT_FALSE(root["night"].toBool());
    // Asbolus has no file here: reported as not valid, not as a number.
    const QJsonObject asbolus = entries[16].toObject();
    EXPECT_EQ(asbolus["code"].toInt(), 18405);
    EXPECT_FALSE(asbolus["valid"].toBool());
    // toBool(true) turns a missing "available" key into true, so the key must be present and
    // false.
    EXPECT_FALSE(asbolus["available"].toBool(true));
    EXPECT_FALSE(asbolus.contains("lon"));
    EXPECT_TRUE(asbolus["reason"].toString().contains("se08405s.se1"));
}

// The output bytes must be the same under German, US English and C locales.
TEST(Cli, ReadsTheSameUnderEveryLocale) {
    const QStringList args = kBerlin2000 + QStringList{"--json"};
    EXPECT_EQ(RunCli(args, "de_DE.UTF-8").out, RunCli(args, "C").out);
    EXPECT_EQ(RunCli(args, "en_US.UTF-8").out, RunCli(args, "C").out);
}

// Each option is checked by its effect on one value: entry 20 differs between the default house
// system and Koch, sidereal moves the Sun back by about 24.7 degrees, and interpolated Lilith
// turns entry 18 into code 21. A chart without --time at zone 0 gets jd_ut 2451545.0, i.e. noon
// UT, with night set.
TEST(Cli, OptionsChangeTheChart) {
    const auto json = [](const QStringList& extra) {
        return QJsonDocument::fromJson(RunCli(kBerlin2000 + extra + QStringList{"--json"}).out).object();
    };
    const QJsonObject placidus = json({});
    const QJsonObject koch = json({"--house", "K"});
    EXPECT_NE(placidus["entries"].toArray()[20].toObject()["lon"].toDouble(),
              koch["entries"].toArray()[20].toObject()["lon"].toDouble());
    const QJsonObject sidereal = json({"--sidereal"});
    EXPECT_NEAR(placidus["entries"].toArray()[0].toObject()["lon"].toDouble() -
                    sidereal["entries"].toArray()[0].toObject()["lon"].toDouble(), 24.7, 0.1);
    const QJsonObject interpolated = json({"--lilith", "interpolated"});
    EXPECT_EQ(interpolated["entries"].toArray()[18].toObject()["code"].toInt(), 21);
    const QJsonObject unknown = QJsonDocument::fromJson(
        RunCli({"chart", "--date", "1.1.2000", "--tz", "0", "--lon", "0w10", "--lat", "51n30", "--json"}).out).object();
    EXPECT_TRUE(unknown["night"].toBool());
    EXPECT_DOUBLE_EQ(unknown["jd_ut"].toDouble(), 2451545.0);
}

// The table names entries in words and prints positions in the form "10 cp 22:08"; a missing file
// is explained with its file name and the years it covers.
TEST(Cli, TableNamesEveryEntry) {
    const tRun r = RunCli(kBerlin2000);
    ASSERT_EQ(r.exitCode, 0);
    const QString text = QString::fromUtf8(r.out);
    for (const char* name : {"Sun", "Pluto", "Chiron", "True Node", "AC", "MC", "House 12"})
        EXPECT_TRUE(text.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(text.contains("10 cp 22:08"));
    // Asbolus without its file: not available, with the file and its years.
    EXPECT_TRUE(text.contains("not available: the file se08405s.se1 for the years 1500 to 2102 is missing"));
}

// Each case is wrong in one way only: an impossible or unreadable date, a bad zone, minute 60 in a
// longitude, the wrong hemisphere letter for a longitude, a latitude over 90, an unknown house
// system or Lilith, no --lat, hour 25, an unknown option or command, or no arguments at all. Each
// must give status 2, a message and nothing on standard output.
TEST(Cli, BadInputGivesAMessageAndStatusTwo) {
    const QStringList base{"chart", "--date", "1.1.2000", "--time", "13:00"};
    const QStringList cases[] = {
        {"chart", "--date", "31.2.2000", "--tz", "1", "--lon", "13e24", "--lat", "52n30"},
        {"chart", "--date", "x.y.z", "--tz", "1", "--lon", "13e24", "--lat", "52n30"},
        base + QStringList{"--tz", "abc", "--lon", "13e24", "--lat", "52n30"},
        base + QStringList{"--tz", "1", "--lon", "13e60", "--lat", "52n30"},
        base + QStringList{"--tz", "1", "--lon", "13n24", "--lat", "52n30"},
        base + QStringList{"--tz", "1", "--lon", "13e24", "--lat", "91n00"},
        base + QStringList{"--tz", "1", "--lon", "13e24", "--lat", "52n30", "--house", "X"},
        base + QStringList{"--tz", "1", "--lon", "13e24", "--lat", "52n30", "--lilith", "true"},
        base + QStringList{"--tz", "1", "--lon", "13e24"},
        {"chart", "--date", "1.1.2000", "--time", "25:00", "--tz", "1", "--lon", "13e24", "--lat", "52n30"},
        {"chart", "--bogus"},
        {"nosuchcommand"},
        {},
    };
    for (const QStringList& args : cases) {
        const tRun r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << args.join(' ').toStdString();
    }
}

// At zone -3:30, 8:30 local is 12:00 UT, so jd_ut is again 2451545.0. The second part runs only
// where the extra ephemeris folder exists; --ephe takes folders separated by colons, and with them
// entry 15 becomes valid.
TEST(Cli, NegativeZoneAndEphemerisFolders) {
    const tRun r = RunCli({"chart", "--date", "1.1.2000", "--time", "8:30", "--tz", "-3:30", "--lon", "52w43",
                           "--lat", "47n34", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_DOUBLE_EQ(QJsonDocument::fromJson(r.out).object()["jd_ut"].toDouble(), 2451545.0);

    if (!QFile::exists(QStringLiteral(ORTOLAN_EXTRA_EPHE "/ast7/se07066s.se1")))
        GTEST_SKIP() << "no extra ephemeris folder";
    const QString path = "/usr/share/libswe/ephe:" + QDir::cleanPath(QStringLiteral(ORTOLAN_EXTRA_EPHE));
    const tRun withFiles = RunCli(kBerlin2000 + QStringList{"--ephe", path, "--json"});
    const QJsonArray entries = QJsonDocument::fromJson(withFiles.out).object()["entries"].toArray();
    EXPECT_TRUE(entries[15].toObject()["valid"].toBool());  // Nessus
    EXPECT_NEAR(entries[15].toObject()["lon"].toDouble(), 272.9138623, 0.001);
}

// Each aspect line joins two different entries, has a width of at least 1 and belongs to a family
// named by --aspects; with no option the families are "2,4", "8", "3" and "6". --aspects 3 gives
// fewer lines, and 4 on its own is refused with status 2.
TEST(Cli, AspectLinesInJson) {
    const auto aspects = [](const QStringList& extra) {
        const tRun r = RunCli(kBerlin2000 + extra + QStringList{"--json"});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out).object()["aspects"].toArray();
    };
    const QJsonArray majors = aspects({});
    ASSERT_FALSE(majors.isEmpty());
    for (const QJsonValue& v : majors) {
        const QJsonObject line = v.toObject();
        EXPECT_TRUE(QStringList({"2,4", "8", "3", "6"}).contains(line["family"].toString()));
        EXPECT_NE(line["a"].toInt(), line["b"].toInt());
        EXPECT_GE(line["width"].toDouble(), 1.0);
    }
    EXPECT_TRUE(aspects({"--aspects", "3"}).size() < majors.size());
    for (const QJsonValue& v : aspects({"--aspects", "5,7,9"}))
        EXPECT_TRUE(QStringList({"5", "7", "9"}).contains(v.toObject()["family"].toString()));
    EXPECT_EQ(RunCli(kBerlin2000 + QStringList{"--aspects", "4"}).exitCode, 2);
}

// Each view is checked only by its pixel size: three views are 1048×1016 and the sheet is
// 2200×3170.
TEST(Cli, RenderWritesPictures) {
    QTemporaryDir dir;
    struct { const char* view; QSize size; } const views[] = {
        {"wheel", {1048, 1016}}, {"scales", {1048, 1016}}, {"dignity", {1048, 1016}}, {"sheet", {2200, 3170}}};
    for (const auto& v : views) {
        const QString file = dir.filePath(QString::fromLatin1(v.view) + ".png");
        QStringList args = kBerlin2000;
        args[0] = "render";
        const tRun r = RunCli(args + QStringList{"--view", v.view, "--name", "Test", "-o", file});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QImage image(file);
        EXPECT_EQ(image.size(), v.size) << v.view;
    }
    // A synastry overlay draws the partner's glyphs too.
    QStringList syn = kBerlin2000;
    syn[0] = "render";
    syn << "--partner-date" << "1.6.1952" << "--partner-time" << "8:10" << "--partner-tz" << "+2"
        << "--partner-lon" << "2e21" << "--partner-lat" << "48n52" << "-o" << dir.filePath("syn.png");
    EXPECT_EQ(RunCli(syn).exitCode, 0);
    EXPECT_FALSE(QImage(dir.filePath("syn.png")).isNull());

    // render without -o, or with an unknown view, is refused with status 2; an -o inside a folder
    // that does not exist cannot be written, which gives status 1.
    QStringList bad = kBerlin2000;
    bad[0] = "render";
    EXPECT_EQ(RunCli(bad).exitCode, 2);  // no -o
    EXPECT_EQ(RunCli(bad + QStringList{"--view", "map", "-o", dir.filePath("x.png")}).exitCode, 2);
    EXPECT_EQ(RunCli(bad + QStringList{"-o", "/nonexistent/dir/x.png"}).exitCode, 1);  // cannot write
}

// Reads the sample chart file as text and as JSON; the JSON must give result 0, source 3, two
// places and two events.
TEST(Cli, ChartFileAsText) {
    const QString path = QStringLiteral(ORTOLAN_AAF_DATA "/doe_john.aaf");
    const tRun r = RunCli({"aaf", path});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = QString::fromUtf8(r.out);
    for (const char* expected : {"Doe, John", "12.3.1950", "14:30:15", "+1", "Berlin", "13\u00B024 E",
                                 "52\u00B031'05 N", "CET", "Mother", "Born at home.", "Zurich", "Wedding"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;

    const tRun json = RunCli({"aaf", path, "--json"});
    const QJsonObject o = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(o["result"].toInt(), 0);
    EXPECT_EQ(o["person"].toString(), "Doe, John");
    EXPECT_EQ(o["kind"].toString(), "m");
    EXPECT_EQ(o["source"].toInt(), 3);
    EXPECT_EQ(o["places"].toArray().size(), 2);
    EXPECT_EQ(o["events"].toArray().size(), 2);
    EXPECT_EQ(o["events"].toArray()[1].toObject()["name"].toString(), QString::fromUtf8("Doe, Anna"));
}

// A file of several charts (as a return series is saved) shows its first
// chart with the first chart's own records, none of the later charts'.
TEST(Cli, ChartFileOfSeveralChartsShowsTheFirstAsItIs) {
    // The second chart brings its own zone name, comment, note and a further place with its own
    // #B93 line; none of this may reach the output, so note and places stay empty.
    QTemporaryDir dir;
    const QString path = dir.filePath("series.aaf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file starts with a UTF-8 byte-order mark, as saved chart files do.
    f.write("\xEF\xBB\xBF#A93:First,*,e,12.3.2027,14:30,Berlin,D\r\n#B93:*,52n31,13e24,1he00,0\r\n#ZNAM:CET\r\n"
            "#COM:first comment\r\n"
            "#A93:Second,*,e,12.3.2028,9:00,New York,USA\r\n#B93:*,40n43,74w00,5hw00,0\r\n#ZNAM:EST\r\n"
            "#COM:second comment\r\n#VIA:second note\r\n"
            "#SUB1_OH:^,^,^,^,^,Boston,USA\r\n#B93:^,42n21,71w04,5hw00,0\r\n");
    f.close();
    const tRun r = RunCli({"aaf", path, "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o["person"].toString(), "First");
    EXPECT_EQ(o["zone"].toString(), "+1");
    EXPECT_EQ(o["zone_name"].toString(), "CET");
    EXPECT_EQ(o["comment"].toString(), "first comment");
    EXPECT_EQ(o["note"].toString(), "");
    EXPECT_TRUE(o["places"].toArray().isEmpty());
    const QString text = QString::fromUtf8(RunCli({"aaf", path}).out);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Zone name +CET\n")))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("EST"))) << text.toStdString();
}

// The sample file's birth data, given as options, must give identical bytes. A file with --house
// is accepted, but a file with --date is refused with status 2.
TEST(Cli, ChartFromAFileEqualsTheChartFromOptions) {
    const QString path = QStringLiteral(ORTOLAN_AAF_DATA "/doe_john.aaf");
    const tRun fromFile = RunCli({"chart", path, "--json"});
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
    const tRun fromOptions = RunCli({"chart", "--date", "12.3.1950", "--time", "14:30:15", "--tz", "+1", "--lon",
                                     "13e24", "--lat", "52n31:05", "--json"});
    EXPECT_EQ(fromFile.out, fromOptions.out);
    EXPECT_EQ(RunCli({"chart", path, "--house", "K"}).exitCode, 0);
    EXPECT_EQ(RunCli({"chart", path, "--date", "1.1.2000"}).exitCode, 2);
}

// Five unreadable inputs, namely a missing file, no chart line, no #B93 place line, a date that is
// not a number, and binary bytes, must each be refused with status 2 and a message by both aaf and
// chart.
TEST(Cli, UnreadableChartFiles) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return dir.filePath(name);
    };
    const QString cases[] = {
        dir.filePath("missing.aaf"),
        write("nochart.aaf", "#: just a comment\r\n#ZNAM:CET\r\n"),
        write("noplace.aaf", "#A93:Doe,*,m,12.3.1950,14:30,Berlin,D\r\n"),
        write("badnumber.aaf", "#A93:Doe,*,m,x2.3.1950,14:30,Berlin,D\r\n#B93:*,52n31,13e24,1he00,0\r\n"),
        write("garbage.aaf", QByteArray("\x00\x01\xff#A93\x00,,,,{{{", 14)),
    };
    for (const QString& path : cases) {
        for (const char* command : {"aaf", "chart"}) {
            const tRun r = RunCli({command, path});
            EXPECT_EQ(r.exitCode, 2) << command << " " << path.toStdString();
            EXPECT_FALSE(r.err.isEmpty()) << command << " " << path.toStdString();
        }
    }
}

// Years are read exactly as written: astronomical years, no century window.
TEST(Cli, DatesKeepTheirYears) {
    const auto jd = [](const QStringList& date) {
        const tRun r = RunCli(QStringList{"chart", "--date"} + date +
                              QStringList{"--time", "12:00", "--tz", "0", "--lon", "0e00", "--lat", "0n00", "--json"});
        EXPECT_EQ(r.exitCode, 0) << date.join(' ').toStdString() << r.err.toStdString();
        return QJsonDocument::fromJson(r.out).object()["jd_ut"].toDouble();
    };
    // swe_julday: 1.1.0 Gregorian noon 1721060.0 (Julian 1721058.0); 1.1.50 1739323.0 (Julian
    // 1739321.0); 15.3.-43 Julian noon 1705426.0. Unmarked dates before 1582 are Julian, as in the window.
    EXPECT_DOUBLE_EQ(jd({"1.1.0g"}), 1721060.0);
    EXPECT_DOUBLE_EQ(jd({"1.1.50g"}), 1739323.0);
    EXPECT_DOUBLE_EQ(jd({"1.1.0"}), 1721058.0);
    EXPECT_DOUBLE_EQ(jd({"1.1.50"}), 1739321.0);
    EXPECT_DOUBLE_EQ(jd({"15.3.-43j"}), 1705426.0);
    EXPECT_DOUBLE_EQ(jd({"1.1.2000"}), 2451545.0);
    // 1900 is no Gregorian leap year (it is divisible by 100 but not by 400), so 29 February is
    // refused; marked as Julian, it exists.
    EXPECT_EQ(RunCli({"chart", "--date", "29.2.1900", "--tz", "0", "--lon", "0e00", "--lat", "0n00"}).exitCode, 2);
    EXPECT_EQ(RunCli({"chart", "--date", "29.2.1900j", "--tz", "0", "--lon", "0e00", "--lat", "0n00"}).exitCode, 0);
}

// A zone of +25, a zone minute of 60, a render given a partner zone without a partner date, and a
// date of 500 characters are each refused with status 2 and a message under 200 bytes, and the
// refused render writes no file.
TEST(Cli, RefusesWhatCannotBeAChart) {
    const QString longText(500, QLatin1Char('x'));
    const QStringList cases[] = {
        {"chart", "--date", "1.1.2000", "--tz", "+25", "--lon", "13e24", "--lat", "52n30"},
        {"chart", "--date", "1.1.2000", "--tz", "+1:60", "--lon", "13e24", "--lat", "52n30"},
        {"render", "--date", "1.1.2000", "--tz", "1", "--lon", "13e24", "--lat", "52n30", "--partner-tz", "2",
         "-o", "/tmp/never.png"},
        {"chart", "--date", longText, "--tz", "1", "--lon", "13e24", "--lat", "52n30"},
    };
    for (const QStringList& args : cases) {
        const tRun r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').left(80).toStdString();
        EXPECT_LT(r.err.size(), 200) << "long arguments are cut in messages";
    }
    EXPECT_FALSE(QFile::exists("/tmp/never.png"));
}

// A date the installed ephemeris cannot compute is refused by every command
// alike, naming the years the files cover.
TEST(Cli, DatesOutsideTheEphemerisAreRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("far.aaf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#A93:Far,*,m,12.3.9999,12:00,Berlin,D\r\n#B93:*,52n31,13e24,1he00,0\r\n");
    f.close();
    // The same far date goes through options, a chart file, aaf and render. Each message must name
    // the years -5400 and 5400, and must not say "shown before", since nothing was shown.
    const QStringList options{"--date", "12.3.9999", "--time", "12:00", "--tz", "1", "--lon", "13e24", "--lat", "52n31"};
    const QStringList commands[] = {QStringList{"chart"} + options, QStringList{"chart", path},
                                    QStringList{"aaf", path},
                                    QStringList{"render"} + options + QStringList{"-o", dir.filePath("x.png")}};
    for (const QStringList& args : commands) {
        const tRun r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("-5400") && r.err.contains("5400")) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("shown before")) << "no chart was shown: " << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
}

// Every write to /dev/full fails, so the tool must notice the failed write to standard output and
// exit with status 1 and a message.
TEST(Cli, OutputThatCannotBeWrittenIsAnError) {
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    QProcess p;
    p.setStandardOutputFile("/dev/full");
    p.start(QStringLiteral(ORTOLAN_CLI), kBerlin2000 + QStringList{"--json"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_FALSE(p.readAllStandardError().isEmpty());
}

// Polar latitudes: Placidus is undefined there and Porphyry stands in; the
// output says which system the cusps are in.
TEST(Cli, PolarHousesSayWhichSystemWasUsed) {
    // At 69n39 the house_system field keeps the requested P, while house_system_used is O and the
    // table says "O used"; at Berlin's latitude both are P.
    const QStringList tromso{"chart", "--date", "1.1.2000", "--time", "12:00", "--tz", "0", "--lon", "18e57",
                             "--lat", "69n39"};
    const QJsonObject polar = QJsonDocument::fromJson(RunCli(tromso + QStringList{"--json"}).out).object();
    EXPECT_EQ(polar["house_system"].toString(), "P");
    EXPECT_EQ(polar["house_system_used"].toString(), "O");
    EXPECT_TRUE(QString::fromUtf8(RunCli(tromso).out).contains("O used"));
    const QJsonObject berlin = QJsonDocument::fromJson(RunCli(kBerlin2000 + QStringList{"--json"}).out).object();
    EXPECT_EQ(berlin["house_system_used"].toString(), "P");
}

// chart -o writes a chart file as Save does; reading it back gives the chart.
TEST(Cli, ChartSavedAsAFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath("saved.aaf");
    // --name sets the person stored in the file, which aaf then reads back.
    const tRun saved = RunCli(kBerlin2000 + QStringList{"-o", file, "--name", "Doe, Jane"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    const tRun fromFile = RunCli({"chart", file, "--json"});
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
    EXPECT_EQ(fromFile.out, RunCli(kBerlin2000 + QStringList{"--json"}).out);
    const QJsonObject read = QJsonDocument::fromJson(RunCli({"aaf", file, "--json"}).out).object();
    EXPECT_EQ(read["person"].toString(), "Doe, Jane");

    // A file rewritten keeps its places and events.
    const QString copy = dir.filePath("copy.aaf");
    // Rewriting the sample file through chart -o must keep its two places and two events and give
    // the same chart.
    ASSERT_EQ(RunCli({"chart", QStringLiteral(ORTOLAN_AAF_DATA "/doe_john.aaf"), "-o", copy}).exitCode, 0);
    const QJsonObject rewritten = QJsonDocument::fromJson(RunCli({"aaf", copy, "--json"}).out).object();
    EXPECT_EQ(rewritten["person"].toString(), "Doe, John");
    EXPECT_EQ(rewritten["places"].toArray().size(), 2);
    EXPECT_EQ(rewritten["events"].toArray().size(), 2);
    EXPECT_EQ(RunCli({"chart", copy, "--json"}).out, RunCli({"chart", QStringLiteral(ORTOLAN_AAF_DATA "/doe_john.aaf"), "--json"}).out);
}

// A picture that cannot be written completely leaves the old one in place.
TEST(Cli, RenderKeepsTheOldPictureWhenTheWriteFails) {
    QTemporaryDir dir;
    const QString file = dir.filePath("wheel.png");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old picture");
    old.close();
    QStringList args = kBerlin2000;
    args[0] = "render";
    QProcess p;
    // Runs in the child before the program starts: with SIGXFSZ ignored, a write past the limit
    // fails with an error instead of ending the process, and the 4096-byte file-size limit makes
    // the picture's write fail partway.
    p.setChildProcessModifier([] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    p.start(QStringLiteral(ORTOLAN_CLI), args + QStringList{"-o", file});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1) << p.readAllStandardError().toStdString();
    QFile back(file);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    // The old content is intact, so the target must not be cut short before the new picture is
    // complete.
    EXPECT_EQ(back.readAll(), QByteArray("old picture"));
}

// The sheet printed to PDF (the printer path of File > Print) keeps the
// layout of the sheet picture: its ink covers the same share and the same
// part of the page, so no text is drawn at another size.
TEST(Cli, SheetPrintedToPdfMatchesTheSheetPicture) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    QTemporaryDir dir;
    QStringList args = kBerlin2000;
    args[0] = "render";
    args << "--view" << "sheet" << "--name" << "Test";
    ASSERT_EQ(RunCli(args + QStringList{"-o", dir.filePath("sheet.png")}).exitCode, 0);
    // The same arguments render once to PNG and once to PDF; only the file extension differs.
    const tRun pdf = RunCli(args + QStringList{"-o", dir.filePath("sheet.pdf")});
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    QProcess raster;
    // Rasterises the PDF at 150 dpi into page.png; -singlefile leaves the page number out of the
    // name.
    raster.start("pdftoppm", {"-r", "150", "-png", "-singlefile", dir.filePath("sheet.pdf"), dir.filePath("page")});
    ASSERT_TRUE(raster.waitForFinished(60000));
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(double(page.width()) / page.height(), 210.0 / 297.0, 0.01);  // A4

    // Where the sheet lies on the page: scale 2 at 600 dpi, centred, in the upper part.
    const double dots = 600.0 / 150.0;
    const double k = std::floor(page.width() * dots / 2200.0);
    const double x0 = (page.width() * dots - k * 2200) / 2, y0 = (page.height() * dots - k * 3170) * 0.428;
    const QImage sheet = QImage(dir.filePath("sheet.png")).convertToFormat(QImage::Format_RGB32);
    // Counts pixels darker than gray 160 in area and returns their share of the area together with
    // their bounding box; box starts as a null rectangle and grows by union.
    const auto inkOf = [](const QImage& image, QRect area) {
        qint64 ink = 0;
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 160) {
                    ++ink;
                    box |= QRect(x, y, 1, 1);
                }
        return std::pair{double(ink) / (area.width() * double(area.height())), box};
    };
    const QRect onPage(int(x0 / dots), int(y0 / dots), int(k * 2200 / dots), int(k * 3170 / dots));
    // Ink is counted over the whole page and then divided by the sheet's area on the page in
    // pageShare, so the empty margins do not lower it; a difference of 25 % is allowed.
    const auto [pageInk, pageBox] = inkOf(page.convertToFormat(QImage::Format_RGB32), page.rect());
    const auto [sheetInk, sheetBox] = inkOf(sheet, sheet.rect());
    const double pageShare = pageInk * page.width() * page.height() / (onPage.width() * double(onPage.height()));
    EXPECT_NEAR(pageShare / sheetInk, 1.0, 0.25) << pageShare << " " << sheetInk;
    // The ink's bounds, in parts of the sheet.
    const double scale = double(onPage.width()) / sheet.width();
    EXPECT_NEAR((pageBox.left() - onPage.left()) / scale, sheetBox.left(), 30);
    EXPECT_NEAR((pageBox.right() - onPage.left()) / scale, sheetBox.right(), 30);
    EXPECT_NEAR((pageBox.top() - onPage.top()) / scale, sheetBox.top(), 30);
    EXPECT_NEAR((pageBox.bottom() - onPage.top()) / scale, sheetBox.bottom(), 30);
}

// Every option and command named here must appear in the help, whether the help is asked for
// alone, after chart, or with -h after list.
TEST(Cli, HelpDocumentsTheOptions) {
    // Asked alone or after a command: the help on standard output, status 0.
    for (const QStringList& ask : {QStringList{"--help"}, QStringList{"chart", "--help"}, QStringList{"list", "-h"}}) {
        const tRun r = RunCli(ask);
        EXPECT_EQ(r.exitCode, 0) << ask.join(' ').toStdString();
        for (const char* option : {"chart", "--date", "--time", "--tz", "--lon", "--lat", "--house", "--sidereal",
                                   "--lilith", "--json", "--ephe", "render", "--view", "--aspects", "--partner-date",
                                   "--name", "-o FILE", "aaf FILE.aaf"})
            EXPECT_TRUE(r.out.contains(option)) << option << " for " << ask.join(' ').toStdString();
    }
}

} // namespace

namespace {

// Birth data shared by the list tests; each test adds --moving, --natal, a range and a mode.
const QStringList kList1950{"list", "--date", "12.3.1950", "--time", "14:30", "--tz", "+1",
                            "--lon", "13e24", "--lat", "52n31"};

// One JSON object with a hit per line; the lines are those of the text form.
TEST(CliList, JsonHitsMatchTheTextLines) {
    const QStringList args = kList1950 + QStringList{"--moving", "Sa", "--natal", "0", "--from", "2020", "--to", "2026"};
    const tRun text = RunCli(args);
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    const tRun json = RunCli(args + QStringList{"--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QList<QByteArray> jsonLines = json.out.split('\n');
    const QJsonObject root = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(root["heading"].toString(), "Transits");
    EXPECT_EQ(root["description"].toString(), "Saturn over Sun");
    const QJsonArray hits = root["hits"].toArray();
    // Text lines are split with empty parts skipped, so hit i pairs with text line i, and its kind
    // is the first two characters of that line.
    const QStringList lines = QString::fromUtf8(text.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(hits.size(), lines.size());
    ASSERT_GT(hits.size(), 10);
    EXPECT_EQ(jsonLines.size(), hits.size() + 3);  // opening line, a line per hit, closing line, end
    bool conjunction = false;
    for (int i = 0; i < hits.size(); ++i) {
        const QJsonObject h = hits[i].toObject();
        EXPECT_EQ(h["line"].toString(), lines[i]);
        EXPECT_EQ(h["kind"].toString(), lines[i].left(2));
        const QString event = h["event"].toString();
        EXPECT_TRUE(QStringList({"aspect", "near", "station", "ingress", "bounds"}).contains(event)) << event.toStdString();
        EXPECT_EQ(h["target"].toInt(), 0);
        // Saturn conjunct the natal Sun (21°24' Pisces) on 6 March 2025.
        if (event == "aspect" && h["aspect"].toInt() == 1) {
            conjunction = true;
            EXPECT_EQ(h["date"].toString(), "2025-03-06");
            EXPECT_NEAR(h["lon"].toDouble(), 351.4, 0.05);
            EXPECT_EQ(h["dir"].toInt(), 1);
            EXPECT_TRUE(lines[i].startsWith("GBq")) << lines[i].toStdString();
        }
        // A station reports dir 0.
        if (event == "station") {
            EXPECT_EQ(h["dir"].toInt(), 0);
        }
    }
    EXPECT_TRUE(conjunction);
}

// Cycle mode: the lunations carry the eclipse classes of real eclipses.
TEST(CliList, LunationsWithEclipses) {
    const tRun r = RunCli(kList1950 + QStringList{"--moving", "1", "--natal", "So", "--cycle", "--from", "2024",
                                                  "--to", "2024", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray hits = QJsonDocument::fromJson(r.out).object()["hits"].toArray();
    // Only hits with an eclipse field are kept, keyed by their date; value() returns an empty
    // string for a date with no entry, so a missed eclipse fails the comparison.
    QMap<QString, QString> eclipses;
    for (const auto& v : hits) {
        const QJsonObject h = v.toObject();
        if (h.contains("eclipse"))
            eclipses[h["date"].toString()] = h["eclipse"].toString();
    }
    EXPECT_EQ(eclipses.value("2024-04-08"), "total");    // solar, North America
    EXPECT_EQ(eclipses.value("2024-10-02"), "annular");  // solar, South America
    EXPECT_EQ(eclipses.value("2024-09-18"), "partial");  // lunar, seen from Berlin
}

// Each case is added to the birth data: an unknown code, a code not offered, a combination that
// cannot be listed, or a --from that is not a year must each give status 2 and a known phrase on
// standard error.
TEST(CliList, BadCodesAndRefusals) {
    struct tCase { QStringList args; const char* message; };
    const tCase cases[] = {{{"--moving", "Xx"}, "neither a body code nor a short name"},
                           {{"--moving", "400"}, "not offered"},
                           {{"--moving", "301", "--natal", "150"}, "Directions cannot be listed"},
                           {{"--from", "20x0"}, "is not a year"},
                           // The window's refusals, in their words.
                           {{"--moving", "Sa", "--natal", "Sa", "--cycle"}, "must be two different bodies"},
                           {{"--moving", "201", "--natal", "201"}, "cannot be natal and moving body at once"},
                           {{"--moving", "Mo", "--natal", "150"}, "Choose one natal body for the Moon"}};
    for (const tCase& c : cases) {
        const tRun r = RunCli(kList1950 + c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
}

// English short names beside the program's own codes; a wrong one lists them.
TEST(CliList, EnglishShortNames) {
    // Each English short name must give exactly the same hits as its numeric code, e.g. Su and So
    // both as 0; an unknown short name gives the accepted names in the message.
    const QStringList range{"--from", "2024", "--to", "2024", "--json"};
    const auto hits = [&](const QStringList& codes) {
        const tRun r = RunCli(kList1950 + codes + range);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out).object()["hits"].toArray();
    };
    const struct { const char* name; int code; } cases[] = {
        {"Su", 0}, {"So", 0}, {"Me", 2}, {"Ve", 3}, {"Ju", 5}, {"Ur", 7}, {"Pl", 9}};
    for (const auto& c : cases)
        EXPECT_EQ(hits({"--moving", "Mo", "--natal", c.name}), hits({"--moving", "1", "--natal", QString::number(c.code)}))
            << c.name;
    const tRun wrong = RunCli(kList1950 + QStringList{"--moving", "Xx"});
    EXPECT_TRUE(wrong.err.contains("So or Su, Mo, Me, Ve, Ma")) << wrong.err.toStdString();
}

// An unmarked date before 15.10.1582 is Julian, as in the window; "g" forces
// the Gregorian calendar.
TEST(CliChart, DatesBeforeTheReformAreJulianUnlessMarked) {
    const auto jd = [](const char* date) {
        const tRun r = RunCli({"chart", "--date", date, "--time", "12:00", "--tz", "0", "--lon", "0e00", "--lat",
                               "51n30", "--json"});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out).object()["jd_ut"].toDouble();
    };
    // The Julian and Gregorian readings of the same date differ by 10 days, 2269004 − 2268994; the
    // reform runs from 4 straight to 15 October, so those two dates are the consecutive days
    // 2299160 and 2299161.
    EXPECT_DOUBLE_EQ(jd("12.3.1500"), 2269004.0);   // Julian, as the window
    EXPECT_DOUBLE_EQ(jd("12.3.1500j"), 2269004.0);
    EXPECT_DOUBLE_EQ(jd("12.3.1500g"), 2268994.0);  // proleptic Gregorian
    EXPECT_DOUBLE_EQ(jd("4.10.1582"), 2299160.0);   // the last Julian day
    EXPECT_DOUBLE_EQ(jd("15.10.1582"), 2299161.0);  // the first Gregorian one
    // 29 February 1500 exists only in the Julian calendar.
    EXPECT_EQ(RunCli({"chart", "--date", "29.2.1500", "--tz", "0", "--lon", "0e00", "--lat", "0n00"}).exitCode, 0);
    EXPECT_EQ(RunCli({"chart", "--date", "29.2.1500g", "--tz", "0", "--lon", "0e00", "--lat", "0n00"}).exitCode, 2);
}

} // namespace
