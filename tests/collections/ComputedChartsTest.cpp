// Charts without stored positions: computed from their birth data with the
// scan's settings, and counted exactly as the same charts saved with them.
#include "GeneratedCollection.h"
#include "PrintTo.h"

#include "collections/Analysis.h"
#include "collections/ChartScan.h"
#include "collections/ScanSummary.h"
#include "collections/SearchFor.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace ortolan::test {
namespace {

// One weight per body number 0 to 20; both analyses get the same table, so the weighted sums they
// add must match cell for cell.
const tBodyWeights kWeights{3, 3, 1, 2, 2, 1, 2, 2, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 4, 5};

// Writes chart i twice: into stored/ as the program saves it (positions
// computed with settings), into bare/ with its birth data only.
void WriteBothForms(const QString& root, int i, const tChartSettings& settings) {
    // One chart in eight has no birth time (i = 5, 13, 21, ...); it is computed for noon and
    // written with an empty time.
    const bool timeKnown = i % 8 != 5;
    // For i = 1: lon = -120 + 53 + 0.25 = -66.75 and lat = -60 + 29 + 0.5 = -30.5.
    const double lon = -120.0 + (i * 53) % 240 + 0.25, lat = -60.0 + (i * 29) % 120 + 0.5;  // beyond the polar circles too
    // Days stop at 28 so every month has the date; i = 1 gives 12.6.1887 at minute 13, written
    // below as 0:13.
    const int year = 1850 + (i * 37) % 200, month = 1 + (i * 5) % 12, day = 1 + (i * 11) % 28, minute = (i * 13) % 1440;
    // zone / 100 is whole hours, -2 to 2; the Julian day subtracts it as a fraction of a day, and
    // in.tz records the same hours.
    const int zone = (i % 5) * 100 - 200;  // -2 to +2
    // An unknown time is computed for noon.
    const double jd = JulianDay(year, month, day, timeKnown ? minute / 60.0 : 12.0, true) - zone / 100 / 24.0;
    // Computed once and used for both files, so the stored positions are what the bare file must
    // give when computed with the same settings.
    const tComputedChart chart = ComputeChart(jd, {lon, lat}, settings, !timeKnown);
    tChartInput in;
    in.person = QStringLiteral("Person %1").arg(i);
    in.date = QStringLiteral("%1.%2.%3").arg(day).arg(month).arg(year);
    in.time = timeKnown ? QStringLiteral("%1:%2").arg(minute / 60).arg(minute % 60, 2, 10, QLatin1Char('0')) : QString();
    in.place = QStringLiteral("Place %1").arg(i);
    in.country = QStringLiteral("X");
    in.lon = CoordText(lon, 'E', 'W');
    in.lat = CoordText(lat, 'N', 'S');
    in.tz = QString::number(zone / 100);
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    const tLangData lang;
    const QString name = in.person + ".aaf";
    // The two files share a name and differ only in folder; a null planets pointer leaves the
    // positions out of the bare one.
    for (const bool withPositions : {true, false}) {
        QStringList lines{AafHeaderLine()};
        WriteAAF(lines, false, {&in, withPositions ? &chart.planets : nullptr, nullptr, settings.houseSystem}, ctx, lang);
        QDir().mkpath(root + (withPositions ? "stored/" : "bare/"));
        // A failed ASSERT here returns only from this helper, not from the test that called it.
        ASSERT_TRUE(WriteAafLines(root + (withPositions ? "stored/" : "bare/") + name, lines).isEmpty());
    }
}

TEST(ComputedCharts, BirthDataOnlyFilesCountAsTheSameFilesWithPositions) {
    // The path is set before any chart is computed; the ephemeris is closed only after all three
    // settings are done.
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    const tChartSettings settingsTable[] = {{1, false, tLilith::Mean}, {5, true, tLilith::Mean}, {0, false, tLilith::Mean}};
    for (const tChartSettings& settings : settingsTable) {
        // A fresh temporary folder per setting, so charts written with one setting never meet the
        // analysis of another.
        QTemporaryDir dir;
        const QString root = dir.path() + "/";
        constexpr int kCharts = 150;
        for (int i = 0; i < kCharts; ++i)
            WriteBothForms(root, i, settings);
        const auto files = [&](const char* sub) { return ListChartFiles({false, root + sub, {}}, root); };

        tAnalysisResult stored, computed;
        const tScanReport storedReport = Analyze(files("stored/"), kWeights, stored);
        tScanControl control;
        // The stored charts were read from their files without a control; the bare ones are
        // computed with the very settings their stored twins were written with.
        control.compute = &settings;
        const tScanReport computedReport = Analyze(files("bare/"), kWeights, computed, control);
        EXPECT_EQ(storedReport.stored, kCharts);
        // Every bare chart must be computed, none read as stored and none skipped.
        EXPECT_EQ(computedReport.computed, kCharts);
        EXPECT_EQ(computedReport.stored, 0);
        EXPECT_TRUE(computedReport.skippedCharts.empty());
        EXPECT_EQ(computed.charts, stored.charts);
        int differences = 0;
        // Each of the kCells cells must agree in count and in weighted sum; a cell adds one
        // difference if either differs.
        for (int c = 0; c < kCells; ++c)
            differences += computed.cells[size_t(c)].count != stored.cells[size_t(c)].count ||
                           computed.cells[size_t(c)].weighted != stored.cells[size_t(c)].weighted;
        EXPECT_EQ(differences, 0) << "house system " << settings.houseSystem << (settings.sidereal ? " sidereal" : "");
        // A stored chart is read as it is, whatever the settings: only the bare ones follow them.
        const auto target = ParseSearchTarget(QStringLiteral("Ma"), QStringLiteral("h07"));
        // The bare search computes with control's settings, the stored one reads the files; both
        // must find Mars in house 7 equally often.
        EXPECT_EQ(SearchFor(files("bare/"), *target, control).hits.size(), SearchFor(files("stored/"), *target).hits.size());
    }
    CloseEphemeris();
}

TEST(ComputedCharts, EveryFileThatGivesNeitherIsNamedWithItsReason) {
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    const auto write = [&](const char* name, const QStringList& lines) {
        ASSERT_TRUE(WriteAafLines(root + QString::fromLatin1(name), lines).isEmpty());
    };
    const QString chart = QStringLiteral("#A93:Ann,*,m,12.3.1950,14:30,Berlin,D");
    // good.aaf has birth data and a location and is the only file expected to be computed.
    write("good.aaf", {chart, "#B93:*,52n31,13e24,1he00,0"});
    write("no location.aaf", {chart});
    // Stars in place of coordinates give BadBirthData, as does the unreadable zone text in bad
    // number.aaf.
    write("unknown place.aaf", {chart, "#B93:*,*,*,1he00,0"});
    write("bad number.aaf", {chart, "#B93:*,52n31,13e24,xhe00,0"});
    write("far future.aaf", {"#A93:Later,*,m,1.1.9000,12:00,X,Y", "#B93:*,52n31,13e24,1he00,0"});
    write("two.aaf", {chart, "#B93:*,52n31,13e24,1he00,0", chart, "#B93:*,52n31,13e24,1he00,0"});
    // gone.aaf is listed but never written, so it is expected as Missing.
    const QStringList members{"good.aaf", "no location.aaf", "unknown place.aaf", "bad number.aaf",
                              "far future.aaf", "two.aaf", "gone.aaf"};
    const auto files = ListChartFiles({true, {}, members}, root);

    const tChartSettings settings;
    tScanControl control;
    control.compute = &settings;
    tAnalysisResult result;
    const tScanReport report = Analyze(files, kWeights, result, control);
    EXPECT_EQ(report.computed, 1);
    EXPECT_EQ(result.charts, 1);
    std::vector<std::pair<QString, tSkipReason>> skipped;
    for (const tSkippedChart& s : report.skippedCharts)
        skipped.emplace_back(QFileInfo(s.path).fileName(), s.reason);
    const std::vector<std::pair<QString, tSkipReason>> expected{
        {"no location.aaf", tSkipReason::NoBirthData},   {"unknown place.aaf", tSkipReason::BadBirthData},
        {"bad number.aaf", tSkipReason::BadBirthData},   {"far future.aaf", tSkipReason::NotComputable},
        {"two.aaf", tSkipReason::NotOneChart},           {"gone.aaf", tSkipReason::Missing}};
    // The skipped files come out in the order of the member list, good.aaf left out.
    EXPECT_EQ(skipped, expected);

    // In mid-March the Sun stands in Pisces.
    EXPECT_EQ(BodyValues(result, tAnalysisKind::Signs, 0, false)[11], 1);

    tLangData lang;
    // With a default tLangData every word of the expected summary is N/A, so only the numbers and
    // their order are checked.
    EXPECT_EQ(ScanSummaryText(lang, report), "1 N/A: 0 N/A, 1 N/A, 6 N/A");
    EXPECT_EQ(SkippedChartLines(lang, report).size(), 6);

    // Without computing, the chart of birth data alone is skipped for want of positions.
    const tScanReport plain = Analyze(files, kWeights, result);
    // Without control.compute nothing is used: good.aaf, first in the list, is now skipped as
    // NoPositions.
    EXPECT_EQ(plain.used, 0);
    EXPECT_EQ(plain.skippedCharts.front().reason, tSkipReason::NoPositions);
    CloseEphemeris();
}

} // namespace
} // namespace ortolan::test
