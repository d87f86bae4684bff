// The graphic ephemeris: a ten-year picture of twelve bodies drawn from its
// events (curves sampled one a pixel column, display list, painting at
// 1280 × 720), and the search of a year's exact events it draws from.
//   build/bin/ephemeris_bench
#include "core/ChartCalculator.h"
#include "core/Ephemeris.h"
#include "drawing/EphemerisDrawing.h"
#include "drawing/Painter.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace ortolan;

constexpr double kFrom = 2460310.5;  // 1 January 2024

tEphemerisQuery Query(double days) {
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    tEphemerisQuery q;
    q.chart.jdUt = 2433353.0625;
    q.chart.place = {13.4, 52.5};
    q.chart.chart = ComputeChart(q.chart.jdUt, q.chart.place, q.chart.settings, false);
    q.chart.dTZ = 1.0;
    q.bodies = DefaultEphemerisBodies();
    q.natal = EphemerisNatalPoints();
    q.fromJd = kFrom;
    q.toJd = kFrom + days;
    return q;
}

// The events of ten years, searched once for all the picture benchmarks.
const tEphemerisEvents& TenYearEvents() {
    static const tEphemerisEvents events = FindEphemerisEvents(Query(3652.5));
    return events;
}

// What a period change on screen costs once the events are known: the
// curves sampled anew, the display list, and painting into a 1280 × 720
// image. The limit for dragging the period at the frame rate is 50 ms.
void BM_DrawTenYearsTwelveBodies(benchmark::State& state) {
    const tEphemerisQuery q = Query(3652.5);
    const tEphemerisEvents& events = TenYearEvents();
    const int dial = int(state.range(0));
    size_t items = 0;
    for (auto _ : state) {
        tEphemerisDrawInput in = EphemerisDrawInputOf(QSizeF(1280, 720), dial, events, q.bodies, kSpeedFlag);
        in.natal = EphemerisNatalLines(q.chart.chart.planets, q.natal);
        const tEphemerisPicture picture = DrawEphemeris(in);
        const QImage image = RenderDisplayList(picture.list);
        items = picture.list.items.size();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["items"] = double(items);
    state.counters["meetings"] = double(MeetingsOfDial(events, dial).size());
    state.counters["limit_ms"] = 50;
}
BENCHMARK(BM_DrawTenYearsTwelveBodies)->Arg(360)->Arg(90)->Arg(45)->Unit(benchmark::kMillisecond);

// A dial change or a repaint: the kept curves, the display list and painting.
void BM_RedrawTenYearsTwelveBodies(benchmark::State& state) {
    const tEphemerisQuery q = Query(3652.5);
    const tEphemerisEvents& events = TenYearEvents();
    const int dial = int(state.range(0));
    tEphemerisDrawInput kept = EphemerisDrawInputOf(QSizeF(1280, 720), dial, events, q.bodies, kSpeedFlag);
    kept.natal = EphemerisNatalLines(q.chart.chart.planets, q.natal);
    for (auto _ : state) {
        const tEphemerisPicture picture = DrawEphemeris(kept);
        const QImage image = RenderDisplayList(picture.list);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["limit_ms"] = 50;
}
BENCHMARK(BM_RedrawTenYearsTwelveBodies)->Arg(360)->Arg(90)->Arg(45)->Unit(benchmark::kMillisecond);

// The display list alone (no pixels), and painting a list already made.
void BM_DisplayListTenYears(benchmark::State& state) {
    const tEphemerisQuery q = Query(3652.5);
    const tEphemerisEvents& events = TenYearEvents();
    tEphemerisDrawInput kept = EphemerisDrawInputOf(QSizeF(1280, 720), 45, events, q.bodies, kSpeedFlag);
    kept.natal = EphemerisNatalLines(q.chart.chart.planets, q.natal);
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawEphemeris(kept).list.items.size());
}
BENCHMARK(BM_DisplayListTenYears)->Unit(benchmark::kMillisecond);

void BM_PaintTenYears(benchmark::State& state) {
    const tEphemerisQuery q = Query(3652.5);
    const tEphemerisEvents& events = TenYearEvents();
    tEphemerisDrawInput kept = EphemerisDrawInputOf(QSizeF(1280, 720), int(state.range(0)), events, q.bodies, kSpeedFlag);
    kept.natal = EphemerisNatalLines(q.chart.chart.planets, q.natal);
    const tEphemerisPicture picture = DrawEphemeris(kept);
    for (auto _ : state) {
        const QImage image = RenderDisplayList(picture.list);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintTenYears)->Arg(360)->Arg(45)->Unit(benchmark::kMillisecond);

// The sampling alone: one position a pixel column for twelve bodies.
void BM_SampleTenYears(benchmark::State& state) {
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    for (auto _ : state)
        benchmark::DoNotOptimize(SampleEphemeris(DefaultEphemerisBodies(), kFrom, kFrom + 3652.5, 1133, kSpeedFlag));
}
BENCHMARK(BM_SampleTenYears)->Unit(benchmark::kMillisecond);

// The exact events of a period: one list search a body and natal point.
void BM_EventsOfPeriod(benchmark::State& state) {
    const tEphemerisQuery q = Query(365.25 * double(state.range(0)));
    size_t meetings = 0;
    for (auto _ : state)
        meetings = FindEphemerisEvents(q).meetings.size();
    state.counters["meetings"] = double(meetings);
}
BENCHMARK(BM_EventsOfPeriod)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
