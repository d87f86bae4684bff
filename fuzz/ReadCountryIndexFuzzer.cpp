// Feeds arbitrary bytes to the readers of the country index a country
// download fetches ("countries.idx"): its lines, the joined look-up text, the
// display names and the sorted lists:
//   read_country_index_fuzzer -max_total_time=60 corpus/
#include "atlas/AtlasArchive.h"
#include "atlas/AtlasCountries.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace ortolan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = CountryIndexLines(bytes);
    for (bool german : {false, true}) {
        const tCountryLists lists = CountryIndexLists(lines, german);
        if (lists.shortNames.size() != lists.longNames.size())
            __builtin_trap();
        const QString joined = JoinCountryIndexLines(lines);
        for (const QString& code : lists.shortNames) {
            (void)CountryDisplayName(joined, code, german);
            (void)CountryIndexOf(lists, code);
            // A code from the index names only its own files.
            if (IsCountryFileName(code, QStringLiteral("countries.idx")))
                __builtin_trap();
        }
    }
    return 0;
}
