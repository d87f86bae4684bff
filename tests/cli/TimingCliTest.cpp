// ortolan-cli directions, timelords and list --void-moon: their JSON, CSV
// and calendar outputs agree with each other and with the chart.
#include "../export/CsvReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <libical/ical.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ortolan::test::ReadCsv;

// Result of one run of the tool: its exit status and the raw bytes it wrote to standard output and
// standard error.
struct tRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the binary at ORTOLAN_CLI with the given arguments and waits up to 120 s. A timeout is
// only recorded as a failure, and whatever the process produced is still returned, so the caller's
// own expectations report the details.
tRun Cli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ORTOLAN_CLI), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// Appends --json, expects exit 0 (printing stderr otherwise) and parses standard output. Output
// that does not parse as an object gives an empty object, so later lookups yield null values and
// fail their comparisons instead of crashing.
QJsonObject Json(const QStringList& args) {
    const tRun r = Cli(args + QStringList{"--json"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out).object();
}

const QString kJohn = QStringLiteral(ORTOLAN_AAF_DATA "/doe_john.aaf");  // 12.3.1950 14:30:15 +1, Berlin
const double kJohnJd = 2433353.0626736;                                // 13:30:15 UT

// Brings any angle into [0, 360). The inner fmod keeps the sign, and adding 360 before the second
// fmod lifts negative angles: -30 → -30 → 330 → 330, while 750 → 30 → 390 → 30.
double Wrap(double a) { return std::fmod(std::fmod(a, 360.0) + 360.0, 360.0); }

// An end of -1 marks an event that has no DTEND property.
struct tEvent {
    qint64 start = 0, end = -1;
    QString summary;
};

// Parses iCalendar text with libical and returns its VEVENTs in file order, with times as Unix
// seconds. A parse failure is recorded and yields an empty list, which the callers' size checks
// then catch. Only copied values leave before the parsed tree is freed.
std::vector<tEvent> Events(const QByteArray& ics) {
    std::vector<tEvent> out;
    icalcomponent* cal = icalparser_parse_string(ics.constData());
    EXPECT_NE(cal, nullptr);
    if (!cal)
        return out;
    for (icalcomponent* e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
        tEvent ev;
        // Times that carry no zone of their own are read as UTC, so they compare directly with the
        // JSON's jd_ut.
        ev.start = icaltime_as_timet_with_zone(icalcomponent_get_dtstart(e), icaltimezone_get_utc_timezone());
        if (icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY))
            ev.end = icaltime_as_timet_with_zone(icalcomponent_get_dtend(e), icaltimezone_get_utc_timezone());
        ev.summary = QString::fromUtf8(icalcomponent_get_summary(e));
        out.push_back(ev);
    }
    icalcomponent_free(cal);
    return out;
}

// Converts a Julian Day to Unix seconds: 2440587.5 is the Julian Day of the Unix epoch, so
// 2440588.5 gives 86400.
double Seconds(double jd) { return (jd - 2440587.5) * 86400.0; }

TEST(TimingCli, DirectionsWithTheirSpeculum) {
    const QJsonObject o = Json({"directions", kJohn, "--mundane", "--key", "ptolemy", "--converse"});
    const double ramc = o["ramc"].toDouble();
    QJsonObject points;
    // Indexes the speculum by point name, so each direction's promissor can look up its right
    // ascension. A repeated name keeps the later entry.
    for (const QJsonValue& v : o["speculum"].toArray())
        points.insert(v.toObject()["point"].toString(), v.toObject());
    for (const char* name : {"Sun", "Moon", "Pluto", "North Node", "South Node", "Fortune", "Ascendant", "MC",
                             "Descendant", "IC"})
        ASSERT_TRUE(points.contains(QLatin1String(name))) << name;
    // The MC's right ascension is the RAMC itself.
    EXPECT_NEAR(points["MC"].toObject()["ra"].toDouble(), ramc, 1e-6);
    const QJsonArray directions = o["directions"].toArray();
    ASSERT_GT(directions.size(), 50);
    int toMc = 0, converse = 0;
    double lastAge = -1;
    for (const QJsonValue& v : directions) {
        const QJsonObject d = v.toObject();
        const double age = d["age"].toDouble();
        EXPECT_GE(age, 0.0);
        EXPECT_LE(age, 90.0);
        // Directions must come sorted by age.
        EXPECT_GE(age, lastAge);
        lastAge = age;
        EXPECT_NEAR(d["arc"].toDouble(), age, 1e-9);  // Ptolemy's key
        // Birth plus the age in years of 365.2422454 days, e.g. age 10 → kJohnJd + 3652.42.
        EXPECT_NEAR(d["jd_ut"].toDouble(), kJohnJd + age * 365.2422454, 1e-4);
        EXPECT_EQ(d["kind"].toString(), QStringLiteral("mundane"));
        // The bool adds 1 or 0, counting converse directions.
        converse += d["converse"].toBool();
        // To the MC: RA - RAMC, converse RAMC - RA.
        if (d["significator"].toString() == QLatin1String("MC")) {
            const double ra = points[d["promissor"].toString()].toObject()["ra"].toDouble();
            // Example: with RA 10 and RAMC 350, a direct arc is Wrap(-340) = 20 and a converse arc
            // is Wrap(340) = 340.
            EXPECT_NEAR(d["arc"].toDouble(), Wrap(d["converse"].toBool() ? ramc - ra : ra - ramc), 1e-6);
            ++toMc;
        }
    }
    // Both counters must be non-trivial, so the checks inside the loop were actually exercised.
    EXPECT_GT(toMc, 3);
    EXPECT_GT(converse, 10);

    // Regiomontanus: every point has its pole, the Ascendant's is the latitude.
    const QJsonObject r = Json({"directions", kJohn, "--method", "regiomontanus"});
    for (const QJsonValue& v : r["speculum"].toArray()) {
        if (v.toObject()["point"].toString() == QLatin1String("Ascendant")) {
            // 52°31'05" in decimal degrees is about 52.518. A tolerance of 1e-3 allows roughly 3.6
            // arc seconds.
            EXPECT_NEAR(v.toObject()["pole"].toDouble(), 52.0 + 31.0 / 60.0 + 5.0 / 3600.0, 1e-3);
        }
    }
}

// One age window is written in three forms: JSON, CSV to standard output ("-") and an ICS file.
// Rows and events must match the JSON directions one-to-one and in order.
TEST(TimingCli, DirectionsAsCsvAndCalendar) {
    QTemporaryDir dir;
    const QStringList args{"directions", kJohn, "--from-age", "20", "--to-age", "40"};
    const QJsonArray directions = Json(args)["directions"].toArray();
    ASSERT_GT(directions.size(), 5);
    const tRun csv = Cli(args + QStringList{"--csv", "-"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    const auto rows = ReadCsv(QString::fromUtf8(csv.out));
    // One extra row for the header.
    ASSERT_EQ(rows.size(), size_t(directions.size()) + 1);
    EXPECT_EQ(rows[0][0], QStringLiteral("Date"));
    for (int i = 0; i < directions.size(); ++i) {
        EXPECT_EQ(rows[size_t(i) + 1][0], directions[i].toObject()["date"].toString());
        EXPECT_EQ(rows[size_t(i) + 1][1], directions[i].toObject()["time"].toString());
    }
    const QString ics = dir.filePath("directions.ics");
    ASSERT_EQ(Cli(args + QStringList{"--ics", ics}).exitCode, 0);
    QFile f(ics);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::vector<tEvent> events = Events(f.readAll());
    ASSERT_EQ(events.size(), size_t(directions.size()));
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_LE(std::abs(double(events[i].start) - Seconds(directions[int(i)].toObject()["jd_ut"].toDouble())), 0.5);
    const tRun speculum = Cli(args + QStringList{"--speculum-csv", "-"});
    ASSERT_EQ(speculum.exitCode, 0);
    EXPECT_EQ(ReadCsv(QString::fromUtf8(speculum.out)).size(), 18u);  // header and 17 points
}

TEST(TimingCli, TimeLords) {
    // John's chart: the Sun in the ninth house, a day chart.
    const QJsonObject f = Json({"timelords", kJohn, "--technique", "firdaria", "--to-age", "75"});
    EXPECT_EQ(f["technique"].toString(), QStringLiteral("firdaria"));
    const QJsonArray fp = f["periods"].toArray();
    ASSERT_EQ(fp.size(), 9 + 7 * 7);
    EXPECT_EQ(fp[0].toObject()["ruler"].toString(), QStringLiteral("Sun"));
    // The first period starts at birth, within 1e-5 days (about 0.9 s).
    EXPECT_NEAR(fp[0].toObject()["start_jd"].toDouble(), kJohnJd, 1e-5);
    // Firdaria periods carry no sign, so the field is JSON null.
    EXPECT_TRUE(fp[0].toObject()["sign"].isNull());

    // A 0.1-year window at age 30. Every period returned must overlap it: it starts before the
    // window ends and ends after the window starts.
    const QJsonArray r = Json({"timelords", kJohn, "--technique", "releasing", "--lot", "fortune", "--levels", "4",
                               "--from-age", "30", "--to-age", "30.1"})["periods"]
                             .toArray();
    int deepest = 0;
    for (const QJsonValue& v : r) {
        deepest = std::max(deepest, v.toObject()["level"].toInt());
        EXPECT_LT(v.toObject()["start_jd"].toDouble(), kJohnJd + 30.1 * 365.2422454);
        EXPECT_GT(v.toObject()["end_jd"].toDouble(), kJohnJd + 30 * 365.2422454);
    }
    // Sub-periods reach down to the requested fourth level.
    EXPECT_EQ(deepest, 4);

    // Profections: a year a sign from the Ascendant's, twelve months each.
    const QJsonArray p = Json({"timelords", kJohn, "--technique", "profections", "--to-age", "12"})["periods"].toArray();
    // Twelve years, each a year period followed by its twelve months, gives 156 entries. Index 0
    // is year one, 1 to 12 are its months, and 13 is year two.
    ASSERT_EQ(p.size(), 12 * 13);
    EXPECT_EQ(p[0].toObject()["level"].toInt(), 1);
    EXPECT_EQ(p[1].toObject()["level"].toInt(), 2);
    EXPECT_EQ(p[1].toObject()["sign"], p[0].toObject()["sign"]);  // the year's first month is its own sign
    EXPECT_EQ(p[2].toObject()["sign"], p[13].toObject()["sign"]);  // the second month is next year's sign
    EXPECT_NE(p[13].toObject()["sign"], p[0].toObject()["sign"]);
    // Index 143 is the year starting at age 11. Birth on 12.3.1950 puts it on 1961-03-12, so
    // profection years begin on the birthday.
    EXPECT_EQ(p[13 * 11].toObject()["start_date"].toString(), QStringLiteral("1961-03-12"));
    // Each argument set must be refused with exit 2 and a message on stderr, e.g. a --from-age
    // above --to-age. Standard output is printed on failure to show what the tool did instead.
    const struct {
        QStringList args;
    } bad[] = {
        {{"timelords", kJohn}},
        {{"timelords", kJohn, "--technique", "decennials"}},
        {{"timelords", kJohn, "--technique", "releasing", "--year-days", "364"}},
        {{"timelords", kJohn, "--technique", "profections", "--lot", "spirit"}},
        {{"directions", kJohn, "--method", "campanus"}},
        {{"directions", kJohn, "--mundane", "--zodiacal"}},
        {{"directions", kJohn, "--from-age", "50", "--to-age", "40"}},
    };
    for (const auto& b : bad) {
        const tRun run = Cli(b.args);
        EXPECT_EQ(run.exitCode, 2) << b.args.join(' ').toStdString() << run.out.toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
}

// Without a chart, the void-of-course Moon periods of 2027 are listed in UT.
TEST(TimingCli, VoidMoonListWithStartAndEnd) {
    QTemporaryDir dir;
    const QStringList args{"list", "--void-moon", "--from", "2027", "--to", "2027"};
    const QJsonArray hits = Json(args)["hits"].toArray();
    // The count must fall strictly between 150 and 175.
    ASSERT_GT(hits.size(), 150);
    ASSERT_LT(hits.size(), 175);
    for (const QJsonValue& v : hits) {
        const QJsonObject h = v.toObject();
        EXPECT_EQ(h["kind"].toString(), QStringLiteral("void"));
        EXPECT_GT(h["end_jd_ut"].toDouble(), h["jd_ut"].toDouble());
        // Every period ends after it starts and lasts under three days.
        EXPECT_LT(h["end_jd_ut"].toDouble() - h["jd_ut"].toDouble(), 3.0);
        EXPECT_FALSE(h["sign"].toString().isEmpty());
        EXPECT_FALSE(h["aspect"].toString().isEmpty());
    }
    // The first period reaches into 2027, the last begins in it.
    EXPECT_GE(hits.first().toObject()["end_jd_ut"].toDouble(), 2461406.5);
    EXPECT_LE(hits.last().toObject()["jd_ut"].toDouble(), 2461771.5);

    const QString ics = dir.filePath("void.ics");
    const tRun written = Cli(args + QStringList{"--ics", ics});
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    QFile f(ics);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::vector<tEvent> events = Events(f.readAll());
    // One event per hit, in the same order, with start and end each within half a second and the
    // sign named in the summary.
    ASSERT_EQ(events.size(), size_t(hits.size()));
    for (size_t i = 0; i < events.size(); ++i) {
        const QJsonObject h = hits[int(i)].toObject();
        EXPECT_LE(std::abs(double(events[i].start) - Seconds(h["jd_ut"].toDouble())), 0.5);
        EXPECT_LE(std::abs(double(events[i].end) - Seconds(h["end_jd_ut"].toDouble())), 0.5);
        EXPECT_TRUE(events[i].summary.contains(h["sign"].toString())) << events[i].summary.toStdString();
    }

    // With a chart the times are on its clock (+1 for John's Berlin).
    const QJsonObject zoned = Json({"list", kJohn, "--void-moon", "--from", "2027", "--to", "2027"});
    // The chart's +1 zone is reported as 60 minutes.
    EXPECT_EQ(zoned["offset_minutes"].toDouble(), 60.0);
    const QJsonObject first = zoned["hits"].toArray().first().toObject();
    const tRun csv = Cli({"list", kJohn, "--void-moon", "--from", "2027", "--to", "2027", "--csv", "-"});
    const auto rows = ReadCsv(QString::fromUtf8(csv.out));
    ASSERT_GT(rows.size(), 1u);
    // The CSV's first data row joins the first hit's date and time with a space, so CSV and JSON
    // show the same local clock.
    EXPECT_EQ(rows[1][0], first["date"].toString() + " " + first["time"].toString());
}

} // namespace
