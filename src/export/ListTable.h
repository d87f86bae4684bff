#pragma once

#include "ExportTexts.h"
#include "Table.h"

namespace ortolan {

// The list as a table: local date and time (ISO), the offset of the shown
// clock, UTC date and time, body, aspect, target, position, longitude,
// direction, event and summary; one row per line. `rows` picks the lines
// (all when empty).
tTable ListTable(const tSlotList& list, const tExportTexts& texts, const std::vector<int>& rows = {});

// The object "ortolan-cli list --json" prints: heading, description and one
// hit per line with its shown date and time.
QByteArray ListJson(const tSlotList& list);

// "2024-03-01", "13:05:09" of seconds since 1970 (proleptic Gregorian).
QString IsoDate(qint64 seconds);
QString IsoTime(qint64 seconds);
// "+01:00", "-03:30", "+00:53:36" for an offset in seconds.
QString OffsetText(qint64 seconds);

} // namespace ortolan
