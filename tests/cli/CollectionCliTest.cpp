/*
 * Runs the command-line tool as a child process against a temporary folder of generated chart
 * files, and checks its search, analyze and group commands by their exit codes, both output
 * streams and the files they write. Cli starts the program and collects its result. Write and
 * Chart build the input files. The fixture's SetUp lays out four good charts in nested folders,
 * next to a two-chart file and a chart without positions that every run over the folder must
 * report as skipped. In these tests exit code 0 is a full success, 1 a result with skipped inputs,
 * and 2 a refused request or one with nothing to count.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The outcome of one run: the exit code and the raw bytes of standard output and standard error.
struct tRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the program whose path the build supplies and waits up to 60 seconds. A timeout is only
// recorded as a failure, so the test still gets whatever exit code and output the process gave.
tRun Cli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ORTOLAN_CLI), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// Creates any missing parent folders first, so nested paths such as family/old/Dee.aaf can be
// written in one call. A failed open ends only this helper, not the calling test.
void Write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Builds one chart file whose Mars and Sun positions are the given sign-and-degree texts, the rest
// being the same for every chart; "05le12:00" is reported by search as " 5 le 12".
QByteArray Chart(const char* name, const char* mars, const char* sun) {
    return QByteArray("#: Created by Ortolan 4\r\n#A93:") + name + ",*,m,1.1.2000,12:00,Berlin,D\r\n" +
           "#B93:*,52n31,13e24,1he00,0\r\n#ZNAM:CET\r\n#LPOS:So" + sun + ",Mo01ar00:00,Me02ar00:00,Ma" + mars +
           "\r\n#LPOS:AC00ar00:00,MC00cp00:00\r\n#HPOS:PL,\r\n*,00ta00:00,00ge00:00,\r\n*,00aq00:00,00pi00:00\r\n";
}

// Four charts in two folders, and files the searches pass over.
class CollectionCli : public ::testing::Test {
protected:
    // Ann sits at the top, Bob and Cy in family/, Dee in family/old/, so a search must recurse two
    // levels.
    void SetUp() override {
        // The trailing slash makes the reported "dir" the folder relative to root: empty for Ann,
        // "family/" for Bob.
        root = dir.path() + "/charts/";
        Write(root + "Ann.aaf", Chart("Ann", "05le12:00", "10ar00:00"));
        Write(root + "family/Bob.aaf", Chart("Bob", "28le30:00", "10ta00:00"));
        Write(root + "family/Cy.aaf", Chart("Cy", "01vi00:00", "10ar00:00"));
        Write(root + "family/old/Dee.aaf", Chart("Dee", "15sc00:00", "20ar00:00"));
        // Two charts in one file, which search refuses as a whole.
        Write(root + "two.aaf", Chart("X", "01le00:00", "01ar00:00") + Chart("Y", "01le00:00", "01ar00:00"));
        // Birth data without any positions, reported as incomplete.
        Write(root + "nopos.aaf", "#A93:Z,*,m,1.1.2000,12:00,X,Y\r\n");
    }
    // Removed with everything in it when the fixture is destroyed.
    QTemporaryDir dir;
    QString root;
};

TEST_F(CollectionCli, SearchListsTheChartsWithTheBodyInSignOrHouse) {
    const struct {
        const char* in;
        QStringList expected;  // "pos|dir|file name"
    } cases[] = {
        {"le", {" 5 le 12||Ann.aaf", "28 le 30|family/|Bob.aaf"}},
        {"h05", {" 5 le 12||Ann.aaf"}},
        // Two degrees before cusp 6 (0 Virgo) count in house 6.
        {"h06", {"28 le 30|family/|Bob.aaf", " 1 vi 00|family/|Cy.aaf"}},
        {"h08", {"15 sc 00|family/old/|Dee.aaf"}},
        {"pi", {}},
    };
    for (const auto& c : cases) {
        // Every run sees the same two bad files, so every case must end with exit code 1 whatever
        // it finds.
        const tRun r = Cli({"search", root, "--body", "Ma", "--in", c.in, "--json"});
        // The file of two charts and the one without a place are named: nothing is passed over silently.
        ASSERT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("two.aaf: the file holds no chart or several charts")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("nopos.aaf: the birth data are incomplete")) << r.err.toStdString();
        QStringList found;
        for (const QJsonValue& v : QJsonDocument::fromJson(r.out).array()) {
            const QJsonObject o = v.toObject();
            // Reduces each hit to position, relative folder and file name, so the comparison
            // ignores where the temporary folder lies.
            found << o["pos"].toString() + "|" + o["dir"].toString() + "|" + QFileInfo(o["file"].toString()).fileName();
            EXPECT_TRUE(QFile::exists(o["file"].toString()));
        }
        // Both lists are sorted because the test does not fix the order in which results come.
        found.sort();
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(found, expected) << c.in;
    }
    // The count's noun follows the count.
    const struct {
        const char* body;
        const char* in;
        const char* count;
    } counts[] = {{"so", "ar", "\n3 charts found\n"}, {"Ma", "h08", "\n1 chart found\n"}, {"Ma", "pi", "0 charts found\n"}};
    for (const auto& c : counts) {
        const tRun text = Cli({"search", root, "--body", c.body, "--in", c.in});
        EXPECT_TRUE(text.out.endsWith(c.count)) << text.out.toStdString();
    }
    // An unknown body name is refused with 2, not treated as a search with no hits.
    EXPECT_EQ(Cli({"search", root, "--body", "Zz", "--in", "le"}).exitCode, 2);
    // So is a folder that does not exist.
    EXPECT_EQ(Cli({"search", root + "missing", "--body", "Ma", "--in", "le"}).exitCode, 2);
}

TEST_F(CollectionCli, AnalyzeCountsAndDrawsTheBarChart) {
    const tRun r = Cli({"analyze", root, "--bodies", "So,Ma", "--kind", "signs", "--json"});
    ASSERT_EQ(r.exitCode, 1) << r.err.toStdString();  // two.aaf and nopos.aaf are skipped
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o["kind"].toString(), "signs");
    // Four charts counted, all read from their stored positions and none computed, while the two
    // bad files land in the skipped list.
    EXPECT_EQ(o["charts"].toInt(), 4);
    EXPECT_EQ(o["stored"].toInt(), 4);
    EXPECT_EQ(o["computed"].toInt(), 0);
    EXPECT_EQ(o["skipped"].toArray().size(), 2);
    const QJsonArray rows = o["rows"].toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toObject()["body"].toString(), "So");
    // Sun rows: Ann, Cy and Dee in Aries, Bob in Taurus, hence {3, 1, 0…}. Each weighted cell is
    // the count times 3.
    EXPECT_EQ(rows[0].toObject()["counts"].toArray(), (QJsonArray{3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Default weights: Sun 3, Mars 2.
    EXPECT_EQ(rows[0].toObject()["weighted"].toArray(), (QJsonArray{9, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Mars rows: Ann and Bob in Leo at index 4, Cy in Virgo at 5, Dee in Scorpio at 7.
    EXPECT_EQ(rows[1].toObject()["counts"].toArray(), (QJsonArray{0, 0, 0, 0, 2, 1, 0, 1, 0, 0, 0, 0}));

    const tRun houses = Cli({"analyze", root, "--bodies", "Ma", "--kind", "houses", "--json"});
    // By house: Ann in 5, Bob and Cy in 6 (Bob lies just before the Virgo cusp), Dee in 8.
    EXPECT_EQ(QJsonDocument::fromJson(houses.out).object()["rows"].toArray()[0].toObject()["counts"].toArray(),
              (QJsonArray{0, 0, 0, 0, 1, 2, 0, 1, 0, 0, 0, 0}));
    const tRun elements = Cli({"analyze", root, "--bodies", "Ma", "--kind", "elements", "--json"});
    // Seven cells. The first four hold Leo, Leo, Virgo and Scorpio as 2 fire, 1 earth, 0 air and 1
    // water, and the last three again sum to the four charts.
    EXPECT_EQ(QJsonDocument::fromJson(elements.out).object()["rows"].toArray()[0].toObject()["counts"].toArray(),
              (QJsonArray{2, 1, 0, 1, 0, 3, 1}));

    const QString png = dir.filePath(QStringLiteral("bars.png"));
    // Without --json but with -o, a PNG is written and the text summary still goes to standard
    // output.
    const tRun drawn = Cli({"analyze", root, "--bodies", "So", "--kind", "signs", "-o", png});
    ASSERT_EQ(drawn.exitCode, 1) << drawn.err.toStdString();
    EXPECT_TRUE(drawn.out.contains("4 charts")) << drawn.out.toStdString();
    EXPECT_TRUE(drawn.out.contains("4 charts: 4 read with stored positions, 0 computed from their birth data, 2 skipped"))
        << drawn.out.toStdString();
    const QImage image(png);
    // The Aries bar of 3 charts is drawn full height, so the Taurus bar of 1 reaches a third of
    // it. A point high in the Taurus column therefore stays white background.
    ASSERT_EQ(image.size(), QSize(680, 410));
    EXPECT_EQ(image.pixel(70, 100), 0xFFD75761u);  // Aries: the full-height fire bar
    EXPECT_EQ(image.pixel(120, 300), 0xFF67CF5Du); // Taurus: a third of it, earth
    EXPECT_EQ(image.pixel(120, 100), 0xFFFFFFFFu);
    // A kind outside the known ones is refused with 2.
    EXPECT_EQ(Cli({"analyze", root, "--bodies", "So", "--kind", "planets"}).exitCode, 2);
}

// Counts over no chart are no result: a folder without a readable chart
// (empty, or only a file without positions) fails, and says where.
TEST_F(CollectionCli, AnalysisOfNoChartFails) {
    const QString empty = dir.path() + "/empty";
    QDir().mkpath(empty);
    const QString unreadable = dir.path() + "/unreadable/";
    Write(unreadable + "nopos.aaf", "#A93:Z,*,m,1.1.2000,12:00,X,Y\r\n");
    // Four runs: both folders, each in JSON and in weighted text form. None may print anything to
    // standard output.
    for (const QString& folder : {empty, unreadable}) {
        for (const char* format : {"--json", "--weighted"}) {
            const tRun r = Cli({"analyze", folder, "--bodies", "So", "--kind", "signs", format});
            EXPECT_EQ(r.exitCode, 2) << folder.toStdString() << " " << r.out.toStdString();
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
            EXPECT_TRUE(r.err.contains("no chart could be read")) << r.err.toStdString();
        }
    }
}

TEST_F(CollectionCli, GroupImportAndExportConvertLikeTheDialog) {
    // A group of two members: one relative to the data folder, one absolute.
    const QString olg = dir.filePath(QStringLiteral("g.olg"));
    // Bob is relative to --data, Ann is absolute, and gone.aaf does not exist.
    Write(olg, ("family/Bob.aaf\r\n" + root + "Ann.aaf\r\nfamily/gone.aaf\r\n").toUtf8());
    const tRun missing = Cli({"search", olg, "--data", root, "--body", "Ma", "--in", "le", "--json"});
    ASSERT_EQ(missing.exitCode, 1);
    EXPECT_EQ(QJsonDocument::fromJson(missing.out).array().size(), 2);
    // The missing member is named by its path resolved against the data folder.
    EXPECT_TRUE(missing.err.contains("File not found: " + (root + "family/gone.aaf").toUtf8())) << missing.err.toStdString();

    Write(olg, ("family/Bob.aaf\r\n" + root + "Ann.aaf\r\n").toUtf8());
    const QString qck = dir.filePath(QStringLiteral("out.qck"));
    // The .qck suffix picks the fixed-width one-line-per-chart format, whose first line is Bob's
    // record.
    ASSERT_EQ(Cli({"group", "--export", olg, "--data", root, "-o", qck}).exitCode, 0);
    QFile f(qck);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    EXPECT_TRUE(lines[0].startsWith("Bob                    JAN 01, 200012:00:00 PM CET-01:00013E24:00\"52N31:00\"Berlin,D"))
        << lines[0].toStdString();

    const QString target = dir.filePath(QStringLiteral("imported"));
    // Importing that file back writes one .aaf per chart into the target folder, named after the
    // chart.
    const tRun imported = Cli({"group", "--import", qck, "-o", target});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains("2 charts written")) << imported.out.toStdString();
    QFile bob(target + "/Bob.aaf");
    ASSERT_TRUE(bob.open(QIODevice::ReadOnly));
    // The rewritten chart text differs in some fields from the chart that was exported, so only
    // this record line is compared.
    EXPECT_TRUE(bob.readAll().contains("#A93:Bob,*,e,1.1.2000,12:00,Berlin,D\r\n#B93:*,52n31,013e24,01e00,0"));

    const QString aaf = dir.filePath(QStringLiteral("all.aaf"));
    // An .aaf output collects both charts in one file, and importing it splits them again into
    // Ann.aaf and Bob.aaf.
    ASSERT_EQ(Cli({"group", "--export", olg, "--data", root, "-o", aaf}).exitCode, 0);
    const tRun split = Cli({"group", "--import", aaf, "-o", dir.filePath(QStringLiteral("split"))});
    EXPECT_TRUE(split.out.contains("2 charts written")) << split.out.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("split/Ann.aaf"))));
    // A source file that does not exist is refused with 2.
    EXPECT_EQ(Cli({"group", "--import", dir.filePath(QStringLiteral("none.qck")), "-o", target}).exitCode, 2);
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    // Returns a marker text on failure, so a missing file fails the content check instead of
    // aborting the loop.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// An import never replaces a file it did not just make: a taken name gets the
// first free "NAME (2).aaf", and the count is the files really written.
TEST_F(CollectionCli, GroupImportReplacesNothingAndCountsWhatItWrote) {
    // x1 and x2 share the name X and differ only in Mars, while y carries its own name and Mars.
    const QByteArray x1 = Chart("X", "01le00:00", "01ar00:00");
    const QByteArray x2 = Chart("X", "02le00:00", "01ar00:00");
    const QByteArray y = Chart("Y", "03le00:00", "01ar00:00");
    const QByteArray mine = "my own chart, not from the import";
    // An imported chart is known by its Mars, a file of the user's by all its bytes.
    const auto holds = [&](const QByteArray& content, const QByteArray& expected) {
        if (expected == mine)
            return content == mine;
        // The 12 bytes from ",Ma" cover the Mars field, for example ",Ma01le00:00", which tells
        // x1, x2 and y apart. The written file must also begin with the chart record.
        const qsizetype mars = expected.indexOf(",Ma");
        return content.startsWith("#A93:") && content.contains(expected.mid(mars, 12));
    };
    const struct {
        const char* what;
        const char* source;                        // the file imported
        QByteArray bytes;
        QList<QPair<QString, QByteArray>> before;  // files in the target folder before
        int written;
        QList<QPair<QString, QByteArray>> after;  // every file there afterwards
        QStringList said;                          // lines the report holds
    } cases[] = {
        {"a file of the chart's name exists", "two.aaf", x1 + y, {{"X.aaf", mine}}, 2,
         {{"X.aaf", mine}, {"X (2).aaf", x1}, {"Y.aaf", y}},
         {"2 charts written", "X.aaf -> X (2).aaf", "X (2).aaf"}},
        {"it exists in another letter case", "two.aaf", x1 + y, {{"x.aaf", mine}}, 2,
         {{"x.aaf", mine}, {"X (2).aaf", x1}, {"Y.aaf", y}}, {"2 charts written", "X.aaf -> X (2).aaf"}},
        {"two charts of one name in one file", "same.aaf", x1 + x2 + y, {}, 3,
         {{"X.aaf", x1}, {"X (2).aaf", x2}, {"Y.aaf", y}}, {"3 charts written", "X.aaf -> X (2).aaf"}},
        {"the free name is taken as well", "same.aaf", x1 + x2, {{"X.aaf", mine}, {"X (2).aaf", mine}}, 2,
         {{"X.aaf", mine}, {"X (2).aaf", mine}, {"X (3).aaf", x1}, {"X (4).aaf", x2}}, {"2 charts written"}},
        {"an upper-case suffix is a multi-chart file", "TWO.AAF", x1 + y, {}, 2, {{"X.aaf", x1}, {"Y.aaf", y}},
         {"2 charts written"}},
        {"a mixed-case suffix as well", "Two.Aaf", x1 + y, {}, 2, {{"X.aaf", x1}, {"Y.aaf", y}},
         {"2 charts written"}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh folder, so files from one case cannot take names in the next.
        QTemporaryDir work;
        const QString target = work.filePath(QStringLiteral("out"));
        for (const auto& [name, bytes] : c.before)
            Write(target + "/" + name, bytes);
        const QString source = work.filePath(QString::fromLatin1(c.source));
        Write(source, c.bytes);
        const tRun r = Cli({"group", "--import", source, "-o", target});
        ASSERT_EQ(r.exitCode, 0) << c.what << r.err.toStdString();
        QStringList expectedNames;
        for (const auto& [name, bytes] : c.after) {
            expectedNames << name;
            EXPECT_TRUE(holds(ReadFile(target + "/" + name), bytes)) << c.what << ": " << name.toStdString();
        }
        // Hidden files are listed too, so any stray file the import leaves counts as a difference.
        QStringList names = QDir(target).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        expectedNames.sort();
        EXPECT_EQ(names, expectedNames) << c.what;
        for (const QString& line : c.said)
            EXPECT_TRUE(r.out.contains(line.toUtf8())) << c.what << ": " << r.out.toStdString();
        // The reported count must equal the files actually written in this case, not the charts in
        // the source.
        EXPECT_TRUE(r.out.contains(QByteArray::number(c.written) + " charts written")) << c.what;
    }
}

// A chart counts once: a group file that lists a member twice (again, in
// another letter case, once in full) exports, finds and counts it once, and
// an upper-case output suffix still chooses the multi-chart format.
TEST_F(CollectionCli, AGroupListingAChartTwiceCountsItOnce) {
    const QString olg = dir.filePath(QStringLiteral("g.olg"));
    // Ann is listed three times (relative, upper case, absolute) and Bob twice, with nopos.aaf
    // once: three distinct members.
    Write(olg, ("Ann.aaf\r\nfamily/Bob.aaf\r\nANN.AAF\r\n" + root + "Ann.aaf\r\nfamily/Bob.aaf\r\nnopos.aaf\r\n").toUtf8());

    const QString aaf = dir.filePath(QStringLiteral("ALL.AAF"));
    const tRun exported = Cli({"group", "--export", olg, "--data", root, "-o", aaf});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    // Ann, Bob and the chart without positions: three chart lines written.
    EXPECT_TRUE(exported.out.contains("3 charts exported")) << exported.out.toStdString();
    const QByteArray all = ReadFile(aaf);
    // The multi-chart format is chosen despite the upper-case ALL.AAF suffix, and it starts with
    // its own header line.
    EXPECT_TRUE(all.startsWith("#: Exported from Ortolan 0.")) << all.left(80).toStdString();
    EXPECT_EQ(all.count("#A93:"), 3);

    const QString qck = dir.filePath(QStringLiteral("all.QCK"));
    const tRun quick = Cli({"group", "--export", olg, "--data", root, "-o", qck});
    ASSERT_EQ(quick.exitCode, 0) << quick.err.toStdString();
    EXPECT_TRUE(quick.out.contains("3 charts exported")) << quick.out.toStdString();
    // The quick format writes one line per chart, so three members give three newlines.
    EXPECT_EQ(ReadFile(qck).count('\n'), 3);

    const tRun found = Cli({"search", olg, "--data", root, "--body", "Ma", "--in", "le", "--json"});
    // The chart without positions or a birth time is named as skipped, once.
    ASSERT_EQ(found.exitCode, 1) << found.err.toStdString();
    // Listed once and read once, nopos.aaf must be reported once.
    EXPECT_EQ(found.err.count("nopos.aaf"), 1) << found.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(found.out).array().size(), 2);  // Ann and Bob, Mars in Leo
    // A member of any length is named, but shortened, in the message.
    const QString olgLong = dir.filePath(QStringLiteral("long.olg"));
    // A member name of 100000 characters, used to check that the error message is shortened.
    const QString longEntry = QString(100000, QLatin1Char('d')) + "/gone.aaf";
    Write(olgLong, ("Ann.aaf\r\n" + longEntry + "\r\n").toUtf8());
    const tRun elided = Cli({"search", olgLong, "--data", root, "--body", "Ma", "--in", "le", "--json"});
    ASSERT_EQ(elided.exitCode, 1) << elided.err.left(300).toStdString();
    // The message stays under 1000 bytes and holds the escaped marker bytes. It still ends with
    // the member's tail, d/gone.aaf, so the shortening keeps the end of the path.
    EXPECT_LT(elided.err.size(), 1000);
    EXPECT_TRUE(elided.err.contains("\xE2\x80\xA6")) << elided.err.left(300).toStdString();
    EXPECT_TRUE(elided.err.contains("d/gone.aaf")) << elided.err.left(300).toStdString();

    const tRun counted = Cli({"analyze", olg, "--data", root, "--bodies", "Ma", "--kind", "signs", "--json"});
    ASSERT_EQ(counted.exitCode, 1) << counted.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(counted.out).object();
    // Only Ann and Bob are counted, once each, both with Mars in Leo at index 4. nopos.aaf is
    // skipped, hence exit code 1.
    EXPECT_EQ(o["charts"].toInt(), 2);
    EXPECT_EQ(o["rows"].toArray()[0].toObject()["counts"].toArray(), (QJsonArray{0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
}

} // namespace
