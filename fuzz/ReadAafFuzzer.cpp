// Feeds arbitrary bytes to the chart-file reader as a chart file:
//   read_aaf_fuzzer -dict=fuzz/aaf.dict -max_total_time=60 corpus/ tests/data/aaf/
#include "core/Clock.h"
#include "core/Codepage.h"
#include "core/FormatSettings.h"
#include "core/Lang.h"
#include "files/AafReader.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <cstddef>
#include <cstdint>

namespace {

using namespace ortolan;


// Shared by every input and built once. It holds a fixed clock, so any reading that depends on the
// current time gives the same result for the same bytes. It also holds German format settings with
// a two-digit-year date pattern and a language table with the texts set below.
struct tFuzzSetup {
    tFixedClock clock{QDateTime(QDate(2025, 6, 15), QTime(10, 20, 30), QTimeZone::utc())};
    tTextContext ctx;
    tLangData lang;

    tFuzzSetup() {
        ctx.fs = AdjustedFormatSettings(QLocale(QLocale::German, QLocale::Germany),
                                        QStringLiteral("dd.MM.yy"));
        ctx.clock = &clock;
        lang.SetLines({QStringLiteral("Err04=Invalid coordinates."),
                       QStringLiteral("Err04a=Set to 0."), QStringLiteral("Category=Category"),
                       QStringLiteral("Source=Source")});
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const tFuzzSetup setup;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList lines = SplitLines(DecodeTextBytes(bytes));
    tChartInput input;
    // Takes the chart kind from the input size, so kinds 0 to 4 are all exercised.
    input.kind = int(size % 5);
    tChartCollections collections;
    const tAafReadResult result = ReadAAF(lines, input, collections, setup.ctx, setup.lang);
    // Any result code outside 0 to 2 stops the run as a crash.
    if (result.code < 0 || result.code > 2)
        __builtin_trap();
    // Events read back as charts, as the load-event command does.
    for (const tStoredEvent& event : collections.events) {
        // Each stored event's lines are copied and read with their own input and collections, so
        // nothing from the outer chart is reused.
        QStringList eventLines = event.lines;
        tChartInput eventInput;
        tChartCollections eventCollections;
        ReadAAF(eventLines, eventInput, eventCollections, setup.ctx, setup.lang);
    }
    return 0;
}
