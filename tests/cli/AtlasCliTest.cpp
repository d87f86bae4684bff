// The atlas commands and --place on an atlas the converter builds from a
// small cities file in GeoNames' layout.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Exit code and the whole of stdout and stderr of one finished run.
struct tRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program with the inherited environment and waits up to 60 seconds; a timeout is recorded
// as a failure, but the output is still returned.
tRun RunProgram(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// Builds one tab-separated row in GeoNames' 19 columns: id, name, ASCII name, comma-separated
// alternate names, latitude, longitude, fixed feature class and code, and country. Then come an
// empty second country, the first-level admin code, three empty admin codes, population, an empty
// elevation, 0 for the elevation model, the time zone and a modification date.
QByteArray CityLine(const char* id, const char* name, const char* ascii, const char* alternates, double lat,
                    double lon, const char* cc, const char* admin1, const char* population, const char* zone)
{
    return QByteArray(id) + '\t' + name + '\t' + ascii + '\t' + alternates + '\t' + QByteArray::number(lat) + '\t'
           + QByteArray::number(lon) + "\tP\tPPL\t" + cc + "\t\t" + admin1 + "\t\t\t\t" + population + "\t\t0\t" + zone
           + "\t2024-01-01\n";
}

// Builds one atlas for the whole suite. SetUpTestSuite writes a cities file and an admin1 names
// file into a temporary directory, runs the converter on them and keeps the result's path. Every
// test then runs the program through Cli, and TearDownTestSuite deletes both static objects.
class AtlasCli : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        const QDir d(dir->path());
        QFile cities(d.filePath("cities.txt"));
        ASSERT_TRUE(cities.open(QIODevice::WriteOnly));
        // Munich's alternate names include the German spellings with and without umlaut, which the
        // searches below look for.
        cities.write(CityLine("1", "Munich", "Munich", "Muenchen,München,MUC,Monaco di Baviera", 48.13743, 11.57549,
                              "DE", "02", "1260391", "Europe/Berlin"));
        cities.write(CityLine("2", "Berlin", "Berlin", "Berlino", 52.52437, 13.41053, "DE", "16", "3426354",
                              "Europe/Berlin"));
        // Büsingen has its own zone and a region code that admin1.json gives no name.
        cities.write(CityLine("3", "Büsingen", "Busingen", "", 47.69638, 8.69045, "DE", "01", "1450", "Europe/Busingen"));
        cities.write(CityLine("4", "Moscow", "Moscow", "Moskva,Moskau,Москва", 55.75222, 37.61556, "RU", "48",
                              "10381222", "Europe/Moscow"));
        // A small place first in the file: the atlas still lists the large one first.
        cities.write(CityLine("10", "New York Mills", "New York Mills", "", 46.518, -95.376, "US", "MN", "1199",
                              "America/Chicago"));
        // New York City has five alternate names that start with New York, and the search must
        // still list it only once.
        cities.write(CityLine("5", "New York City", "New York City",
                              "New York,New York borg,New Yorke,New York kenti,Nueva York", 40.71427, -74.00597, "US",
                              "NY", "8175133", "America/New_York"));
        // Londonderry comes before London in the file and has a smaller population, so the London
        // search checks ordering by size, not by file order.
        cities.write(CityLine("11", "Londonderry County Borough", "Londonderry County Borough", "Derry", 54.9981,
                              -7.30934, "GB", "NIR", "83652", "Europe/London"));
        cities.write(CityLine("12", "London", "London", "Londona,Londonas,Londoni,Londres,Londýn", 51.50853, -0.12574,
                              "GB", "ENG", "8961989", "Europe/London"));
        // Phoenix and Tucson share one zone while Page, in the same state, has another, so the
        // state has two zones; the tests expect Page under us_AZ2.
        cities.write(CityLine("6", "Phoenix", "Phoenix", "", 33.44838, -112.07404, "US", "AZ", "1445632",
                              "America/Phoenix"));
        cities.write(CityLine("8", "Tucson", "Tucson", "", 32.22174, -110.92648, "US", "AZ", "526116",
                              "America/Phoenix"));
        cities.write(CityLine("7", "Page", "Page", "", 36.91, -111.46, "US", "AZ", "7247", "America/Denver"));
        // Sydney adds a southern-hemisphere place whose summer time falls at the other end of the
        // year.
        cities.write(CityLine("9", "Sydney", "Sydney", "", -33.86785, 151.20732, "AU", "02", "4627345",
                              "Australia/Sydney"));
        cities.close();
        QFile admin1(d.filePath("admin1.json"));
        ASSERT_TRUE(admin1.open(QIODevice::WriteOnly));
        // Only DE.02, DE.16 and RU.48 get names here, so Büsingen's DE.01 and the US states are
        // shown by their codes.
        admin1.write(R"([{"code":"DE.02","name":"Bavaria"},{"code":"DE.16","name":"Berlin"},{"code":"RU.48","name":"Moscow"}])");
        admin1.close();
        // The converter builds the atlas directory, and the suite setup stops if it fails.
        const tRun r = RunProgram(QStringLiteral(ORTOLAN_CONVERTER),
                           {"--cities", d.filePath("cities.txt"), "--admin1", d.filePath("admin1.json"), "--out",
                            d.filePath("atlas")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // atlasDir is set only after the converter has succeeded.
        atlasDir = new QString(d.filePath("atlas"));
    }
    static void TearDownTestSuite()
    {
        delete dir;
        delete atlasDir;
    }
    static tRun Cli(QStringList args)
    {
        // --atlas is appended after all other arguments, so every call through Cli uses the
        // suite's atlas.
        args << "--atlas" << *atlasDir;
        return RunProgram(QStringLiteral(ORTOLAN_CLI), args);
    }
    static QTemporaryDir* dir;
    static QString* atlasDir;
};

QTemporaryDir* AtlasCli::dir = nullptr;
QString* AtlasCli::atlasDir = nullptr;

} // namespace

// Looks up names in several countries and checks the first entry's name, region and zone code.
TEST_F(AtlasCli, AtlasListsPlacesAsJson)
{
    // The query munchen, in lower case and without the umlaut, still finds München, and the entry
    // shows that matching spelling; de in lower case works as a country code.
    const struct { const char* country; const char* name; const char* found; const char* region; const char* zone; } cases[] = {
        {"DE", "munchen", "München", "Bavaria", "de"},
        {"de", "Munich", "Munich", "Bavaria", "de"},
        {"DE", "Busingen", "Büsingen", "01", "de2"},  // no region name: its code
        {"RU", "Москва", "Москва", "Moscow", "ru"},
        {"RU", "Moskau", "Moskau", "Moscow", "ru"},
        {"US", "new york", "New York City", "NY", "us_NY"},  // its own name, not the spelling found
        {"US", "Page", "Page", "AZ", "us_AZ2"},
    };
    for (const auto& c : cases) {
        // fromUtf8 keeps the Cyrillic and umlaut queries intact.
        const tRun r = Cli({"atlas", c.country, QString::fromUtf8(c.name), "--json"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QJsonArray list = QJsonDocument::fromJson(r.out).array();
        ASSERT_FALSE(list.isEmpty()) << c.name;
        const QJsonObject first = list[0].toObject();
        EXPECT_EQ(first["name"].toString(), QString::fromUtf8(c.found));
        EXPECT_EQ(first["region"].toString(), QString::fromLatin1(c.region)) << c.name;
        EXPECT_EQ(first["zone"].toString(), QString::fromLatin1(c.zone)) << c.name;
    }
    const QJsonObject munich = QJsonDocument::fromJson(Cli({"atlas", "DE", "München", "--json"}).out).array()[0].toObject();
    // Coordinates must be within 1e-4 degree of the row written in setup.
    EXPECT_NEAR(munich["lon"].toDouble(), 11.5755, 1e-4);
    EXPECT_NEAR(munich["lat"].toDouble(), 48.1374, 1e-4);
    // Wildcards and quotes find only themselves.
    for (const char* odd : {"%", "_", "M%", "'; DROP TABLE placesdata; --"})
        EXPECT_TRUE(QJsonDocument::fromJson(Cli({"atlas", "DE", odd, "--json"}).out).array().isEmpty()) << odd;
    // An unknown country code is refused with exit code 2.
    EXPECT_EQ(Cli({"atlas", "ZZ", "x"}).exitCode, 2);
}

// Queries zone codes directly for a date and time and checks the offset text, the minutes, the dst
// field and the description.
TEST_F(AtlasCli, ZoneCommand)
{
    // offset_minutes is a QJsonValue so that a case can expect JSON null. For an L offset the key
    // must be present and null, since a missing key reads back as undefined, which does not equal
    // null.
    const struct { const char* code; const char* date; const char* time; const char* offset; QJsonValue minutes; const char* dst; } cases[] = {
        {"de", "1.7.1990", "12:00", "+2:00", 120, "1"},
        {"de", "1.12.1990", "12:00", "+1:00", 60, "0"},
        {"de", "1.7.1945", "12:00", "+3:00", 180, "2"},
        {"de", "1.1.1880", "12:00", "L", QJsonValue(), "0"},
        {"us_AZ", "1.7.2000", "12:00", "-7:00", -420, "0"},
        {"us_AZ2", "1.7.2000", "12:00", "-6:00", -360, "1"},
        {"ru", "1.7.2012", "12:00", "+4:00", 240, "0"},
        // Years as written, as the chart takes them: no century window.
        {"de", "1.7.45", "12:00", "L", QJsonValue(), "0"},
        {"de", "1.7.5", "12:00", "L", QJsonValue(), "0"},
        {"de", "15.3.-43j", "12:00", "L", QJsonValue(), "0"},
    };
    for (const auto& c : cases) {
        const tRun r = Cli({"zone", c.code, "--date", c.date, "--time", c.time, "--json"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        EXPECT_EQ(o["offset"].toString(), QString::fromLatin1(c.offset)) << c.code << " " << c.date;
        EXPECT_EQ(o["offset_minutes"], c.minutes) << c.code << " " << c.date;
        EXPECT_EQ(o["dst"].toString(), QString::fromLatin1(c.dst)) << c.code << " " << c.date;
        // Every description must contain a slash.
        EXPECT_TRUE(o["description"].toString().contains('/'));
    }
    // 27.10.2024 at 2:30 happens twice in Berlin, as the clocks go back at 3:00; the lambda asks
    // for it with or without an --overlap answer.
    const auto repeated = [&](const char* answer) {
        QStringList args = {"zone", "de", "--date", "27.10.2024", "--time", "2:30", "--json"};
        if (answer)
            args << "--overlap" << answer;
        return QJsonDocument::fromJson(Cli(args).out).object();
    };
    // yes picks the summer reading (+2:00) and no the winter one (+1:00); without an answer the
    // reply carries one note.
    EXPECT_EQ(repeated("yes")["offset"].toString(), "+2:00");
    EXPECT_EQ(repeated("no")["offset"].toString(), "+1:00");
    EXPECT_EQ(repeated(nullptr)["notes"].toArray().size(), 1);
    // A zone code holding path parts is refused with exit code 2, and so is an --overlap answer
    // other than yes or no.
    EXPECT_EQ(Cli({"zone", "../../etc/passwd", "--date", "1.1.2000"}).exitCode, 2);
    EXPECT_EQ(Cli({"zone", "de", "--date", "1.1.2000", "--overlap", "maybe"}).exitCode, 2);
}

TEST_F(AtlasCli, ChartTakesThePlaceFromTheAtlas)
{
    // Returns the exit code and jd_ut; jd_ut reads 0 when the output is not JSON.
    const auto chart = [&](QStringList args) {
        const tRun r = Cli(QStringList{"chart", "--json"} + args);
        return std::make_pair(r.exitCode, QJsonDocument::fromJson(r.out).object()["jd_ut"].toDouble());
    };
    // The same moment as with the coordinates and zone given by hand.
    const auto byPlace = chart({"--date", "1.7.1990", "--time", "14:00", "--place", "Berlin", "--country", "DE"});
    // 13e24:38 and 52n31:28 are the atlas's 13.41053 and 52.52437 rounded to the arc second.
    // 0.41053 × 3600 = 1477.9 seconds, or 24'38", and 0.52437 × 3600 = 1887.7 seconds, or 31'28".
    // Berlin in July 1990 is two hours ahead.
    const tRun byHand = RunProgram(QStringLiteral(ORTOLAN_CLI), {"chart", "--json", "--date", "1.7.1990", "--time", "14:00",
                                                          "--tz", "+2", "--lon", "13e24:38", "--lat", "52n31:28"});
    ASSERT_EQ(byPlace.first, 0);
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the atlas path must produce
    // the same instant.
    EXPECT_DOUBLE_EQ(byPlace.second, QJsonDocument::fromJson(byHand.out).object()["jd_ut"].toDouble());
    // The repeated hour needs an answer.
    const QStringList repeated = {"--date", "27.10.2024", "--time", "2:30", "--place", "Berlin", "--country", "DE"};
    // Without --overlap the ambiguous time is refused with exit code 2.
    EXPECT_EQ(chart(repeated).first, 2);
    const auto yes = chart(repeated + QStringList{"--overlap", "yes"});
    const auto no = chart(repeated + QStringList{"--overlap", "no"});
    EXPECT_EQ(yes.first, 0);
    // no reads 2:30 as winter time. 2:30 CEST is 0:30 UT and 2:30 CET is 1:30 UT, so the
    // difference is 1/24 day.
    EXPECT_NEAR((no.second - yes.second) * 24.0, 1.0, 1e-6);
    // An early year is asked of the atlas as the chart has it: local mean time
    // in the year 5 and in 44 BC, not the summer time of 2005 or 1945.
    for (const char* date : {"1.7.5", "1.7.45", "15.3.-43j"}) {
        // Each early date goes once through the atlas and once with the L zone and the coordinates
        // typed by hand.
        const auto early = chart({"--date", date, "--time", "12:00", "--place", "Berlin", "--country", "DE"});
        const tRun lmt = RunProgram(QStringLiteral(ORTOLAN_CLI), {"chart", "--json", "--date", date, "--time", "12:00",
                                                           "--tz", "L", "--lon", "13e24:38", "--lat", "52n31:28"});
        ASSERT_EQ(early.first, 0) << date;
        ASSERT_EQ(lmt.exitCode, 0) << date << lmt.err.toStdString();
        // Within a second: the hand-given longitude is rounded to the arc second.
        EXPECT_NEAR(early.second, QJsonDocument::fromJson(lmt.out).object()["jd_ut"].toDouble(), 1.0 / 86400) << date;
    }
    // An unknown place and a place combined with a typed zone are both refused with exit code 2.
    EXPECT_EQ(chart({"--date", "1.7.1990", "--place", "Atlantis", "--country", "DE"}).first, 2);
    EXPECT_EQ(chart({"--date", "1.7.1990", "--place", "Berlin", "--country", "DE", "--tz", "+1"}).first, 2);
}

// A chart saved from --place keeps the atlas's place, coordinates and zone:
// read back, it is the same chart, not one at 0° with the place lost.
TEST_F(AtlasCli, ChartSavedFromThePlaceKeepsIt)
{
    QTemporaryDir out;
    const QString file = out.filePath("berlin.aaf");
    const QStringList moment = {"--date", "1.7.1990", "--time", "14:00"};
    // The country is given in lower case; the saved file holds it as DE.
    const tRun save = Cli(QStringList{"chart", "--place", "Berlin", "--country", "de", "--name", "Doe", "-o", file} + moment);
    ASSERT_EQ(save.exitCode, 0) << save.err.toStdString();
    const QJsonObject saved =
        QJsonDocument::fromJson(RunProgram(QStringLiteral(ORTOLAN_CLI), {"aaf", file, "--json"}).out).object();
    EXPECT_EQ(saved["place"].toString(), "Berlin");
    EXPECT_EQ(saved["country"].toString(), "DE");
    // Rounded to minutes of arc, 13°24'38" shows as 13°25 and 52°31'28" as 52°31.
    EXPECT_EQ(saved["lon"].toString(), QString::fromUtf8("13°25 E"));
    EXPECT_EQ(saved["lat"].toString(), QString::fromUtf8("52°31 N"));
    // The summer moment of 1 July 1990 is saved with zone +2, a dst of 1 and the name CEST.
    EXPECT_EQ(saved["zone"].toString(), "+2");
    EXPECT_EQ(saved["dst"].toInt(), 1);
    EXPECT_EQ(saved["zone_name"].toString(), "CEST");

    const QJsonObject byPlace =
        QJsonDocument::fromJson(Cli(QStringList{"chart", "--json", "--place", "Berlin", "--country", "DE"} + moment).out)
            .object();
    const QJsonObject reread = QJsonDocument::fromJson(Cli({"chart", file, "--json"}).out).object();
    // Read back, the file must give the same instant as asking the atlas again.
    EXPECT_DOUBLE_EQ(reread["jd_ut"].toDouble(), byPlace["jd_ut"].toDouble());
    // The file keeps whole minutes of arc: the ascendant moves by less than a minute of arc.
    ASSERT_TRUE(byPlace["ascendant"].isDouble());
    EXPECT_NEAR(reread["ascendant"].toDouble(), byPlace["ascendant"].toDouble(), 1.0 / 60);
}

// List times on the clock of the chart's place: each hit's offset is the one
// the place's clocks showed at its instant, across the changes of both
// hemispheres; the chart's fixed zone and UT on request.
TEST_F(AtlasCli, ListTimesAreTheClockTimeOfThePlace)
{
    // Each case gives the place, its country, the IANA zone used to check the offsets and the
    // expected label of the times.
    const struct { const char* place; const char* country; const char* iana; const char* times; } cases[] = {
        {"Berlin", "DE", "Europe/Berlin", "times: Berlin, CET/CEST"},
        {"Sydney", "AU", "Australia/Sydney", "times: Sydney, AEST/AEDT"},
    };
    for (const auto& c : cases) {
        // Moon to natal Sun over 2024; the test needs more than 20 hits and hits on both sides of
        // the year's clock changes.
        const QStringList chart = {"list", "--date", "12.3.1950", "--time", "14:30", "--place", c.place,
                                   "--country", c.country, "--moving", "Mo", "--natal", "Su", "--from", "2024",
                                   "--to", "2024", "--json"};
        const tRun r = Cli(chart);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QJsonObject root = QJsonDocument::fromJson(r.out).object();
        EXPECT_EQ(root["times"].toString(), QString::fromLatin1(c.times));
        const QTimeZone tz(c.iana);
        QSet<int> offsets;
        const QJsonArray hits = root["hits"].toArray();
        ASSERT_GT(hits.size(), 20);
        for (const QJsonValue& v : hits) {
            const QJsonObject h = v.toObject();
            // Converts jd_ut to milliseconds since the Unix epoch, since Julian day 2440587.5 is
            // 1970-01-01 00:00 UT and a day has 86,400,000 ms. For example, jd 2460310.5 is 19,723
            // days later, or 1704067200000 ms, which is 2024-01-01.
            const qint64 ms = qint64(std::llround((h["jd_ut"].toDouble() - 2440587.5) * 86400000.0));
            const QDateTime utc = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
            // QTimeZone returns seconds, divided by 60 to compare with offset_minutes.
            const int offset = tz.offsetFromUtc(utc) / 60;
            EXPECT_EQ(h["offset_minutes"].toInt(), offset) << c.place << " " << utc.toString(Qt::ISODate).toStdString();
            // The date and time shown are the place's clock at the instant.
            const QDateTime local = utc.addSecs(offset * 60);
            EXPECT_EQ(h["date"].toString(), local.date().toString(Qt::ISODate)) << c.place;
            // The time must agree to within 1.5 s, because the shown time has whole seconds and
            // the instant does not.
            EXPECT_NEAR(QTime::fromString(h["time"].toString(), "HH:mm:ss").msecsSinceStartOfDay() / 1000.0,
                        local.time().msecsSinceStartOfDay() / 1000.0, 1.5)
                << c.place << " " << h["time"].toString().toStdString();
            offsets.insert(offset);
        }
        // In 2024 each place must show exactly two offsets.
        EXPECT_EQ(offsets.size(), 2) << c.place << ": summer and winter lines";
        // The chart's own zone for every line, and UT.
        const QJsonObject zone = QJsonDocument::fromJson(Cli(chart + QStringList{"--times", "zone"}).out).object();
        const QJsonObject ut = QJsonDocument::fromJson(Cli(chart + QStringList{"--times", "ut"}).out).object();
        // The chart's offset is taken from the zone at 12:00 UT on the birth date; 60 minutes
        // selects the UT+1 label and any other value UT+10.
        const int chartOffset = tz.offsetFromUtc(QDateTime(QDate(1950, 3, 12), QTime(12, 0), Qt::UTC)) / 60;
        EXPECT_EQ(zone["times"].toString(), chartOffset == 60 ? QStringLiteral("times: UT+1") : QStringLiteral("times: UT+10"));
        EXPECT_EQ(ut["times"].toString(), QStringLiteral("times: UT"));
        for (const QJsonValue& v : zone["hits"].toArray())
            EXPECT_EQ(v.toObject()["offset_minutes"].toInt(), chartOffset);
        for (const QJsonValue& v : ut["hits"].toArray())
            EXPECT_EQ(v.toObject()["offset_minutes"].toInt(), 0);
        // The instants do not change with the clock they are shown in.
        EXPECT_EQ(zone["hits"].toArray().size(), hits.size());
        // The fourth hit's jd_ut is compared as JSON values, so it must be exactly equal.
        EXPECT_EQ(zone["hits"].toArray()[3].toObject()["jd_ut"], hits[3].toObject()["jd_ut"]);
    }
    // Without a place the atlas knows, the chart's fixed zone, named.
    const tRun typed = Cli({"list", "--date", "12.3.1950", "--time", "14:30", "--tz", "+1", "--lon", "13e24", "--lat",
                            "52n31", "--moving", "Mo", "--from", "2024", "--to", "2024", "--json"});
    // Without --place the label names the typed +1 zone.
    EXPECT_EQ(QJsonDocument::fromJson(typed.out).object()["times"].toString(), "times: UT+1");
    // An unknown --times value is refused with exit code 2.
    EXPECT_EQ(Cli({"list", "--date", "12.3.1950", "--tz", "+1", "--lon", "13e24", "--lat", "52n31", "--times", "x"})
                  .exitCode, 2);
}

// A clock time the clocks skipped is said so, with the reading taken; the
// zone used and its source are in the chart's JSON.
TEST_F(AtlasCli, SkippedHourIsReported)
{
    // 31.3.2024 at 2:30 does not exist in Berlin, as the clocks jump from 2:00 to 3:00; the zone
    // reports the summer offset with one note.
    const tRun zone = Cli({"zone", "de", "--date", "31.3.2024", "--time", "2:30", "--json"});
    ASSERT_EQ(zone.exitCode, 0) << zone.err.toStdString();
    const QJsonObject z = QJsonDocument::fromJson(zone.out).object();
    EXPECT_EQ(z["offset_minutes"].toInt(), 120);
    ASSERT_EQ(z["notes"].toArray().size(), 1);
    EXPECT_TRUE(z["notes"].toArray()[0].toString().contains("skipped hour")) << zone.out.toStdString();
    EXPECT_EQ(z["name"].toString(), "CEST");

    const tRun chart = Cli({"chart", "--date", "31.3.2024", "--time", "2:30", "--place", "Berlin", "--country", "DE",
                            "--json"});
    ASSERT_EQ(chart.exitCode, 0) << chart.err.toStdString();
    // The chart's JSON carries the zone it used: the offset, the source atlas, the zone file de
    // and the note.
    const QJsonObject used = QJsonDocument::fromJson(chart.out).object()["zone"].toObject();
    EXPECT_EQ(used["offset_minutes"].toInt(), 120);
    EXPECT_EQ(used["source"].toString(), "atlas");
    EXPECT_EQ(used["zone_file"].toString(), "de");
    EXPECT_TRUE(used["note"].toString().contains("skipped hour"));
    // Without --json the note goes to stderr.
    const tRun text = Cli({"chart", "--date", "31.3.2024", "--time", "2:30", "--place", "Berlin", "--country", "DE"});
    EXPECT_TRUE(text.err.contains("skipped hour")) << text.err.toStdString();
    // An hour that existed has no note; a typed zone says so.
    const tRun normal = Cli({"chart", "--date", "31.3.2024", "--time", "3:30", "--place", "Berlin", "--country", "DE",
                             "--json"});
    // 3:30 exists, so the zone object must have no note key at all.
    EXPECT_FALSE(QJsonDocument::fromJson(normal.out).object()["zone"].toObject().contains("note"));
    const tRun typed = RunProgram(QStringLiteral(ORTOLAN_CLI), {"chart", "--json", "--date", "1.7.1990", "--tz", "+2",
                                                               "--lon", "13e24", "--lat", "52n31"});
    // A zone given with --tz is reported with the source typed.
    EXPECT_EQ(QJsonDocument::fromJson(typed.out).object()["zone"].toObject()["source"].toString(), "typed");
}

// The same unmarked date before the reform gives the same moment through the
// atlas as with the zone and coordinates typed, and as with the Julian mark.
TEST_F(AtlasCli, OldDatesThroughTheAtlasAreJulian)
{
    // Each call adds --time 12:00 and returns jd_ut, which reads 0 when the output is not JSON.
    const auto jd = [&](QStringList args) {
        const tRun r = Cli(QStringList{"chart", "--json", "--time", "12:00"} + args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out).object()["jd_ut"].toDouble();
    };
    const double atlas = jd({"--date", "12.3.1500", "--place", "Berlin", "--country", "DE"});
    // An unmarked date in 1500 is taken as Julian and must equal the j-marked date.
    EXPECT_DOUBLE_EQ(atlas, jd({"--date", "12.3.1500j", "--place", "Berlin", "--country", "DE"}));
    // Local mean time with typed coordinates must agree to within 1e-6 day, about 0.09 s.
    EXPECT_NEAR(atlas, jd({"--date", "12.3.1500", "--tz", "L", "--lon", "13e24:38", "--lat", "52n31:28"}), 1e-6);
    // The g mark reads the date as Gregorian. 12 March 1500 Gregorian is 2 March Julian, ten days
    // earlier, so the atlas result is larger by 10.
    EXPECT_NEAR(atlas - jd({"--date", "12.3.1500g", "--place", "Berlin", "--country", "DE"}), 10.0, 1e-9);
}

// A place is listed once, under its first matching name, whatever number of
// its spellings match; large places first; United States places with the
// state's name.
TEST_F(AtlasCli, EachPlaceOnceLargeFirst)
{
    // Expected names in order. London lists London before Londonderry by size, and New York lists
    // the City before Mills likewise. Londres and Nueva show the matching alternate spelling, and
    // Mu finds Munich once, though several of its spellings start with Mu.
    const struct { const char* country; const char* input; QStringList names; } cases[] = {
        {"GB", "London", {"London", "Londonderry County Borough"}},
        {"GB", "Londres", {"Londres"}},
        {"US", "New York", {"New York City", "New York Mills"}},
        {"US", "Nueva", {"Nueva York"}},
        {"DE", "München", {"München"}},
        {"DE", "Mu", {"Munich"}},
        {"RU", "Москва", {"Москва"}},
        {"RU", "Mos", {"Moscow"}},
    };
    for (const auto& c : cases) {
        const tRun r = Cli({"atlas", c.country, QString::fromUtf8(c.input), "--json"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QStringList names;
        for (const QJsonValue& v : QJsonDocument::fromJson(r.out).array())
            names << v.toObject()["name"].toString();
        // Comparing the whole list checks both the order and that no place repeats.
        EXPECT_EQ(names, c.names) << c.input << ": " << names.join(" | ").toStdString();
    }
    const QJsonObject nyc = QJsonDocument::fromJson(Cli({"atlas", "US", "New York", "--json"}).out).array()[0].toObject();
    // region_name gives the state's full name, and the text output adds it in parentheses after
    // the place.
    EXPECT_EQ(nyc["region_name"].toString(), "New York");
    EXPECT_TRUE(Cli({"atlas", "US", "New York"}).out.startsWith("New York City (New York)"));
}

// The versions of the program, the ephemeris library and the atlas's zone data.
TEST_F(AtlasCli, VersionNamesProgramEphemerisAndZoneData)
{
    // Reads the zone data version from the system's tzdata.zi, whose first line is "# version "
    // followed by it; the test needs that file to exist.
    QFile tzdata(QStringLiteral("/usr/share/zoneinfo/tzdata.zi"));
    ASSERT_TRUE(tzdata.open(QIODevice::ReadOnly));
    const QString iana = QString::fromUtf8(tzdata.readLine()).trimmed().mid(QStringLiteral("# version ").size());
    ASSERT_FALSE(iana.isEmpty());
    const tRun json = Cli({"version", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(o["ortolan"].toString(), QStringLiteral(ORTOLAN_VERSION));
    // The ephemeris version must start with digits, a dot and digits.
    EXPECT_TRUE(o["swiss_ephemeris"].toString().contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+"))))
        << o["swiss_ephemeris"].toString().toStdString();
    EXPECT_EQ(o["atlas_iana"].toString(), iana);
    // Both --version and the version subcommand must print the program line first and then the
    // atlas zone line.
    for (const QStringList& args : {QStringList{"--version"}, QStringList{"version"}}) {
        const tRun text = Cli(args);
        ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
        EXPECT_TRUE(text.out.startsWith("Ortolan " ORTOLAN_VERSION "\nSwiss Ephemeris ")) << text.out.toStdString();
        EXPECT_TRUE(text.out.contains("Atlas time zones: IANA " + iana.toUtf8() + "\n")) << text.out.toStdString();
    }
    // Without an atlas the tool says so instead of a version.
    EXPECT_TRUE(RunProgram(QStringLiteral(ORTOLAN_CLI), {"version", "--atlas", dir->filePath("none")})
                    .out.contains("Atlas time zones: IANA (no atlas installed)"));
}

// A Berlin chart file whose coordinates differ from the atlas's by a few
// minutes of arc: its half solar return and its graphic ephemeris show their
// moments on Berlin's clock (summer time in September and June), as its
// lists do, not on the chart's winter zone.
TEST_F(AtlasCli, ReturnsAndEphemerisOfAChartFileAreOnThePlaceClock)
{
    // The chart file is written into the suite's temporary directory; it starts with a UTF-8 byte
    // order mark and uses CRLF line ends.
    const QString file = QDir(dir->path()).filePath("berlin.aaf");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF#A93:Doe, John,m,12.3.1950,14:30:15,Berlin,DE\r\n#B93:*,52n31:05,13e28,1he00,0\r\n");
    f.close();
    const QTimeZone berlin("Europe/Berlin");
    // Same conversion from jd_ut to UTC as in the list test.
    const auto utcOf = [](double jdUt) {
        return QDateTime::fromMSecsSinceEpoch(qint64(std::llround((jdUt - 2440587.5) * 86400000.0)), Qt::UTC);
    };

    // The first return of the Sun plus 180 degrees after 1.1.2025; its zone must come from the
    // atlas.
    const tRun half = Cli({"return", file, "--body", "So", "--offset", "180", "--after", "1.1.2025", "--json"});
    ASSERT_EQ(half.exitCode, 0) << half.err.toStdString();
    const QJsonObject r = QJsonDocument::fromJson(half.out).object()["returns"].toArray()[0].toObject();
    EXPECT_TRUE(r["zone_from_atlas"].toBool());
    EXPECT_EQ(r["zone_name"].toString(), "CEST");
    EXPECT_EQ(r["dst"].toInt(), 1);
    const QDateTime local = utcOf(r["jd_ut"].toDouble()).toTimeZone(berlin);
    EXPECT_EQ(local.offsetFromUtc(), 7200);
    // Both sides are parsed to the second. local.time() goes through HH:mm:ss to drop its
    // milliseconds, and the returned time may have a one-digit hour.
    EXPECT_EQ(QTime::fromString(r["time"].toString(), "H:mm:ss"), QTime::fromString(local.time().toString("HH:mm:ss")))
        << r["time"].toString().toStdString() << " / " << local.toString(Qt::ISODate).toStdString();

    const tRun eph = Cli({"ephemeris", file, "--from", "1.6.2025", "--to", "30.6.2025", "--json"});
    ASSERT_EQ(eph.exitCode, 0) << eph.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(eph.out).object();
    int checked = 0;
    // Every meeting and station in June 2025 is checked for an offset of 120 minutes, the name
    // CEST, and a date and time that match Berlin's clock to within a second.
    for (const char* kind : {"meetings", "stations"})
        for (const QJsonValue& v : root[kind].toArray()) {
            const QJsonObject m = v.toObject();
            const QDateTime at = utcOf(m["jd_ut"].toDouble()).toTimeZone(berlin);
            EXPECT_EQ(m["offset_minutes"].toInt(), 120);
            EXPECT_EQ(m["zone"].toString(), "CEST");
            EXPECT_EQ(m["date"].toString(), at.date().toString(Qt::ISODate));
            EXPECT_LE(std::abs(QTime::fromString(m["time"].toString(), "HH:mm:ss").secsTo(at.time())), 1)
                << m["time"].toString().toStdString() << " / " << at.toString(Qt::ISODate).toStdString();
            ++checked;
        }
    // At least one event must have been checked, so an empty output cannot pass.
    EXPECT_GT(checked, 0);
}
