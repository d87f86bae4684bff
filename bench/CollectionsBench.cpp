// Scanning and analysing a folder tree of 10,000 chart files (warm cache),
// set against merely reading the same files.
//   build/bin/collections_bench
#include "collections/Analysis.h"
#include "collections/ChartScan.h"
#include "collections/SearchFor.h"
#include "core/Bodies.h"
#include "core/Codepage.h"
#include "core/Lang.h"
#include "analysis/Weights.h"
#include "files/AafWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace ortolan;

constexpr int kCharts = 10000;

// A chart as the program saves it: chart line, location, zone name, a
// comment, positions and houses.
QStringList ChartLines(int i) {
    tChartInput in;
    in.person = QStringLiteral("Person %1, Test").arg(i);
    in.date = QStringLiteral("%1.%2.%3").arg(1 + i % 28).arg(1 + i % 12).arg(1900 + i % 120);
    in.time = QStringLiteral("%1:%2").arg(i % 24).arg(i % 60, 2, 10, QLatin1Char('0'));
    in.place = QStringLiteral("Berlin");
    in.country = QStringLiteral("D");
    in.lon = QStringLiteral("13\u00B024 E");
    in.lat = QStringLiteral("52\u00B031 N");
    in.tz = QStringLiteral("+1");
    in.tzname = QStringLiteral("CET");
    in.comment = QStringLiteral("A comment line\nand a second one, with a comma");
    tChartList planets;
    for (int p = 0; p < kBodyCount; ++p) {
        tPlanet e;
        e.PlanetNo = BodyCodeAt(p, tLilith::Mean);
        e.PlanetPos = std::fmod(i * 7.3 + p * 19.1, 360.0);
        e.Valid = true;
        planets.push_back(e);
    }
    for (int n = 1; n <= 12; ++n) {
        tPlanet e;
        e.PlanetNo = 100 + n;
        e.PlanetPos = std::fmod(i * 3.1 + n * 30.0, 360.0);
        e.MCPos = e.PlanetPos;
        planets.push_back(e);
    }
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    QStringList lines{AafHeaderLine()};
    WriteAAF(lines, false, {&in, &planets, nullptr, i % 6}, ctx, tLangData());
    return lines;
}

// The tree is written once for all benchmarks, with plain writes (the
// program's safe writer syncs every file to disk, which is not measured here).
const QString& Tree() {
    static QTemporaryDir dir;
    static const QString root = [] {
        const QString r = dir.path() + "/";
        for (int i = 0; i < kCharts; ++i) {
            const QString sub = QStringLiteral("group%1/year%2/").arg(i % 10).arg(i % 7);
            QDir().mkpath(r + sub);
            QFile f(r + sub + QStringLiteral("chart%1.aaf").arg(i));
            if (!f.open(QIODevice::WriteOnly))
                std::abort();
            QByteArray bytes("\xEF\xBB\xBF");
            for (const QString& line : ChartLines(i))
                bytes += line.toUtf8() + "\r\n";
            f.write(bytes);
        }
        return r;
    }();
    return root;
}

const tBodyWeights& Weights() {
    static const tBodyWeights w = ReadWeights(kDefaultWeightTexts).weights;
    return w;
}

// Listing the tree and reading every file's bytes: the least any scan does.
void BM_ReadFilesOnly(benchmark::State& state) {
    const QString& root = Tree();
    for (auto _ : state) {
        qsizetype bytes = 0;
        for (const tChartFileRef& f : ListChartFiles({false, root, {}}, root)) {
            QFile file(f.path);
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kCharts);
}
BENCHMARK(BM_ReadFilesOnly)->Unit(benchmark::kMillisecond);

// The same, with the bytes decoded to text as every reader of chart files does.
void BM_ReadFilesAsText(benchmark::State& state) {
    const QString& root = Tree();
    for (auto _ : state) {
        qsizetype chars = 0;
        for (const tChartFileRef& f : ListChartFiles({false, root, {}}, root))
            chars += ReadTextFile(f.path).value_or(QString()).size();
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kCharts);
}
BENCHMARK(BM_ReadFilesAsText)->Unit(benchmark::kMillisecond);

void BM_ScanAndAnalyze(benchmark::State& state) {
    const QString& root = Tree();
    tAnalysisResult result;
    for (auto _ : state) {
        Analyze(ListChartFiles({false, root, {}}, root), Weights(), result);
        benchmark::DoNotOptimize(result.charts);
    }
    if (result.charts != kCharts)
        state.SkipWithError("not every chart was counted");
    state.SetItemsProcessed(state.iterations() * kCharts);
}
BENCHMARK(BM_ScanAndAnalyze)->Unit(benchmark::kMillisecond);

void BM_ScanAndSearchForHouse(benchmark::State& state) {
    const QString& root = Tree();
    const tSearchTarget target = *ParseSearchTarget(QStringLiteral("Ma"), QStringLiteral("h05"));
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchFor(ListChartFiles({false, root, {}}, root), target).hits.size());
    state.SetItemsProcessed(state.iterations() * kCharts);
}
BENCHMARK(BM_ScanAndSearchForHouse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
