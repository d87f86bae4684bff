// The batch command, the import of birth data and the collections' computing
// of charts without stored positions, each checked against the single-chart
// command run once per record.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Result of one finished child process: its exit status and all it wrote to standard output and
// standard error, read after it ended.
struct tRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the program, writes the input to its standard input and then closes that channel, so a
// program that reads to end of input gets end of input instead of waiting. It waits up to two
// minutes; a timeout is recorded as a failure, but whatever was captured is still returned, so the
// caller's own checks report it as well.
tRun RunProgram(const QString& program, const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(program, args);
    // An empty input writes nothing, and the channel is still closed below, so the child sees end
    // of input at once.
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// Creates the parent folders first, so callers can write into subfolders such as "stored/" without
// their own mkpath. A failed ASSERT_TRUE here returns only from this helper, not from the calling
// test.
void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so a missing output file shows up as zero lines in
// the callers' size checks.
QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds one tab-separated line of the cities input given to the converter: the id, the name in
// two columns, an empty column, latitude and longitude, fixed feature columns, country, admin1
// code, population 100000 and the zone name, ending in a newline.
QByteArray CityLine(const char* id, const char* name, double lat, double lon, const char* cc, const char* admin1,
                    const char* zone) {
    return QByteArray(id) + '\t' + name + '\t' + name + "\t\t" + QByteArray::number(lat) + '\t' +
           QByteArray::number(lon) + "\tP\tPPL\t" + cc + "\t\t" + admin1 + "\t\t\t\t100000\t\t0\t" + zone +
           "\t2024-01-01\n";
}

// Splits on '\n' and drops only the one empty piece that a final newline leaves, so "a\nb\n" gives
// two lines; blank lines inside the text stay as empty entries, and any '\r' stays on its line.
QList<QByteArray> Lines(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// One record of birth data: the CSV fields and the chart options that say
// the same.
struct tRecord {
    // A record holds either place and country, or zone, lon and lat; ChartArgs and the expected
    // outputs follow that split, and an empty time leaves --time out.
    QString name, date, time, zone, lon, lat, place, country;
    // With a place, the coordinates and the zone come from the atlas; otherwise the zone and the
    // coordinates are passed as they stand.
    QStringList ChartArgs() const {
        QStringList args{"--date", date};
        if (!time.isEmpty())
            args << "--time" << time;
        if (!place.isEmpty())
            args << "--place" << place << "--country" << country;
        else
            args << "--tz" << zone << "--lon" << lon << "--lat" << lat;
        return args;
    }
    // Writes the fields in the order of kHeader with no quoting, so no field may hold a comma;
    // empty fields become empty columns, and each row ends in CRLF.
    QByteArray Csv() const {
        return QStringList{name, date, time, zone, lon, lat, place, country}.join(',').toUtf8() + "\r\n";
    }
};

// The column order must match the order Csv writes the fields in.
const QByteArray kHeader = "name,date,time,zone,lon,lat,place,country\r\n";

// Fifty records over the forms the chart reads: east and west, north and
// south, seconds, local mean time, half-hour zones, unknown times, a Julian
// date, a chart inside the polar circle, and places looked up in the atlas
// (summer and winter time).
std::vector<tRecord> FiftyRecords() {
    // Zone and longitude both use index i % 8, and latitude uses (i / 2) % 8, so the same zone and
    // longitude pair meets different latitudes across the records.
    static const char* const kZones[] = {"+1", "-5", "0", "-3:30", "5:45", "L", "+10", "-8"};
    static const char* const kLons[] = {"13e24", "73w59:30", "0e07", "52w43", "85e19", "2e21:10", "151e12", "118w15"};
    static const char* const kLats[] = {"52n31", "40n45", "51n30", "47n34", "27n42", "48n51:30", "33s52", "34n03"};
    std::vector<tRecord> records;
    for (int i = 0; i < 50; ++i) {
        tRecord r;
        r.name = QStringLiteral("Person %1").arg(i);
        // The day runs through 1..28, the month through 1..12 and the year through 1850..2049; for
        // example i = 3 gives 21 % 28 + 1 = 22, 15 % 12 + 1 = 4 and 1850 + 111, which is
        // 22.4.1961.
        r.date = QStringLiteral("%1.%2.%3").arg(1 + (i * 7) % 28).arg(1 + (i * 5) % 12).arg(1850 + (i * 37) % 200);
        // Every tenth record (i = 9, 19, 29 ...) has no time. Records with i % 4 == 1 carry
        // seconds taken from i; the hour is (5i) % 24 and the minute (13i) % 60, padded to two
        // digits, so i = 5 gives 1:05:05.
        if (i % 10 != 9)
            r.time = i % 4 == 1 ? QStringLiteral("%1:%2:%3").arg((i * 5) % 24).arg((i * 13) % 60, 2, 10, QLatin1Char('0')).arg(i, 2, 10, QLatin1Char('0'))
                                : QStringLiteral("%1:%2").arg((i * 5) % 24).arg((i * 13) % 60, 2, 10, QLatin1Char('0'));
        // Records with i % 7 == 3 (3, 10, 17 ...) name an atlas place: odd i gives Berlin and even
        // i gives New York City, the two cities SetUpTestSuite writes into the atlas.
        if (i % 7 == 3) {
            r.place = i % 2 ? QStringLiteral("Berlin") : QStringLiteral("New York City");
            r.country = i % 2 ? QStringLiteral("DE") : QStringLiteral("US");
        } else {
            r.zone = QString::fromLatin1(kZones[i % 8]);
            r.lon = QString::fromLatin1(kLons[i % 8]);
            r.lat = QString::fromLatin1(kLats[(i / 2) % 8]);
        }
        records.push_back(r);
    }
    // These overrides come after the loop, so they replace generated values; record 12 keeps its
    // generated zone and longitude and only its latitude moves.
    records[11].date = QStringLiteral("5.4.1550");  // Julian: before the calendar reform
    records[12].lat = QStringLiteral("70n00");      // Placidus undefined: Porphyry
    records[13].date = QStringLiteral("31.12.1999");
    return records;
}

// Builds one atlas for the whole suite: SetUpTestSuite writes two cities and one admin1 entry,
// runs the converter into "atlas" and keeps that path. Cli then passes the atlas to every command
// except analyze and search.
class BatchCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // dir and atlas are heap objects owned by the suite and deleted in TearDownTestSuite;
        // deleting the QTemporaryDir removes the folder and every file the tests wrote in it.
        dir = new QTemporaryDir;
        const QDir d(dir->path());
        QByteArray cities = CityLine("1", "Berlin", 52.52437, 13.41053, "DE", "16", "Europe/Berlin") +
                            CityLine("2", "New York City", 40.71427, -74.00597, "US", "NY", "America/New_York");
        Write(d.filePath("cities.txt"), cities);
        Write(d.filePath("admin1.json"), R"([{"code":"DE.16","name":"Berlin"}])");
        // The converter must succeed here, because every record that names a place depends on its
        // output.
        const tRun r = RunProgram(QStringLiteral(ORTOLAN_CONVERTER), {"--cities", d.filePath("cities.txt"), "--admin1",
                                                                      d.filePath("admin1.json"), "--out", d.filePath("atlas")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        atlas = new QString(d.filePath("atlas"));
    }
    static void TearDownTestSuite() {
        delete dir;
        delete atlas;
    }
    // Takes args by value so --atlas can be added without changing the caller's list. args must
    // not be empty, since first() is read without a check.
    static tRun Cli(QStringList args, const QByteArray& input = {}) {
        if (args.first() != QLatin1String("analyze") && args.first() != QLatin1String("search"))
            args << "--atlas" << *atlas;
        return RunProgram(QStringLiteral(ORTOLAN_CLI), args, input);
    }
    // The JSON line of "chart --json": the object it prints, on one line.
    static QByteArray ChartLine(const QStringList& args) {
        const tRun r = Cli(QStringList{"chart", "--json"} + args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Reparsing and writing the object in compact form puts it on one line, so it can be
        // compared byte for byte with a line of batch output.
        return QJsonDocument::fromJson(r.out).toJson(QJsonDocument::Compact);
    }
    // Builds a path inside the suite's temporary folder; all tests share that folder, so each test
    // uses its own file names.
    QString Path(const QString& name) const { return QDir(dir->path()).filePath(name); }

    static QTemporaryDir* dir;
    static QString* atlas;
};

// Null until SetUpTestSuite runs and after TearDownTestSuite.
QTemporaryDir* BatchCli::dir = nullptr;
QString* BatchCli::atlas = nullptr;

// For two option sets, line i of the batch output must equal chart --json for record i with the
// same options; the first eight records are then sent again as JSON lines through standard input.
TEST_F(BatchCli, EveryLineEqualsTheSingleChartOfItsRecord) {
    const std::vector<tRecord> records = FiftyRecords();
    QByteArray csv = kHeader;
    for (const tRecord& r : records)
        csv += r.Csv();
    Write(Path("fifty.csv"), csv);
    // The same options go to batch and to every single chart, so both must apply them alike: once
    // with no options, and once with Koch houses, sidereal positions, four aspect families and
    // interpolated Lilith.
    const struct {
        QStringList options;
    } optionSets[] = {{{}}, {{"--house", "K", "--sidereal", "--aspects", "24,8,5,7", "--lilith", "interpolated"}}};
    for (const auto& set : optionSets) {
        // Both option sets write to the same output file; the second run overwrites the first,
        // which has already been read.
        const QString out = Path("fifty.jsonl");
        const tRun batch = Cli(QStringList{"batch", Path("fifty.csv"), "-o", out} + set.options);
        ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();
        const QList<QByteArray> lines = Lines(Read(out));
        // One output line per record, in input order; the header gives no line.
        ASSERT_EQ(lines.size(), qsizetype(records.size()));
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(lines[qsizetype(i)], ChartLine(records[i].ChartArgs() + set.options))
                << "record " << i + 1 << " " << set.options.join(' ').toStdString();
    }
    // The same records as JSON lines through standard input and output.
    QByteArray jsonl;
    // Among the first eight records only record 3 names a place, so both sets of keys are used.
    // Every value is a JSON string.
    for (size_t i = 0; i < 8; ++i) {
        const tRecord& r = records[i];
        QJsonObject o{{"name", r.name}, {"date", r.date}, {"time", r.time}};
        if (r.place.isEmpty())
            o.insert("zone", r.zone), o.insert("lon", r.lon), o.insert("lat", r.lat);
        else
            o.insert("place", r.place), o.insert("country", r.country);
        jsonl += QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
    }
    // "-" reads the records from standard input, and without -o the lines go to standard output.
    // No --format is passed here, yet the JSON lines must still be read.
    const tRun piped = Cli({"batch", "-"}, jsonl);
    ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    const QList<QByteArray> lines = Lines(piped.out);
    ASSERT_EQ(lines.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(lines[i], ChartLine(records[size_t(i)].ChartArgs())) << "record " << i + 1;
}

// Ten bad lines are placed between good records. Each bad line must give exactly one line on
// standard error with its record number and a word of its reason, every good record must still be
// written, and the status must be 1.
TEST_F(BatchCli, EveryBadRecordGivesOneLineWithItsNumberAndTheOthersAreWritten) {
    const tRecord good{"Good", "12.3.1950", "14:30", "+1", "13e24", "52n31", "", ""};
    // A name of 10000 characters; the error line for its record must stay under 300 bytes.
    const QByteArray longName = QByteArray(10000, 'x');
    const struct {
        QByteArray line;
        const char* reason;  // a word of the reason on standard error
    } bad[] = {
        {"", "empty"},
        {"Bad,x.3.1950,14:30,+1,13e24,52n31,,", "date"},
        {"Feb,31.2.1950,14:30,+1,13e24,52n31,,", "date"},
        {"Nowhere,12.3.1950,14:30,,,,Atlantis,DE", "atlas"},
        {"Pole,12.3.1950,14:30,+1,13e24,95n00,,", "latitude"},
        {longName + ",12.3.1950,14:30,+1,13e24,52n31,,", "longer"},
        {QByteArray("\x00\xff\xfe\x01,12.3.1950", 12) + ",14:30,+1,13e24,52n31,,", "cannot be read"},
        {"Zone,12.3.1950,14:30,+16,13e24,52n31,,", "zone"},
        {"Time,12.3.1950,25:00,+1,13e24,52n31,,", "time"},
        {"Columns,12.3.1950,14:30", "cannot be read"},
    };
    // One good record comes first, then each bad line followed by another good record: that makes
    // eleven good records, and bad entry i is record 2 + 2i, with the header not counted. The
    // empty bad line counts as a record and is refused, not skipped.
    QByteArray csv = kHeader + good.Csv();
    for (const auto& b : bad)
        csv += b.line + "\r\n" + good.Csv();
    Write(Path("bad.csv"), csv);
    const tRun r = Cli({"batch", Path("bad.csv")});
    // Status 1: some records failed but the run went on; compare status 2 below, where no record
    // can be read at all.
    EXPECT_EQ(r.exitCode, 1);
    const QList<QByteArray> written = Lines(r.out);
    // Eleven lines, all equal to the single chart of the good record.
    ASSERT_EQ(written.size(), qsizetype(std::size(bad) + 1));
    const QByteArray expected = ChartLine(good.ChartArgs());
    for (const QByteArray& line : written)
        EXPECT_EQ(line, expected);
    const QList<QByteArray> errors = Lines(r.err);
    ASSERT_EQ(errors.size(), qsizetype(std::size(bad))) << r.err.toStdString();
    for (size_t i = 0; i < std::size(bad); ++i) {
        // Good records stand between the bad ones: bad record i is number 2 + 2i.
        const QByteArray& line = errors[qsizetype(i)];
        EXPECT_TRUE(line.startsWith("ortolan-cli: record " + QByteArray::number(2 + 2 * int(i)) + ": "))
            << line.toStdString();
        EXPECT_TRUE(line.contains(bad[i].reason)) << line.toStdString();
        EXPECT_LT(line.size(), 300);  // the long name is not repeated
    }

    // JSON lines: an object per line, strings only.
    const QByteArray jsonl = "{\"date\":\"12.3.1950\",\"time\":\"14:30\",\"zone\":\"+1\",\"lon\":\"13e24\",\"lat\":\"52n31\"}\n"
                             "{\"date\":\"12.3.1950\",\n"
                             "{\"date\":\"12.3.1950\",\"zone\":\"+1\",\"lon\":13.4,\"lat\":\"52n31\"}\n"
                             "[1,2]\n"
                             "{\"date\":\"12.3.1950\",\"time\":\"14:30\",\"zone\":\"+1\",\"lon\":\"13e24\",\"lat\":\"52n31\"}\n";
    const tRun j = Cli({"batch", "-", "--format", "jsonl"}, jsonl);
    EXPECT_EQ(j.exitCode, 1);
    EXPECT_EQ(Lines(j.out), (QList<QByteArray>{expected, expected}));
    const QList<QByteArray> jErrors = Lines(j.err);
    ASSERT_EQ(jErrors.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(jErrors[i].startsWith("ortolan-cli: record " + QByteArray::number(i + 2) + ": ")) << jErrors[i].toStdString();

    // A header without the columns a chart needs reads no record.
    Write(Path("noheader.csv"), "name,date,time\r\nA,1.1.2000,12:00\r\n");
    // The header has neither zone, lon and lat nor place and country, so no record can be read;
    // this gives status 2, not the 1 of a partial run.
    EXPECT_EQ(Cli({"batch", Path("noheader.csv")}).exitCode, 2);
}

// The first five records are written with --format csv. The table has a header of three columns
// plus one per entry, one row per record numbered from 1, column 2 equal to jd_ut, and each filled
// entry column equal to that entry's lon from chart --json within 1e-6.
TEST_F(BatchCli, CsvHasOneRowPerChartAndAColumnPerBodyAndCusp) {
    const std::vector<tRecord> records = FiftyRecords();
    QByteArray csv = kHeader;
    for (size_t i = 0; i < 5; ++i)
        csv += records[i].Csv();
    Write(Path("five.csv"), csv);
    const QString out = Path("five-table.csv");
    const tRun r = Cli({"batch", Path("five.csv"), "--format", "csv", "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The split keeps the final empty piece, so at least six pieces means a header and five rows;
    // trimmed() below removes any '\r'.
    const QList<QByteArray> rows = Read(out).split('\n');
    ASSERT_GE(rows.size(), 6);
    const QList<QByteArray> head = rows[0].trimmed().split(',');
    // 31 entry columns, one for each of the 31 entries chart --json lists.
    ASSERT_EQ(head.size(), 3 + 31);
    EXPECT_EQ(head[0], "record");
    for (int i = 0; i < 5; ++i) {
        const QList<QByteArray> cells = rows[i + 1].trimmed().split(',');
        ASSERT_EQ(cells.size(), head.size());
        EXPECT_EQ(cells[0].toInt(), i + 1);
        // Each longitude equals the entry of chart --json to the sixth decimal.
        const QJsonObject chart = QJsonDocument::fromJson(ChartLine(records[size_t(i)].ChartArgs())).object();
        const QJsonArray entries = chart["entries"].toArray();
        ASSERT_EQ(entries.size(), 31);
        EXPECT_NEAR(cells[2].toDouble(), chart["jd_ut"].toDouble(), 1e-6);
        for (int e = 0; e < 31; ++e) {
            const QJsonObject entry = entries[e].toObject();
            if (cells[3 + e].isEmpty())
                continue;  // a body without ephemeris data
            const double lon = entry["lon"].toDouble();
            EXPECT_NEAR(cells[3 + e].toDouble(), lon, 1e-6) << "record " << i + 1 << " column " << head[3 + e].toStdString();
        }
    }
}

// Chart files saved with their positions, and the same charts with their
// birth data only: the analysis counts both alike.
TEST_F(BatchCli, AnalyzeCountsBirthDataOnlyFilesAsTheSameFilesWithPositions) {
    // Of the first forty records, each one with coordinates is saved with Koch houses and its
    // positions; then everything from "#LPOS" on is cut off to make a twin file with birth data
    // only. analyze and search must give the same results on both folders, and the stored and
    // computed counts show which source each chart came from.
    const std::vector<tRecord> records = FiftyRecords();
    const QString stored = Path("stored/"), bare = Path("bare/");
    QDir().mkpath(stored);
    // Counts only the files written: forty records minus those naming a place (3, 10, 17, 24, 31,
    // 38), so 34.
    int charts = 0;
    for (size_t i = 0; i < 40; ++i) {
        // A saved atlas place keeps its coordinates to the minute: its chart
        // would be computed for a place a few hundred metres away.
        if (!records[i].place.isEmpty())
            continue;
        ++charts;
        const QString file = QStringLiteral("chart %1.aaf").arg(i);
        const tRun saved = Cli(QStringList{"chart", "-o", stored + file, "--house", "K", "--name", records[i].name} +
                               records[i].ChartArgs());
        ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
        // The positions come last in a saved chart without places or events.
        const QByteArray text = Read(stored + file);
        // Without "#LPOS", indexOf gives -1 and left(-1) keeps the whole text; the check for "POS"
        // below then fails on any positions left in it.
        const QByteArray withoutPositions = text.left(text.indexOf("#LPOS"));
        ASSERT_FALSE(withoutPositions.contains("POS"));
        Write(bare + file, withoutPositions);
    }
    const QString bodies = "So,Mo,Me,Ve,Ma,Ce,Ju,Sa,Ur,Ne,Pl,Qu,Sd,Ch,Ph,Ns,As,TN,Ll,AC,MC";
    // Each kind runs on both folders with the same bodies and the Koch houses the files were saved
    // with; the rows must match exactly as compact JSON.
    for (const char* kind : {"signs", "houses", "degrees"}) {
        const tRun a = Cli({"analyze", stored, "--bodies", bodies, "--kind", kind, "--json", "--house", "K"});
        const tRun b = Cli({"analyze", bare, "--bodies", bodies, "--kind", kind, "--json", "--house", "K"});
        ASSERT_EQ(a.exitCode, 0) << a.err.toStdString();
        ASSERT_EQ(b.exitCode, 0) << b.err.toStdString();
        const QJsonObject withPositions = QJsonDocument::fromJson(a.out).object();
        const QJsonObject computed = QJsonDocument::fromJson(b.out).object();
        EXPECT_EQ(withPositions["charts"].toInt(), charts);
        EXPECT_EQ(computed["charts"].toInt(), charts);
        EXPECT_EQ(withPositions["stored"].toInt(), charts);
        EXPECT_EQ(withPositions["computed"].toInt(), 0);
        EXPECT_EQ(computed["stored"].toInt(), 0);
        EXPECT_EQ(computed["computed"].toInt(), charts);
        EXPECT_EQ(QJsonDocument(computed["rows"].toArray()).toJson(QJsonDocument::Compact).toStdString(),
                  QJsonDocument(withPositions["rows"].toArray()).toJson(QJsonDocument::Compact).toStdString())
            << kind;
    }
    // Search finds the same charts either way.
    const tRun s1 = Cli({"search", stored, "--body", "Ma", "--in", "h05", "--json", "--house", "K"});
    const tRun s2 = Cli({"search", bare, "--body", "Ma", "--in", "h05", "--json", "--house", "K"});
    // Hits are keyed by file name plus pos, because the two folders have different paths; the
    // multiset keeps repeated hits, so their counts must match too.
    std::multiset<QString> found1, found2;
    for (const QJsonValue& v : QJsonDocument::fromJson(s1.out).array())
        found1.insert(QFileInfo(v.toObject()["file"].toString()).fileName() + v.toObject()["pos"].toString());
    for (const QJsonValue& v : QJsonDocument::fromJson(s2.out).array())
        found2.insert(QFileInfo(v.toObject()["file"].toString()).fileName() + v.toObject()["pos"].toString());
    EXPECT_EQ(found1, found2);

    // Files that give neither are named with their reason, and the exit status says so.
    Write(bare + "no place.aaf", "#A93:Nobody,*,m,1.1.2000,12:00,X,Y\r\n");
    // Three files that can give neither stored nor computed positions: one with no #B93 place
    // line, one dated far beyond the ephemeris, and one holding two saved charts one after the
    // other.
    Write(bare + "far future.aaf", "#A93:Later,*,m,1.1.9000,12:00,X,Y\r\n#B93:*,52n31,13e24,1he00,0\r\n");
    Write(bare + "two.aaf", Read(stored + "chart 0.aaf") + Read(stored + "chart 1.aaf"));
    const tRun skipped = Cli({"analyze", bare, "--bodies", "So", "--kind", "signs", "--json", "--house", "K"});
    // Status 1: the good files are still computed, while the three are listed under skipped with a
    // fixed reason text and named on standard error.
    EXPECT_EQ(skipped.exitCode, 1);
    const QJsonObject result = QJsonDocument::fromJson(skipped.out).object();
    EXPECT_EQ(result["computed"].toInt(), charts);
    std::map<QString, QString> reasons;
    for (const QJsonValue& v : result["skipped"].toArray())
        reasons[QFileInfo(v.toObject()["file"].toString()).fileName()] = v.toObject()["reason"].toString();
    EXPECT_EQ(reasons, (std::map<QString, QString>{{"no place.aaf", "the birth data are incomplete"},
                                                   {"far future.aaf", "the ephemeris files do not cover the date"},
                                                   {"two.aaf", "the file holds no chart or several charts"}}));
    for (const char* name : {"no place.aaf", "far future.aaf", "two.aaf"})
        EXPECT_TRUE(skipped.err.contains(name)) << skipped.err.toStdString();
}

// A file of several charts, a folder of chart files and a group file that lists chart files are
// each accepted as batch input; each chart must give the same line as chart --json on its own
// file.
TEST_F(BatchCli, ChartFilesFoldersAndGroupsAreRecordsToo) {
    const std::vector<tRecord> records = FiftyRecords();
    const QString folder = Path("files/");
    QDir().mkpath(folder);
    // A comment line opens the combined file, and the charts follow in the order 0, 1, 2, which
    // the output must keep.
    QByteArray multi = "#: several charts\r\n";
    QList<QByteArray> expected;
    for (int i = 0; i < 3; ++i) {
        const QString file = folder + QStringLiteral("c%1.aaf").arg(i);
        ASSERT_EQ(Cli(QStringList{"chart", "-o", file, "--name", records[size_t(i)].name} + records[size_t(i)].ChartArgs()).exitCode, 0);
        multi += Read(file).mid(3);  // without the byte-order mark
        // The expected line comes from charting the saved file, not the options, so batch must
        // reproduce whatever the file holds.
        expected << ChartLine({file});
    }
    Write(Path("multi.aaf"), multi);
    const tRun fromMulti = Cli({"batch", Path("multi.aaf")});
    ASSERT_EQ(fromMulti.exitCode, 0) << fromMulti.err.toStdString();
    EXPECT_EQ(Lines(fromMulti.out), expected);
    const tRun fromFolder = Cli({"batch", folder});
    ASSERT_EQ(fromFolder.exitCode, 0) << fromFolder.err.toStdString();
    // The order in which a folder is read is not fixed, so both lists are sorted before they are
    // compared.
    QList<QByteArray> folderLines = Lines(fromFolder.out), sorted = expected;
    std::sort(folderLines.begin(), folderLines.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(folderLines, sorted);
    // The group lists c2, a missing file, then c0: the output keeps the listed order without the
    // missing file, which is reported as record 2 with something in parentheses after its number.
    Write(Path("g.olg"), (folder + "c2.aaf\r\n" + folder + "gone.aaf\r\n" + folder + "c0.aaf\r\n").toUtf8());
    const tRun fromGroup = Cli({"batch", Path("g.olg")});
    EXPECT_EQ(fromGroup.exitCode, 1);
    EXPECT_EQ(Lines(fromGroup.out), (QList<QByteArray>{expected[2], expected[0]}));
    EXPECT_TRUE(fromGroup.err.startsWith("ortolan-cli: record 2 (")) << fromGroup.err.toStdString();
}

// Imports four CSV records, one with an impossible date, into one chart file per record named
// after its name field; the test then checks the rejection, the count line, the files' contents
// and that analyze computes all three.
TEST_F(BatchCli, ImportMakesOneChartFilePerRecordAndLogsTheRejected) {
    const std::vector<tRecord> records = FiftyRecords();
    // Record 2 is the bad one (31 February); records[3] names Berlin and records[9] has no time.
    QByteArray csv = kHeader + records[0].Csv() + "Bad,31.2.1950,14:30,+1,13e24,52n31,,\r\n" + records[3].Csv() +
                     records[9].Csv();
    Write(Path("people.csv"), csv);
    const QString target = Path("imported/");
    const tRun r = Cli({"group", "--import", Path("people.csv"), "-o", target});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("ortolan-cli: record 2: ")) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("3 charts written")) << r.out.toStdString();
    // Each file reads back as the chart of its record; the zone was typed
    // into the file, where the record may have taken it from the atlas.
    const auto withoutZone = [](const QByteArray& line) {
        QJsonObject o = QJsonDocument::fromJson(line).object();
        // Replaces the zone object by its offset in minutes alone, so a zone taken from the atlas
        // and the same offset typed into the file compare equal.
        const int offset = o["zone"].toObject()["offset_minutes"].toInt();
        o.remove("zone");
        o.insert("offset", offset);
        return o;
    };
    // Only the records with coordinates are compared this way; the Berlin record's file is checked
    // as text below.
    for (int i : {0, 9}) {
        const QString file = target + records[size_t(i)].name + ".aaf";
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        EXPECT_EQ(withoutZone(ChartLine({file})), withoutZone(ChartLine(records[size_t(i)].ChartArgs()))) << "record " << i;
    }
    // The atlas's place, country and zone stand in the file of a record that named a place.
    const QByteArray berlin = Read(target + records[3].name + ".aaf");
    // The atlas coordinates are written to the minute: 52.52437° is 52°31.46' and 13.41053° is
    // 13°24.63', which round to 52n31 and 13e25.
    EXPECT_TRUE(berlin.contains(",Berlin,DE\r\n#B93:*,52n31,13e25,")) << berlin.toStdString();
    // The imported files hold birth data only; the analysis computes them.
    const tRun a = Cli({"analyze", target, "--bodies", "So", "--kind", "signs", "--json"});
    ASSERT_EQ(a.exitCode, 0) << a.err.toStdString();
    // 3, because the bad record wrote no file.
    EXPECT_EQ(QJsonDocument::fromJson(a.out).object()["computed"].toInt(), 3);
}

} // namespace
