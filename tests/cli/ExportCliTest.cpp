// ortolan-cli's exports: list --ics and --csv, chart, search and analyze
// --csv, written through the safe-write path or to standard output.
#include "../export/CsvReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <libical/ical.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

using ortolan::test::ReadCsv;

struct tRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program and returns its exit code and both streams; a run longer than 120 seconds fails
// the expectation.
tRun Cli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ORTOLAN_CLI), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// Saturn over natal point 150 of the sample chart during 2025; the tests add an output option to
// it.
const QStringList kYearOfSaturn{"list", QStringLiteral(ORTOLAN_AAF_DATA "/doe_john.aaf"), "--moving", "Sa",
                                "--natal", "150", "--from", "2025", "--to", "2025"};

// DTSTART of every event, seconds since 1970 UT.
std::vector<qint64> Starts(const QByteArray& ics) {
    // Parses the calendar with libical and converts every VEVENT's DTSTART to Unix seconds in UTC,
    // in the calendar's order. Unparsable text fails the expectation and yields an empty vector.
    std::vector<qint64> starts;
    icalcomponent* cal = icalparser_parse_string(ics.constData());
    EXPECT_NE(cal, nullptr);
    if (!cal)
        return starts;
    for (icalcomponent* e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT))
        starts.push_back(icaltime_as_timet_with_zone(icalcomponent_get_dtstart(e), icaltimezone_get_utc_timezone()));
    icalcomponent_free(cal);
    return starts;
}

TEST(ExportCli, ListAsCalendarAndCsv) {
    QTemporaryDir dir;
    // The JSON hits are the reference for the calendar and the CSV table.
    const tRun json = Cli(kYearOfSaturn + QStringList{"--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray hits = QJsonDocument::fromJson(json.out).object()["hits"].toArray();
    ASSERT_GT(hits.size(), 3);

    const QString ics = dir.filePath("saturn-2025.ics");
    const tRun written = Cli(kYearOfSaturn + QStringList{"--ics", ics});
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    // Writing a file prints its path and the number of hits on standard output.
    EXPECT_EQ(written.out, (ics + QStringLiteral(" written (%1 lines)\n").arg(hits.size())).toUtf8());
    QFile f(ics);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::vector<qint64> starts = Starts(f.readAll());
    // One event per hit, in the same order as the hits.
    ASSERT_EQ(starts.size(), size_t(hits.size()));
    for (int i = 0; i < hits.size(); ++i) {
        // 2440587.5 is the Julian day of 1.1.1970 0:00 UT: jd 2440588.0 gives 43200 seconds. The
        // 0.5-second tolerance allows whole-second rounding.
        const double exact = (hits[i].toObject()["jd_ut"].toDouble() - 2440587.5) * 86400.0;
        EXPECT_LE(std::abs(double(starts[size_t(i)]) - exact), 0.5) << i;
    }

    // The same list as CSV on standard output: the JSON's local dates and times.
    const tRun csv = Cli(kYearOfSaturn + QStringList{"--csv", "-"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    const auto rows = ReadCsv(QString::fromUtf8(csv.out));
    // A header row plus one row per hit.
    ASSERT_EQ(rows.size(), size_t(hits.size()) + 1);
    EXPECT_EQ(rows[0][0], QStringLiteral("Date"));
    for (int i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(rows[size_t(i) + 1][0], hits[i].toObject()["date"].toString());
        EXPECT_EQ(rows[size_t(i) + 1][1], hits[i].toObject()["time"].toString());
        // Column 5 holds the moving body's name.
        EXPECT_EQ(rows[size_t(i) + 1][5], QStringLiteral("Saturn"));
    }
}

// Ranges a list cannot serve as asked are said: more than its 100 years, or
// a calendar of years iCalendar cannot write (it has four-digit years); the
// CSV table of the same early list is written.
TEST(ExportCli, RangesTheListCannotServeAreSaid) {
    // A range of 2025 to 2200 is more than 100 years: the run still succeeds but warns and ends
    // the search at 2124.
    const tRun longRange = Cli({"list", QStringLiteral(ORTOLAN_AAF_DATA "/doe_john.aaf"), "--moving", "Pl", "--natal",
                                "0", "--from", "2025", "--to", "2200", "--json"});
    ASSERT_EQ(longRange.exitCode, 0) << longRange.err.toStdString();
    EXPECT_TRUE(longRange.err.contains("at most 100 years; this one ends with 2124")) << longRange.err.toStdString();
    const QJsonArray hits = QJsonDocument::fromJson(longRange.out).object()["hits"].toArray();
    ASSERT_FALSE(hits.isEmpty());
    // The search ends within the year after its hundredth (1.1.2126 0:00 UT).
    EXPECT_LT(hits.last().toObject()["jd_ut"].toDouble(), 2497565.5);

    QTemporaryDir dir;
    // A birth in the year −100 and a list for −90 to −89, years that iCalendar cannot write.
    const QStringList early{"list", "--date", "1.6.-100", "--time", "12:00", "--tz", "0", "--lon", "12e30", "--lat",
                            "41n54", "--moving", "Ju", "--natal", "0", "--from", "-90", "--to", "-89"};
    const QString ics = dir.filePath("early.ics");
    const tRun calendar = Cli(early + QStringList{"--ics", ics});
    // The refused calendar exits with 2 and leaves no file behind.
    EXPECT_EQ(calendar.exitCode, 2);
    EXPECT_TRUE(calendar.err.contains("iCalendar dates have the years 1 to 9999")) << calendar.err.toStdString();
    EXPECT_FALSE(QFile::exists(ics));
    const tRun csv = Cli(early + QStringList{"--csv", "-"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    EXPECT_GT(ReadCsv(QString::fromUtf8(csv.out)).size(), size_t(1));
}

// Saturn over all bodies meets them by the degree within the sign: each
// event of the calendar names the aspect its two described positions form
// (they are whole signs apart), not always a conjunction.
TEST(ExportCli, CalendarNamesTheAspectItsPositionsForm) {
    const tRun r = Cli(kYearOfSaturn + QStringList{"--ics", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Exact angles by symbol, a table worked by hand.
    const std::map<QString, std::vector<int>> angles{
        {"\u260C", {0}},       {"\u26BA", {30, 330}},  {"\u26B9", {60, 300}}, {"\u25A1", {90, 270}},
        {"\u25B3", {120, 240}}, {"\u26BB", {150, 210}}, {"\u260D", {180}}};
    const QStringList signs{"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                            "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
    // Captures degrees, minutes and sign word from description lines of the form "name 12°30'
    // Leo", with an optional ", ..." tail.
    const QRegularExpression position(QStringLiteral("^\\S.* (\\d+)\u00B0(\\d\\d)' (\\w+)(, .*)?$"));
    icalcomponent* cal = icalparser_parse_string(r.out.constData());
    ASSERT_NE(cal, nullptr);
    std::set<QString> symbols;
    for (icalcomponent* e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
        const QString summary = QString::fromUtf8(icalcomponent_get_summary(e));
        const QStringList words = summary.split(' ');
        // Summaries whose second word is not an aspect symbol are skipped.
        if (words.size() < 3 || !angles.count(words[1]))
            continue;  // stations and ingresses
        std::vector<double> lon;
        for (const QString& line : QString::fromUtf8(icalcomponent_get_description(e)).split('\n')) {
            const QRegularExpressionMatch m = position.match(line);
            if (m.hasMatch() && signs.contains(m.captured(3)))
                lon.push_back(30.0 * signs.indexOf(m.captured(3)) + m.captured(1).toInt() + m.captured(2).toInt() / 60.0);
        }
        // Each aspect event must describe exactly two positions.
        ASSERT_EQ(lon.size(), 2u) << summary.toStdString();
        double off = 360;
        for (int a : angles.at(words[1]))
            off = std::min(off, std::abs(std::remainder(lon[1] - lon[0] - a, 360.0)));
        // Within two arc minutes, allowing for positions given to the whole minute.
        EXPECT_LT(off, 2.0 / 60) << summary.toStdString();
        symbols.insert(words[1]);
    }
    icalcomponent_free(cal);
    // More than one kind of aspect must appear, so not every event is a conjunction.
    EXPECT_GT(symbols.size(), 1u);
}

TEST(ExportCli, OutputThatCannotBeWrittenExitsWithOne) {
    QTemporaryDir dir;
    // A path in a missing subdirectory cannot be written and exits with 1; --json together with
    // --csv - exits with 2.
    const struct {
        QStringList args;
        int exitCode;
    } cases[] = {
        {kYearOfSaturn + QStringList{"--ics", dir.filePath("missing/x.ics")}, 1},
        {kYearOfSaturn + QStringList{"--csv", dir.filePath("missing/x.csv")}, 1},
        {{"chart", QStringLiteral(ORTOLAN_AAF_DATA "/doe_john.aaf"), "--csv", dir.filePath("missing/c.csv")}, 1},
        // Two outputs cannot share standard output.
        {kYearOfSaturn + QStringList{"--json", "--csv", "-"}, 2},
    };
    for (const auto& c : cases) {
        const tRun r = Cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString() << r.err.toStdString();
        // Every failure must explain itself on standard error.
        EXPECT_FALSE(r.err.isEmpty());
    }
    // No run may leave a file or create the missing directory.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(ExportCli, ChartPositionsAsCsv) {
    const tRun r = Cli({"chart", QStringLiteral(ORTOLAN_AAF_DATA "/doe_john.aaf"), "--csv", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto rows = ReadCsv(QString::fromUtf8(r.out));
    // A header row and one row for each of the chart's 31 entries.
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows[0][0], QStringLiteral("Body"));
    EXPECT_EQ(rows[1][0], QStringLiteral("Sun"));
    const tRun json = Cli({"chart", QStringLiteral(ORTOLAN_AAF_DATA "/doe_john.aaf"), "--json"});
    const double sun = QJsonDocument::fromJson(json.out).object()["entries"].toArray()[0].toObject()["lon"].toDouble();
    // The CSV Sun longitude must match the JSON value within 1e-6.
    EXPECT_NEAR(rows[1][1].toDouble(), sun, 1e-6);
}

// Creates the parent directories first; a failed open ends the calling test through ASSERT_TRUE.
void Write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// AAF text with CRLF line endings in which only the name and Mars's position vary; the Sun stands
// at 10 Aries in every chart.
QByteArray Chart(const char* name, const char* mars) {
    return QByteArray("#: Created by Ortolan 4\r\n#A93:") + name + ",*,m,1.1.2000,12:00,Berlin,D\r\n" +
           "#B93:*,52n31,13e24,1he00,0\r\n#ZNAM:CET\r\n#LPOS:So10ar00:00,Mo01ar00:00,Me02ar00:00,Ma" + mars +
           "\r\n#LPOS:AC00ar00:00,MC00cp00:00\r\n#HPOS:PL,\r\n*,00ta00:00,00ge00:00,\r\n*,00aq00:00,00pi00:00\r\n";
}

TEST(ExportCli, SearchAndAnalysisAsCsv) {
    QTemporaryDir dir;
    const QString root = dir.path() + "/charts/";
    // A name with a comma and quotes, so the CSV must quote and escape the field.
    Write(root + "Doe, \"Jim\".aaf", Chart("Jim", "05le12:00"));
    Write(root + "family/Bob.aaf", Chart("Bob", "28le30:00"));
    Write(root + "family/Cy.aaf", Chart("Cy", "01vi00:00"));
    // Mars in Leo matches Jim (5 Leo) and Bob (28 Leo) but not Cy (1 Virgo), so the table has a
    // header and two rows.
    const tRun search = Cli({"search", root, "--data", root, "--body", "Ma", "--in", "le", "--csv", "-"});
    ASSERT_EQ(search.exitCode, 0) << search.err.toStdString();
    const auto rows = ReadCsv(QString::fromUtf8(search.out));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (QStringList{"Position", "Name", "Folder", "File"}));
    EXPECT_EQ(rows[1][1], QStringLiteral("Doe, \"Jim\""));
    EXPECT_TRUE(rows[1][3].endsWith(QStringLiteral("/Doe, \"Jim\".aaf")));
    EXPECT_EQ(rows[2][1], QStringLiteral("Bob"));
    // Bob's folder is given relative to the searched root.
    EXPECT_EQ(rows[2][2], QStringLiteral("family"));

    const QString file = dir.filePath("signs.csv");
    const tRun analysis = Cli({"analyze", root, "--data", root, "--bodies", "So,Ma", "--kind", "signs", "--csv", file});
    ASSERT_EQ(analysis.exitCode, 0) << analysis.err.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto table = ReadCsv(QString::fromUtf8(f.readAll()));
    // Header plus three blocks of twelve signs: Sun, Mars, and All.
    ASSERT_EQ(table.size(), 1u + 3 * 12);  // Sun, Mars and both, twelve signs each
    EXPECT_EQ(table[0], (QStringList{"Body", "Category", "Count", "Weighted"}));
    // All three Suns are in Aries.
    EXPECT_EQ(table[1].mid(0, 3), (QStringList{"Sun", "Aries", "3"}));
    // The Mars block starts at row 13, so Leo, the fifth sign, is row 17 and holds Jim and Bob;
    // Cy's Virgo is row 18.
    EXPECT_EQ(table[12 + 5].mid(0, 3), (QStringList{"Mars", "Leo", "2"}));
    EXPECT_EQ(table[12 + 6].mid(0, 3), (QStringList{"Mars", "Virgo", "1"}));
    // The All block starts at row 25; its Aries count is the three Suns, since no Mars stands in
    // Aries.
    EXPECT_EQ(table[24 + 1].mid(0, 3), (QStringList{"All", "Aries", "3"}));
}

} // namespace
