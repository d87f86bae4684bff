// Reading and writing a folder of 1,000 chart files, as the load and save
// commands and the collection search do.
//   build/bin/files_bench
#include "core/Bodies.h"
#include "core/Codepage.h"
#include "core/CoordText.h"
#include "core/Lang.h"
#include "files/AafFile.h"
#include "files/AafReader.h"
#include "files/AafWriter.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace ortolan;

// The number of chart files written and read per iteration; the item counters multiply the
// iteration count by it.
constexpr int kCharts = 1000;

// Writing and reading both use this one context, so the text round-trips under the same format
// settings.
tTextContext Canonical() {
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    return ctx;
}

// A chart with positions, houses, a comment, two places and one event.
QStringList ChartLines(int i) {
    tChartInput in;
    in.person = QStringLiteral("Person %1, Test").arg(i);
    in.kind = i % 5;
    // The fields vary with i so that the charts differ: for i = 37 the day is 10, the month 2, the
    // year 1937 and the time 13:37.
    in.date = QStringLiteral("%1.%2.%3").arg(1 + i % 28).arg(1 + i % 12).arg(1900 + i % 120);
    in.time = QStringLiteral("%1:%2").arg(i % 24).arg(i % 60, 2, 10, QLatin1Char('0'));
    in.place = QStringLiteral("Berlin");
    in.country = QStringLiteral("D");
    in.lon = QStringLiteral("13\u00B024 E");
    in.lat = QStringLiteral("52\u00B031 N");
    in.tz = QStringLiteral("+1");
    in.comment = QStringLiteral("A comment line\nand a second one, with a comma");
    tChartList planets;
    // One valid entry per body, at (i * 7.3 + p * 19.1) mod 360 degrees.
    for (int p = 0; p < kBodyCount; ++p) {
        tPlanet e;
        e.PlanetNo = BodyCodeAt(p, tLilith::Mean);
        e.PlanetPos = std::fmod(i * 7.3 + p * 19.1, 360.0);
        e.Valid = true;
        planets.push_back(e);
    }
    // Twelve house entries with codes 101 to 112, each holding its cusp in both PlanetPos and
    // MCPos.
    for (int n = 1; n <= 12; ++n) {
        tPlanet e;
        e.PlanetNo = 100 + n;
        e.PlanetPos = std::fmod(i * 3.1 + n * 30.0, 360.0);
        e.MCPos = e.PlanetPos;
        planets.push_back(e);
    }
    tChartCollections c;
    c.places.push_back({"Hamburg", "D", "9\u00B059 E", "53\u00B033 N"});
    c.places.push_back({"Zurich", "CH", "8\u00B032 E", "47\u00B022 N"});
    c.events.push_back({"Event", {"#SUB1_EV:Event,*,e,1.6.1975,11:00,Bern,CH", "#B93:*,46n57,7e27,1he00,0"}});
    // The header line comes first, and WriteAAF appends the chart after it.
    QStringList lines{AafHeaderLine()};
    tLangData lang;
    WriteAAF(lines, false, {&in, &planets, &c, 0}, Canonical(), lang);
    return lines;
}

void BM_WriteFolder(benchmark::State& state) {
    // The chart text is built before the timed loop, so only the file writes are measured. Each
    // iteration overwrites the same file names in a directory that is removed when dir goes out of
    // scope.
    std::vector<QStringList> charts;
    for (int i = 0; i < kCharts; ++i)
        charts.push_back(ChartLines(i));
    QTemporaryDir dir;
    for (auto _ : state)
        for (int i = 0; i < kCharts; ++i)
            WriteAafLines(dir.filePath(QStringLiteral("chart%1.aaf").arg(i)), charts[size_t(i)]);
    state.SetItemsProcessed(state.iterations() * kCharts);
}
BENCHMARK(BM_WriteFolder)->Unit(benchmark::kMillisecond);

void BM_ReadFolder(benchmark::State& state) {
    // The files are written outside the timed loop. Each iteration lists the folder, then reads
    // and parses every file, so the listing counts in the time.
    QTemporaryDir dir;
    for (int i = 0; i < kCharts; ++i)
        WriteAafLines(dir.filePath(QStringLiteral("chart%1.aaf").arg(i)), ChartLines(i));
    const tTextContext ctx = Canonical();
    tLangData lang;
    for (auto _ : state) {
        for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("*.aaf")}, QDir::Files)) {
            QStringList lines = *ReadAafLines(dir.filePath(name));
            // Each file gets a fresh input and fresh collections, so nothing read from one chart
            // carries into the next.
            tChartInput in;
            tChartCollections c;
            benchmark::DoNotOptimize(ReadAAF(lines, in, c, ctx, lang));
        }
    }
    state.SetItemsProcessed(state.iterations() * kCharts);
}
BENCHMARK(BM_ReadFolder)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Splitting CR LF text into lines: time per byte must stay flat as the text
// grows (a language file of 50 MB, a chart collection of 90 MB).
void BM_SplitLines(benchmark::State& state) {
    QString text;
    const QString line = QStringLiteral("#A93:Doe, John,m,12.3.1950,14:30,Berlin,D\r\n");
    // Repeats the line until the text has at least state.range(0) characters, which is 1, 8 or 32
    // Mi characters for the three arguments.
    while (text.size() < state.range(0))
        text += line;
    for (auto _ : state)
        benchmark::DoNotOptimize(ortolan::SplitLines(text));
    // Bytes are the character count times two, since QString stores UTF-16 code units.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_SplitLines)->Arg(1 << 20)->Arg(8 << 20)->Arg(32 << 20)->Unit(benchmark::kMillisecond);

} // namespace
