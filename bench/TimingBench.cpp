// Primary directions over 0-90 years (speculum included) and a century of
// void-of-course Moon periods, beside the list search of list_bench.
//   build/bin/timing_bench
#include "timing/PrimaryDirections.h"
#include "timing/VoidMoon.h"

#include "core/Ephemeris.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ortolan;
using namespace ortolan::timing;

// The speculum is computed inside the timed loop, so its cost is part of each directions run, and
// converse directions are included. The counter reports the size of the last result.
void RunDirections(benchmark::State& state, tDirectionMethod method, tDirectionKind kind, tTimeKey key) {
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    const double jd = JulianDay(1950, 3, 12, 13.5, true);
    tDirectionOptions o;
    o.method = method;
    o.kind = kind;
    o.key = key;
    o.converse = true;
    size_t count = 0;
    for (auto _ : state) {
        // The speculum is rebuilt each iteration, although jd and the place stay the same
        // throughout.
        const tSpeculum s = ComputeSpeculum(jd, 52.5, 13.4);
        const tArcToAge arcToAge(key, jd, o.toAge);
        const std::vector<tDirection> d = ComputeDirections(s, o, arcToAge);
        count = d.size();
        benchmark::DoNotOptimize(d.data());
    }
    state.counters["directions"] = double(count);
    CloseEphemeris();
}

void BM_DirectionsPlacidusZodiacalNaibod(benchmark::State& s) {
    RunDirections(s, tDirectionMethod::Placidus, tDirectionKind::Zodiacal, tTimeKey::Naibod);
}
void BM_DirectionsRegiomontanusMundaneSolarArc(benchmark::State& s) {
    RunDirections(s, tDirectionMethod::Regiomontanus, tDirectionKind::Mundane, tTimeKey::SolarArc);
}

// One pass over 100 * 365.25 = 36,525 days from the start day; the counter holds the number of
// void periods found.
void BM_VoidMoonCentury(benchmark::State& state) {
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    const double from = JulianDay(2000, 1, 1, 0.0, true);
    size_t count = 0;
    for (auto _ : state) {
        const std::vector<tVoidPeriod> v = FindVoidPeriods(from, from + 100 * 365.25, {});
        count = v.size();
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["periods"] = double(count);
    CloseEphemeris();
}

} // namespace

BENCHMARK(BM_DirectionsPlacidusZodiacalNaibod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectionsRegiomontanusMundaneSolarArc)->Unit(benchmark::kMillisecond);
// The century scan is fixed at a single iteration.
BENCHMARK(BM_VoidMoonCentury)->Unit(benchmark::kMillisecond)->Iterations(1);
