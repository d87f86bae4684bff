// Feeds arbitrary bytes to the readers of the atlas files a country download
// brings from a server: as a zone rule file (read, evaluated, written back)
// and as the lines of place records:
//   read_atlas_fuzzer -max_total_time=60 corpus/
#include "atlas/PlaceRecord.h"
#include "atlas/ZoneEvaluation.h"
#include "atlas/ZoneRuleFile.h"

#include "core/Codepage.h"

#include <QByteArray>
#include <QDate>

#include <cstddef>
#include <cstdint>

using namespace ortolan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = DecodeTextBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QStringList lines = SplitLines(text);
    try {
        const tZoneRuleFile file = ParseZoneRuleFile(lines);
        for (int year : {1800, 1916, 1945, 1990, 2024, 2100})
            for (int month : {1, 4, 7, 10})
                EvaluateZone(file, LocalMoment(QDate(year, month, 15), 2, 30), year % 2 == 0,
                             [](const QString&, const QString&) { return true; });
        ParseZoneRuleFile(ZoneRuleFileLines(file));
    } catch (const tZoneFileError&) {
        // a file that breaks the format is reported, never read on
    }
    for (const QString& line : lines) {
        const tPlaceRecord record = ParsePlaceRecord(line);
        PlaceListEntry(record, QStringLiteral("US"), {QStringLiteral("Bavaria")}, false);
        SelectedPlaceText(record, QStringLiteral("DE"));
        ZoneCodeOf(record, QStringLiteral("US"));
    }
    return 0;
}
