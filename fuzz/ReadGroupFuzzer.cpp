// Feeds arbitrary bytes to the group-file reader (the entries of a group,
// their member paths, adding and removing them) and, as a multi-chart file,
// to the importer's splitter and the file-name cleaner:
//   read_group_fuzzer -max_total_time=60 corpus/ tests/data/groups/
#include "core/Codepage.h"
#include "files/AafCollection.h"
#include "files/GroupFile.h"
#include "files/TextLines.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace ortolan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = DecodeTextBytes(bytes);
    const QStringList entries = GroupEntriesOfText(text);
    tGroup group(QStringLiteral("/data/charts/"));
    group.SetEntries(entries);
    // No entry twice, whatever the file held.
    const QStringList& kept = group.Entries();
    for (qsizetype i = 0; i < kept.size() && i < 200; ++i)
        for (qsizetype j = i + 1; j < kept.size(); ++j)
            if (kept[i].compare(kept[j], Qt::CaseInsensitive) == 0)
                __builtin_trap();
    for (const QString& entry : entries) {
        group.Add(GroupMemberPath(entry, QStringLiteral("/data/charts/")));
        (void)CleanCollectionFileName(entry);
    }
    group.Remove(entries.mid(0, entries.size() / 2));
    for (const tSplitChart& chart : SplitAafCollection(SplitLines(text)))
        if (CleanCollectionFileName(chart.name).contains(QLatin1Char('/')))
            __builtin_trap();  // a member's name never leaves the target folder
    return 0;
}
