// The list search over its largest ranges, with the ephemeris calls it made
// per line listed and per scan step.
//   build/bin/list_bench
#include "timeseries/ListStart.h"
#include "timeseries/TransitSearch.h"

#include "core/ChartCalculator.h"
#include "core/Ephemeris.h"
#include "core/SelectionLists.h"
#include "core/SelectionRules.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ortolan;

// Scans the list for the first position whose code, with mean Lilith, equals bodyCode; a code that
// is never found falls back to position 0.
int PositionOf(int (*listCode)(int, tLilith), int size, int bodyCode) {
    for (int pos = 0; pos < size; ++pos)
        if (listCode(pos, tLilith::Mean) == bodyCode)
            return pos;
    return 0;
}

// Builds one birth chart and one transit request, then times only the search. Each iteration
// constructs a new tTransitSearch, so no state from one run reaches the next.
void RunList(benchmark::State& state, int moving, int natal, int years, bool cycle) {
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    tListChart chart;
    chart.jdUt = JulianDay(1950, 3, 12, 13.5, true);
    chart.place = {13.4, 52.5};
    chart.chart = ComputeChart(chart.jdUt, chart.place, chart.settings, false);
    chart.dTZ = 1;
    tSelections sel;
    sel.birthPos = PositionOf(&BirthListCode, kBirthListSize, natal);
    sel.transitPos = PositionOf(&TransitListCode, kTransitListSize, moving);
    tSelectionOptions so;
    so.cycleMode = cycle;
    const tSelectionCheck check = CheckSelections(sel, so, 1950);
    // The range covers the years from 1950 through 1950 + years - 1, so 100 years end with 2049
    // and 3 years with 1952.
    const tListRange range{JulianDay(1950, 1, 1, 0.0, true), 1950, 1950 + years - 1, 1950};
    tListOptions options;
    options.cycleMode = cycle;
    const tTransitRequest request = TransitRequestFor(chart, check, range, options);
    tListTexts texts;
    texts.bodyName = [](int c) { return QString::number(c); };
    tTransitResult last;
    for (auto _ : state) {
        tTransitSearch search(request, texts);
        last = search.Run();
        benchmark::DoNotOptimize(last);
    }
    // The counters come from the last iteration's result. calls_per_floor divides ephemeris calls
    // by scan steps, and calls_per_event divides them by lines, giving 0 when no line was found.
    state.counters["lines"] = double(last.hits.size());
    state.counters["ephe_calls"] = double(last.ephemerisCalls);
    state.counters["floor"] = double(last.scanSteps);
    state.counters["calls_per_floor"] = double(last.ephemerisCalls) / double(last.scanSteps);
    state.counters["calls_per_event"] =
        last.hits.empty() ? 0.0 : double(last.ephemerisCalls) / double(last.hits.size());
    CloseEphemeris();
}

void BM_SaturnToSun100Years(benchmark::State& s) { RunList(s, code::Saturn, code::Sun, 100, false); }
void BM_PlutoToSun100Years(benchmark::State& s) { RunList(s, code::Pluto, code::Sun, 100, false); }
void BM_MoonToSun3Years(benchmark::State& s) { RunList(s, code::Moon, code::Sun, 3, false); }
void BM_SaturnToAllBodies100Years(benchmark::State& s) { RunList(s, code::Saturn, code::AllPlanets, 100, false); }
void BM_ProgressedMoonToSun100Years(benchmark::State& s) { RunList(s, 201, code::Sun, 100, false); }
// The same bodies as the three-year Moon case, but in cycle mode over 100 years.
void BM_Lunations100Years(benchmark::State& s) { RunList(s, code::Moon, code::Sun, 100, true); }

BENCHMARK(BM_SaturnToSun100Years)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlutoToSun100Years)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoonToSun3Years)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaturnToAllBodies100Years)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressedMoonToSun100Years)->Unit(benchmark::kMillisecond);
// Fixed at a single iteration, while the other cases let the library choose the count.
BENCHMARK(BM_Lunations100Years)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
