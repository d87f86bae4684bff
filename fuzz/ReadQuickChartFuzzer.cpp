// Feeds arbitrary bytes to the Quick*Chart reader as a Quick*Chart file, and
// each chart it makes back to the writer; then to the collections' reader of
// stored positions and the analysis counts:
//   read_qck_fuzzer -dict=fuzz/qck.dict -max_total_time=60 corpus/ tests/data/qck/
#include "collections/Analysis.h"
#include "collections/QuickPositions.h"
#include "core/Codepage.h"
#include "files/QuickChart.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace ortolan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = SplitLines(DecodeTextBytes(bytes));
    for (const QString& line : lines) {
        const auto chart = QuickChartLineToAaf(line);
        if (!chart)
            continue;
        // A converted chart always has a chart line, so it always exports.
        if (chart->lines.size() != 5 || !AafToQuickChartLine(chart->lines))
            __builtin_trap();
    }
    // The same bytes as a chart file to export, and as one the collection
    // searches read its stored positions from.
    (void)AafToQuickChartLine(lines);
    const QString joined = JoinCommaText(lines);
    tQuickChart chart;
    chart.status = tQuickChart::tStatus::Ok;
    chart.bodies = QuickRecord(joined, u"LPOS");
    chart.houses = QuickRecord(joined, u"HPOS");
    tBodyWeights weights;
    weights.fill(1);
    static tAnalysisResult result;
    result.AddChart(chart, weights);
    return 0;
}
