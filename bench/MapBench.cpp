// Cost of one astro-cartography line: what the map window waits for when a
// line is drawn.
#include "core/ChartCalculator.h"
#include "core/Ephemeris.h"
#include "map/AcgRequest.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ortolan;

void LineOfAxis(benchmark::State& state) {
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    const tComputedChart chart = ComputeChart(2451545.0, {13.4, 52.5}, {}, false);
    const tAcgChart facts{&chart.planets, chart.siderealTime, chart.obliquity, 'P', false};
    const tAcgRequest request{3, 0, int(state.range(0)), true};
    for (auto _ : state)
        benchmark::DoNotOptimize(AcgLineOf(facts, request));
    CloseEphemeris();
}
// Ascendant with the body's latitude, cusp 7 on the ecliptic, Midheaven.
BENCHMARK(LineOfAxis)->Arg(12)->Arg(6)->Arg(15)->Unit(benchmark::kMillisecond);

} // namespace
