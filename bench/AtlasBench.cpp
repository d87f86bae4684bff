// Prefix search in the largest country database of the built atlas, and one
// zone evaluation. Run after the set-up has built build/bin/atlas.
#include "atlas/PlacesDatabase.h"
#include "atlas/ZoneEvaluation.h"

#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

using namespace ortolan;

namespace {

// Lists the places_*.db3 files sorted by QDir::Size, which puts the largest first, so first() is
// the biggest database; with no match it returns an empty string, which the caller treats as no
// atlas built.
QString LargestPlacesDatabase()
{
    const QDir dir(QStringLiteral(ORTOLAN_BIN_DIR "/atlas"));
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("places_*.db3")}, QDir::Files, QDir::Size);
    return files.isEmpty() ? QString() : files.first().filePath();
}

void BM_PrefixSearch(benchmark::State& state, const char* name)
{
    const QString file = LargestPlacesDatabase();
    tPlacesDatabase db;
    // An empty path or a failed Open marks the benchmark as skipped and returns before the loop,
    // so no iteration runs against a missing database.
    if (file.isEmpty() || !db.Open(file)) {
        state.SkipWithError("no atlas built");
        return;
    }
    qsizetype found = 0;
    for (auto _ : state) {
        const QStringList rows = db.Search(QString::fromUtf8(name));
        // Only the last iteration's count is kept; it goes into the label after the loop.
        found = rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.SetLabel(QStringLiteral("%1: %2 places").arg(QFileInfo(file).fileName()).arg(found).toStdString());
}
// Each capture registers its own variant, BM_PrefixSearch/springfield and BM_PrefixSearch/san,
// with the string passed as name.
BENCHMARK_CAPTURE(BM_PrefixSearch, springfield, "Springfield");
BENCHMARK_CAPTURE(BM_PrefixSearch, san, "San");

void BM_ZoneEvaluation(benchmark::State& state)
{
    const QString file = QStringLiteral(ORTOLAN_BIN_DIR "/atlas/tz_us_NY.idx");
    tZoneRuleFile zone;
    try {
        // The file is read once, outside the timed loop, so only EvaluateZone is measured; a
        // tZoneFileError skips the benchmark.
        zone = ReadZoneRuleFile(file);
    } catch (const tZoneFileError&) {
        state.SkipWithError("no atlas built");
        return;
    }
    const tLocalMoment t = LocalMoment(QDate(1975, 7, 14), 15, 30);
    for (auto _ : state)
        benchmark::DoNotOptimize(EvaluateZone(zone, t, false));
}
BENCHMARK(BM_ZoneEvaluation);

// The same moment as BM_ZoneEvaluation, but the file is read inside the loop, so the difference
// between the two gives the cost of reading the file.
void BM_ZoneFileReadAndEvaluation(benchmark::State& state)
{
    const QString file = QStringLiteral(ORTOLAN_BIN_DIR "/atlas/tz_us_NY.idx");
    const tLocalMoment t = LocalMoment(QDate(1975, 7, 14), 15, 30);
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(EvaluateZone(ReadZoneRuleFile(file), t, false));
        } catch (const tZoneFileError&) {
            state.SkipWithError("no atlas built");
            return;
        }
    }
}
BENCHMARK(BM_ZoneFileReadAndEvaluation);

} // namespace
