/*
 * Builds a tree of 3000 generated chart files once per suite, plus files the scans must pass over.
 * ListChartFiles, Analyze, SearchFor and SearchNames are then compared with counts computed
 * independently from the tKnownChart records that WriteGeneratedChart returns. The suite's static
 * state is made in SetUpTestSuite and shared read-only by every test. A second suite writes a
 * foreign-format collection: it must be skipped while unsplit, and once ImportChartCollection
 * splits it into a group it must be counted and searched like the generated charts.
 */
#include "GeneratedCollection.h"
#include "PrintTo.h"

#include "collections/Analysis.h"
#include "collections/ChartScan.h"
#include "collections/NameSearch.h"
#include "collections/SearchFor.h"
#include "core/ZodiacText.h"
#include "files/GroupExchange.h"
#include "files/GroupFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace ortolan::test {
namespace {

constexpr int kCharts = 3000;
// One weight per body index, 21 in all. Differing weights let a value taken from the wrong body
// show up as a mismatch.
const std::array<int, 21> kWeights{3, 3, 1, 2, 2, 1, 2, 2, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 4, 5};

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The tree is built once: computing and writing it takes a few seconds.
class GeneratedTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
        // The directory and the chart list are heap-owned by the suite and freed in
        // TearDownTestSuite.
        dir_ = new QTemporaryDir;
        root_ = dir_->path() + "/charts/";
        charts_ = new std::vector<tKnownChart>;
        for (int i = 0; i < kCharts; ++i)
            charts_->push_back(WriteGeneratedChart(root_, i));
        // The ephemeris is needed only while the charts are generated.
        CloseEphemeris();
        // Files the searches must pass over: no positions, two charts, junk,
        // a chart under another extension, a link back up the tree.
        WriteAafLines(root_ + "family/no positions.aaf",
                      {"#A93:Nobody,*,m,1.1.2000,12:00,X,Y", "#B93:*,52n31,13e24,1he00,0"});
        WriteAafLines(root_ + "clients/two charts.aaf",
                      {"#A93:One,*,m,1.1.2000,12:00,X,Y", "#LPOS:So10ar00:00", "#A93:Two,*,m,1.1.2001,12:00,X,Y",
                       "#LPOS:So10ta00:00"});
        // 4096 random bytes, different on every run, followed by a valid-looking LPOS line, so the
        // file looks partly like a chart.
        QByteArray junk(4096, '\0');
        for (char& c : junk)
            c = char(QRandomGenerator::global()->bounded(256));
        WriteBytes(root_ + "junk.aaf", junk + "#LPOS:Ma05le12:00");
        WriteAafLines(root_ + "notes.txt", {"#A93:Txt,*,m,1.1.2000,12:00,X,Y", "#LPOS:So10ar00:00"});
        // The expected file count of kCharts + 3 holds only if the scan does not list family's
        // files a second time through this link.
        QFile::link(root_ + "family", root_ + "clients/2020/family again");
    }
    static void TearDownTestSuite() {
        delete charts_;
        delete dir_;
    }
    // The first field false selects a folder scan under root_. A true first field with a member
    // list, as used further down, selects a group.
    static std::vector<tChartFileRef> Files() { return ListChartFiles({false, root_, {}}, root_); }

    static inline QTemporaryDir* dir_ = nullptr;
    static inline QString root_;
    static inline std::vector<tKnownChart>* charts_ = nullptr;
};

TEST_F(GeneratedTree, ScanListsEveryChartFileOnceFilesBeforeSubfolders) {
    const auto files = Files();
    // The generated charts plus no positions.aaf, two charts.aaf and junk.aaf. notes.txt is not
    // listed.
    EXPECT_EQ(files.size(), size_t(kCharts + 3));
    std::set<QString> paths;
    for (const tChartFileRef& f : files)
        paths.insert(f.path);
    EXPECT_EQ(paths.size(), files.size());
    // The root's own files come first, each folder's files before its sub-folders.
    EXPECT_EQ(files.front().dir, QString());
    EXPECT_EQ(files.front().path, root_ + files.front().name);
    std::map<QString, size_t> lastOfDir;
    for (size_t i = 0; i < files.size(); ++i)
        lastOfDir[files[i].dir] = i;
    // lastOfDir[QString()] is the last root file. Every file in a sub-folder must come after it.
    for (size_t i = 0; i < files.size(); ++i)
        if (!files[i].dir.isEmpty()) {
            EXPECT_GT(i, lastOfDir[QString()]);
        }
}

TEST_F(GeneratedTree, AnalysisCellsEqualAnIndependentCount) {
    tExpectedCells expected;
    for (const tKnownChart& c : *charts_)
        expected.Add(c, kWeights);
    tAnalysisResult result;
    int progressCalls = 0;
    tScanControl control;
    control.progress = [&](int done, int total) {
        EXPECT_LE(done, total);
        ++progressCalls;
    };
    const tScanReport report = Analyze(Files(), kWeights, result, control);
    EXPECT_EQ(report.used, kCharts);
    EXPECT_EQ(report.skipped, 3);  // no positions, two charts, junk
    EXPECT_TRUE(report.missing.isEmpty());
    EXPECT_EQ(result.charts, kCharts);
    EXPECT_GT(progressCalls, kCharts);
    // The weights differ per body, so a weighted value taken from the wrong
    // body or the count shows here.
    int mismatches = 0;
    // Checking stops once more than 10 cells differ, which limits the output. Because the bound is
    // tested before counting, up to 11 mismatching cells are reported.
    for (int i = 0; i < kCells && mismatches <= 10; ++i) {
        const tAnalysisCell& cell = result.cells[size_t(i)];
        if (cell.count != expected.cells[size_t(i)][0] || cell.weighted != expected.cells[size_t(i)][1])
            ++mismatches;
        EXPECT_EQ(cell.count, expected.cells[size_t(i)][0]) << "cell " << i;
        EXPECT_EQ(cell.weighted, expected.cells[size_t(i)][1]) << "cell " << i;
    }
    // Every chart's Sun is counted once in each of its blocks but houses.
    EXPECT_EQ(CategoryTotals(result, tAnalysisKind::Signs, {0}, false),
              BodyValues(result, tAnalysisKind::Signs, 0, false));
    const auto elements = CategoryTotals(result, tAnalysisKind::ElementsAndQualities, {0}, false);
    EXPECT_EQ(elements[0] + elements[1] + elements[2] + elements[3], kCharts);
    EXPECT_EQ(elements[4] + elements[5] + elements[6], kCharts);
    const auto houses = CategoryTotals(result, tAnalysisKind::Houses, {0, 1}, false);
    // Houses count bodies 0 and 1 for 2700 of the 3000 charts, so 2 × 2700 = 5400. One chart in
    // ten adds nothing to any house.
    EXPECT_EQ(std::accumulate(houses.begin(), houses.end(), 0LL), 2LL * (kCharts - kCharts / 10));
}

// Cancellation is requested from inside the progress callback when done reaches 100.
TEST_F(GeneratedTree, AnalysisStopsWhenCancelled) {
    std::atomic<bool> cancel{false};
    tScanControl control;
    control.cancel = &cancel;
    control.progress = [&](int done, int) {
        if (done == 100)
            cancel = true;
    };
    tAnalysisResult result;
    const tScanReport report = Analyze(Files(), kWeights, result, control);
    EXPECT_TRUE(report.cancelled);
    // At most one more file may finish after the flag is set, hence 101.
    EXPECT_LE(report.used + report.skipped, 101);
}

TEST_F(GeneratedTree, SearchForFindsExactlyTheChartsOfAnIndependentCount) {
    const struct {
        const char* body;
        const char* target;
    } cases[] = {{"Ma", "le"}, {"so", "h05"}, {"Mo", "sg"}, {"Me", "h10"}, {"Ve", "cp"}, {"MC", "aq"}, {"TN", "h12"},
                 {"Ll", "ar"}, {"AC", "h01"}};
    const auto files = Files();
    for (const auto& c : cases) {
        const auto target = ParseSearchTarget(QString::fromLatin1(c.body), QString::fromLatin1(c.target));
        ASSERT_TRUE(target.has_value()) << c.body << " " << c.target;
        std::multiset<QString> expected;
        for (const tKnownChart& k : *charts_) {
            const auto at = k.bodies.find(target->body);
            if (at == k.bodies.end())
                continue;
            // Positions are in arc seconds, and 108000 = 30 × 3600 is one sign. A target matches
            // on sign when its sign is 0 or more, otherwise on house.
            const bool match = target->sign >= 0 ? at->second / 108000 == target->sign : k.House(target->body) == target->house;
            if (match)
                expected.insert(QStringLiteral("%1 %2 %3|%4|%5")
                                    .arg((at->second / 3600) % 30, 2)
                                    .arg(SignCode(at->second / 108000))
                                    .arg((at->second / 60) % 60, 2, 10, QLatin1Char('0'))
                                    .arg(k.dir, k.name));
        }
        const tSearchForResult result = SearchFor(files, *target);
        std::multiset<QString> found;
        for (const tSearchHit& h : result.hits)
            found.insert(h.pos + "|" + h.dir + "|" + h.name);
        EXPECT_EQ(found, expected) << c.body << " in " << c.target;
        // Every case must expect more than 50 charts, so an empty result cannot pass. Hits must be
        // sorted by their position text.
        EXPECT_GT(expected.size(), 50u) << c.body << " in " << c.target;
        EXPECT_TRUE(std::is_sorted(result.hits.begin(), result.hits.end(),
                                   [](const tSearchHit& a, const tSearchHit& b) { return a.pos < b.pos; }));
    }
}

TEST_F(GeneratedTree, NameSearchMatchesFileNamesWithoutOpeningThem) {
    const auto files = Files();
    // An empty pattern lists every file. Matching ignores case and includes the extension: "PERSON
    // 12" matches Person 1200–1299, and "7.aaf" matches one file in ten.
    const auto all = SearchNames(files, QString());
    EXPECT_EQ(all.size(), size_t(kCharts + 3));
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const tNameHit& a, const tNameHit& b) { return a.name < b.name; }));
    EXPECT_EQ(SearchNames(files, QStringLiteral("PERSON 12")).size(), 100u);  // Person 1200 to 1299
    EXPECT_EQ(SearchNames(files, QStringLiteral("7.aaf")).size(), size_t(kCharts / 10));
    const auto one = SearchNames(files, QStringLiteral("SON 2024.AAF"));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].name, QStringLiteral("Person 2024"));
    EXPECT_EQ(one[0].dir, QStringLiteral("clients/2020/spring"));  // relative, no trailing separator
    EXPECT_EQ(one[0].path, root_ + "clients/2020/spring/Person 2024.aaf");
    EXPECT_TRUE(SearchNames(files, QStringLiteral("nobody by this name")).empty());
}

TEST_F(GeneratedTree, GroupSourceReportsMissingMembersInOrder) {
    // Members: relative to the data folder, absolute, a bare name, one that is
    // gone, one that is a folder, a file of two charts.
    const QString data = root_;
    const QStringList members{"family/Person 0001.aaf", root_ + "clients/Person 0002.aaf", "Person 0000.aaf",
                              "family/gone.aaf", "clients", "clients/two charts.aaf"};
    // A relative member keeps a relative dir, while an absolute one keeps its absolute dir. A bare
    // name resolves to the data folder with an empty dir.
    const auto files = ListChartFiles({true, {}, members}, data);
    ASSERT_EQ(files.size(), 6u);
    EXPECT_EQ(files[0].dir, QStringLiteral("family/"));
    EXPECT_EQ(files[1].dir, root_ + "clients/");
    EXPECT_EQ(files[2].dir, QString());
    EXPECT_EQ(files[2].path, data + "Person 0000.aaf");

    tAnalysisResult result;
    const tScanReport report = Analyze(files, kWeights, result);
    // Missing members are reported in member order, and a folder member counts as missing. The
    // file of two charts is counted as skipped instead.
    EXPECT_EQ(report.missing, (QStringList{data + "family/gone.aaf", data + "clients"}));
    EXPECT_EQ(report.used, 3);
    EXPECT_EQ(report.skipped, 1);
    EXPECT_EQ(result.charts, 3);

    const auto names = SearchNames(files, QString());  // the gone member is left out silently
    // Only the gone member drops out; the folder member still appears among the names.
    EXPECT_EQ(names.size(), 5u);
}

// A collection as another program writes it: lower-case codes, positions
// without seconds, "sa" for Sagittarius, six cusps, LF line ends.
TEST(ForeignCollectionTest, SplitCollectionIsSearchedAndCountedLikeTheCharts) {
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    QTemporaryDir dir;
    const QString data = dir.path() + "/";
    QByteArray text = "#: AstroOther 7.2 collection\n";
    std::vector<tKnownChart> known;
    static const char* const kCodes[] = {"so", "mo", "me", "ve", "ma", "ce", "ju", "sa", "ur", "ne", "pl"};
    static const char* const kOtherSigns[] = {"ar", "ta", "ge", "cn", "le", "vi", "li", "sc", "sa", "cp", "aq", "pi"};
    const auto minutesText = [&](double lon) {
        // Truncates to whole minutes, with 1800 minutes per sign. Example: 95.5° → m = 5730 →
        // degree 95 % 30 = 5, sign 3, minute 30 → "05cn30".
        const int m = int(lon * 60);  // whole minutes, no seconds
        return QStringLiteral("%1%2%3").arg((m / 60) % 30, 2, 10, QLatin1Char('0')).arg(kOtherSigns[m / 1800])
            .arg(m % 60, 2, 10, QLatin1Char('0'));
    };
    for (int i = 0; i < 40; ++i) {
        const double jd = JulianDay(1950 + i, 1 + i % 12, 1 + i % 28, (i * 7) % 24, true);
        const tComputedChart chart = ComputeChart(jd, {10.0 + i, 40.0 + i % 15}, {4, false, tLilith::Mean}, false);
        tKnownChart k;
        k.name = QStringLiteral("Star %1").arg(i);
        QStringList tokens;
        for (int p = 0; p < 11; ++p) {
            const int body = p;  // list order: Ceres is body 5
            const QString pos = minutesText(chart.planets[size_t(body)].PlanetPos);
            tokens << QString::fromLatin1(kCodes[p]) + pos;
            // Expected positions come from the written text, not the computed doubles, so both
            // sides see the same minute truncation.
            k.bodies[body] = ArcSeconds(pos);
        }
        std::array<int, 13> c{};
        QStringList cusps;
        // Only these six cusps are written; the rest come from CuspsWithOpposites.
        for (int n : {1, 2, 3, 10, 11, 12}) {
            const QString pos = minutesText(chart.planets[size_t(kAscendantPos + n - 1)].PlanetPos);
            cusps << pos;
            c[size_t(n)] = ArcSeconds(pos);
        }
        k.cusps = CuspsWithOpposites(c);
        // Charts with a tie are neither written nor expected, keeping both sides equal. At least
        // 30 of the 40 must remain.
        if (k.HasTie())
            continue;
        known.push_back(k);
        text += QStringLiteral("#A93:Star %1,*,m,1.1.1950,12:00,X,Y\n#B93:*,40n00,10e00,1he00,0\n#LPOS:%2\n#HPOS:PO,%3\n")
                    .arg(i).arg(tokens.join(','), cusps.join(','))
                    .toLatin1();
    }
    CloseEphemeris();
    ASSERT_GT(known.size(), 30u);
    WriteBytes(data + "stars.aaf", text);

    // Unsplit, the file holds many charts and is passed over.
    tAnalysisResult whole;
    EXPECT_EQ(Analyze(ListChartFiles({false, data, {}}, data), kWeights, whole).skipped, 1);
    EXPECT_EQ(whole.charts, 0);

    tGroup group(data);
    // The import must yield one group entry per written chart. Those entries then become the
    // group's members.
    ASSERT_EQ(ImportChartCollection(data + "stars.aaf", group).charts, int(known.size()));
    const auto files = ListChartFiles({true, {}, group.Entries()}, data);
    tAnalysisResult result;
    Analyze(files, kWeights, result);
    tExpectedCells expected;
    for (const tKnownChart& k : known)
        expected.Add(k, kWeights);
    EXPECT_EQ(result.charts, int(known.size()));
    for (int i = 0; i < kCells; ++i) {
        ASSERT_EQ(result.cells[size_t(i)].count, expected.cells[size_t(i)][0]) << "cell " << i;
        ASSERT_EQ(result.cells[size_t(i)].weighted, expected.cells[size_t(i)][1]) << "cell " << i;
    }
    // Sagittarius written "sa" is found as "sg"; the position shows minutes.
    const auto hits = SearchFor(files, *ParseSearchTarget(QStringLiteral("Ju"), QStringLiteral("sg"))).hits;
    size_t expectedHits = 0;
    for (const tKnownChart& k : known)
        expectedHits += k.bodies.at(6) / 108000 == 8;
    EXPECT_EQ(hits.size(), expectedHits);
    for (const tSearchHit& h : hits)
        EXPECT_TRUE(h.pos.contains(QLatin1String(" sa "))) << h.pos.toStdString();
}

} // namespace
} // namespace ortolan::test
