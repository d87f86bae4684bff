// One full natal chart next to the bare ephemeris calls it makes.
//   build/bench/chart_bench
#include "core/Bodies.h"
#include "core/ChartCalculator.h"
#include "core/Ephemeris.h"

#include <swephexp.h>

#include <benchmark/benchmark.h>

namespace {

using namespace ortolan;

// Each iteration moves to another instant, so the library's cache of the
// last instant never answers.
constexpr double kStartJd = 2433000.5;
constexpr double kStepDays = 0.731;

void SetUpEphemeris() { SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe")); }

void BM_NatalChart(benchmark::State& state) {
    SetUpEphemeris();
    double jd = kStartJd;
    for (auto _ : state) {
        tComputedChart chart = ComputeChart(jd, {13.4, 52.5}, {}, false);
        benchmark::DoNotOptimize(chart);
        jd += kStepDays;
    }
    CloseEphemeris();
}
BENCHMARK(BM_NatalChart);

// The ephemeris calls of one chart and nothing else: obliquity, sidereal
// time, houses, two calls per body, the Sun's house position.
void BM_BareEphemerisCalls(benchmark::State& state) {
    SetUpEphemeris();
    double jd = kStartJd;
    double xx[6], cusps[13], ascmc[10];
    char serr[AS_MAXCH];
    for (auto _ : state) {
        swe_calc_ut(jd, SE_ECL_NUT, 0, xx, serr);
        const double eps = xx[0];
        const double armc = (swe_sidtime(jd) + 13.4 / 15.0) * 15.0;
        swe_houses_ex(jd, SEFLG_SPEED, 52.5, 13.4, 'P', cusps, ascmc);
        for (int pos = 0; pos < 19; ++pos) {
            const int body = BodyCodeAt(pos, tLilith::Mean);
            swe_calc_ut(jd, body, SEFLG_SPEED, xx, serr);
            swe_calc_ut(jd, body, SEFLG_SPEED | SEFLG_EQUATORIAL, xx, serr);
        }
        double xpin[2] = {280.0, 0.0};
        benchmark::DoNotOptimize(swe_house_pos(armc, 52.5, eps, 'P', xpin, serr));
        jd += kStepDays;
    }
    CloseEphemeris();
}
BENCHMARK(BM_BareEphemerisCalls);

} // namespace
