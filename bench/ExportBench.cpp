// Exports of the largest lists: a century of lunations (about 13,000 lines)
// and of Moon transits to the Sun (about 13,000 lines) as a calendar with
// the details of every line (also with every hourly step of the details'
// searches, as before they skipped steps), as CSV, JSON and clipboard text.
//   build/bin/export_bench
#include "export/ListCalendar.h"
#include "export/ListTable.h"

#include "timeseries/ListDetails.h"
#include "timeseries/ListStart.h"
#include "timeseries/TransitSearch.h"

#include "core/ChartCalculator.h"
#include "core/Ephemeris.h"
#include "core/SelectionLists.h"
#include "core/SelectionRules.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace ortolan;

// A linear search through the list positions, with Mean Lilith, for the body code; when nothing
// matches it returns 0, which is also the first position.
int PositionOf(int (*listCode)(int, tLilith), int size, int bodyCode) {
    for (int pos = 0; pos < size; ++pos)
        if (listCode(pos, tLilith::Mean) == bodyCode)
            return pos;
    return 0;
}

// One list for each value of cycle, held in a static map: the first call for a flag runs the whole
// search, and later calls return the stored list. The reference stays valid because inserting into
// a std::map does not move existing entries.
const tSlotList& List(bool cycle) {
    static std::map<bool, tSlotList> lists;
    auto it = lists.find(cycle);
    if (it != lists.end())
        return it->second;
    SetEphemerisPath(QByteArrayLiteral("/usr/share/libswe/ephe"));
    tListChart chart;
    chart.jdUt = JulianDay(1950, 3, 12, 13.5, true);
    chart.place = {13.4, 52.5};
    chart.chart = ComputeChart(chart.jdUt, chart.place, chart.settings, false);
    chart.dTZ = 1;
    tSelections sel;
    // The Sun as the birth point and the Moon as the transit body; cycle set to true gives the
    // lunations, and false gives the Moon's transits to the Sun.
    sel.birthPos = PositionOf(&BirthListCode, kBirthListSize, code::Sun);
    sel.transitPos = PositionOf(&TransitListCode, kTransitListSize, code::Moon);
    tSelectionOptions so;
    so.cycleMode = cycle;
    const tSelectionCheck check = CheckSelections(sel, so, 1950);
    // From 1 January 1950, the years 1950 to 2049, a century of hits.
    const tListRange range{JulianDay(1950, 1, 1, 0.0, true), 1950, 2049, 1950};
    tListOptions options;
    options.cycleMode = cycle;
    tSlotList list;
    list.heading = QStringLiteral("Lunations");
    list.request = TransitRequestFor(chart, check, range, options);
    tListTexts texts;
    // The search is given plain numbers as body names.
    texts.bodyName = [](int c) { return QString::number(c); };
    list.result = tTransitSearch(list.request, texts).Run();
    list.valid = true;
    return lists[cycle] = list;
}

tExportTexts Texts() {
    tExportTexts t;
    t.bodyName = [](int c) { return QStringLiteral("Body %1").arg(c); };
    t.signs = QStringLiteral("Ar,Ta,Ge,Cn,Le,Vi,Li,Sc,Sg,Cp,Aq,Pi").split(',');
    t.phases = QStringLiteral("New Moon,First Quarter,Full Moon,Last Quarter").split(',');
    t.kinds = QStringLiteral("Aspect,Near,End,Station,Ingress,Bounds,Lunation,Eclipse").split(',');
    return t;
}

// everyStep: the details' searches take every hourly step (the reference
// of the steps the motion bounds let them skip).
void Calendar(benchmark::State& state, bool cycle, bool everyStep = false) {
    // A copy, so that setting fixedStep does not change the cached list the other benchmarks
    // share.
    tSlotList list = List(cycle);
    list.request.fixedStep = everyStep;
    const tExportTexts texts = Texts();
    tLangData lang;
    tTextContext ctx;
    ctx.fs = CanonicalFormatSettings();
    tCalendarOptions options;
    // The stamp is taken once, before timing, so every iteration writes the same stamp.
    options.stamp = QDateTime::currentDateTimeUtc();
    // ListCalendar calls this for each row, so the detail searches fall inside the timed loop; it
    // captures list, lang and ctx by reference, and they outlive the loop.
    options.details = [&](int row) { return ListDetailsFor(list, row, {}, lang, ctx).info; };
    QByteArray bytes;
    for (auto _ : state) {
        bytes = ListCalendar(list, texts, options);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["lines"] = double(list.result.hits.size());
    // The size of the last iteration's output.
    state.counters["bytes"] = double(bytes.size());
}

void BM_LunationsCalendar(benchmark::State& s) { Calendar(s, true); }
void BM_MoonTransitsCalendar(benchmark::State& s) { Calendar(s, false); }
void BM_LunationsCalendarEveryStep(benchmark::State& s) { Calendar(s, true, true); }
void BM_MoonTransitsCalendarEveryStep(benchmark::State& s) { Calendar(s, false, true); }

void BM_MoonTransitsCsv(benchmark::State& state) {
    const tSlotList& list = List(false);
    const tExportTexts texts = Texts();
    for (auto _ : state)
        benchmark::DoNotOptimize(CsvBytes(ListTable(list, texts)));
    state.counters["lines"] = double(list.result.hits.size());
}

void BM_MoonTransitsJson(benchmark::State& state) {
    const tSlotList& list = List(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(ListJson(list));
}

void BM_MoonTransitsClipboardText(benchmark::State& state) {
    const tSlotList& list = List(false);
    const tExportTexts texts = Texts();
    for (auto _ : state)
        benchmark::DoNotOptimize(TabText(ListTable(list, texts)));
}

BENCHMARK(BM_LunationsCalendar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoonTransitsCalendar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LunationsCalendarEveryStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoonTransitsCalendarEveryStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoonTransitsCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoonTransitsJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoonTransitsClipboardText)->Unit(benchmark::kMillisecond);

} // namespace
