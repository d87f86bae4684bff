// Derived charts and the progressed angle, which the list search calls for
// every step of a progressed AC or MC.
//   build/bench/derived_bench
#include "core/ChartCalculator.h"
#include "core/CompositeChart.h"
#include "core/DerivedCharts.h"
#include "core/Ephemeris.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ortolan;

constexpr double kNatalJd = 2451545.0;
constexpr tChartPlace kBerlin{13.4, 52.5};
constexpr double kStepDays = 17.3;  // each iteration another target moment

// The target advances by kStepDays on each call, so no two calls ask for the same moment.
void BM_ProgressedAngle(benchmark::State& state) {
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    double t = kNatalJd;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ProgressedAngle(kNatalJd, t, kSpeedFlag, kBerlin.lat, kBerlin.lon, 0, 1));
        t += kStepDays;
    }
    CloseEphemeris();
}
BENCHMARK(BM_ProgressedAngle);

void BM_DerivedChart(benchmark::State& state) {
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    // The natal list is computed once, before timing; r.natal points at it, and it lives until the
    // function ends.
    const tChartList natal = ComputeChart(kNatalJd, kBerlin, {}, false).planets;
    tDerivedRequest r;
    // The mode comes from the benchmark argument, one run for each of the three modes registered
    // below.
    r.mode = static_cast<tChartMode>(state.range(0));
    r.natal = &natal;
    r.natalJd = kNatalJd;
    r.targetJd = kNatalJd;
    r.natalPlace = kBerlin;
    for (auto _ : state) {
        tDerivedChart d = ComputeDerivedChart(r, {});
        benchmark::DoNotOptimize(d);
        // Only the target moves, so each iteration derives from the same natal chart for a new
        // moment.
        r.targetJd += kStepDays;
    }
    CloseEphemeris();
}
BENCHMARK(BM_DerivedChart)
    ->Arg(int(tChartMode::Progressed))
    ->Arg(int(tChartMode::TransitOnProgression))
    ->Arg(int(tChartMode::Directed));

void BM_Composite(benchmark::State& state) {
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    const tChartList one = ComputeChart(kNatalJd, kBerlin, {}, false).planets;
    const tChartList two = ComputeChart(2447892.75, {-74.0, 40.7}, {}, false).planets;
    // The ephemeris is closed before the timed loop, which is given only the two computed lists.
    CloseEphemeris();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeComposite(one, two));
}
BENCHMARK(BM_Composite);

} // namespace
