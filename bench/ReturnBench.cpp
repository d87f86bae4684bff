// Returns over ten years: the scan and the exact passes (ephemeris calls
// dominate).
#include "timeseries/ReturnSearch.h"

#include "core/Ephemeris.h"

#include <benchmark/benchmark.h>

namespace {

// Times the search for count returns of body after the fixed start day. The request is built once,
// outside the timed loop, so only the search is measured.
void Returns(benchmark::State& state, int body, int count) {
    ortolan::SetEphemerisPath("/usr/share/libswe/ephe");
    ortolan::tReturnRequest rq;
    rq.body = body;
    rq.natalJd = ortolan::JulianDay(1950, 3, 12, 13.5, true);
    const double after = ortolan::JulianDay(2024, 1, 1, 0.0, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(ortolan::FindReturnsAfter(rq, after, count));
}

void SolarTenYears(benchmark::State& s) { Returns(s, ortolan::code::Sun, 10); }
// 134 lunar returns of about 27.3 days each span roughly ten years.
void LunarTenYears(benchmark::State& s) { Returns(s, ortolan::code::Moon, 134); }
void MarsTenYears(benchmark::State& s) { Returns(s, ortolan::code::Mars, 6); }
void OneLunarReturn(benchmark::State& s) { Returns(s, ortolan::code::Moon, 1); }

} // namespace

BENCHMARK(SolarTenYears)->Unit(benchmark::kMillisecond);
BENCHMARK(LunarTenYears)->Unit(benchmark::kMillisecond);
BENCHMARK(MarsTenYears)->Unit(benchmark::kMillisecond);
BENCHMARK(OneLunarReturn)->Unit(benchmark::kMillisecond);
