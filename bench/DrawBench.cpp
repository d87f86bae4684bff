// One complete drawing pass of a slot (wheel, harmonic scales, dignity view,
// text panel) next to the calculation of the same chart, and the painting of
// the wheel's display list into a picture.
//   build/bin/draw_bench
#include "core/ChartCalculator.h"
#include "core/Ephemeris.h"
#include "core/Lang.h"
#include "drawing/ChartDrawing.h"
#include "drawing/Painter.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace ortolan;

tComputedChart Chart() {
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    return ComputeChart(2433353.0625, {13.4, 52.5}, {}, false);
}

void BM_CalculateChart(benchmark::State& state) {
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    double jd = 2433353.0625;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeChart(jd, {13.4, 52.5}, {}, false));
        jd += 0.731;
    }
}
BENCHMARK(BM_CalculateChart);

// One slot's chart with the options and texts of a fresh installation.
struct tSlotSetup {
    tComputedChart chart = Chart();
    tLangData lang;
    tDrawTexts texts;
    tDrawOptions options;
    tSlotDrawInput in;
    tSlotSetup() {
        texts.lang = &lang;
        in.chart = &chart.planets;
        in.night = chart.night;
    }
    tChartPicture Draw() const { return tChartDrawing(in, options, texts, false).Draw(); }
};

void BM_DrawSlot(benchmark::State& state) {
    const tSlotSetup slot;
    for (auto _ : state)
        benchmark::DoNotOptimize(slot.Draw());
}
BENCHMARK(BM_DrawSlot)->Unit(benchmark::kMillisecond);

void BM_PaintWheel(benchmark::State& state) {
    const tSlotSetup slot;
    const tChartPicture picture = slot.Draw();
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderDisplayList(picture.wheel));
}
BENCHMARK(BM_PaintWheel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
