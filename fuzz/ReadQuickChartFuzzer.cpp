// Feeds arbitrary bytes to the Quick*Chart reader as a Quick*Chart file, and
// each chart it makes back to the writer:
//   read_qck_fuzzer -dict=fuzz/qck.dict -max_total_time=60 corpus/ tests/data/qck/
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
    // The same bytes as a chart file to export.
    (void)AafToQuickChartLine(lines);
    return 0;
}
