#pragma once

#include "ZoneEvaluation.h"

#include <QDateTime>

#include <optional>

namespace ortolan {

// A moment as the clocks of a zone show it.
struct tClockReading {
    QDateTime local;   // date and time on the zone's clocks (no zone attached)
    tZoneAnswer zone;  // offset, summer time and name in force then
};

// The clock time of an atlas zone at the moment `moment` (any zone), by
// ZoneAtInstant; nothing when the zone file is missing or unreadable, or the
// zone kept local mean time then.
std::optional<tClockReading> PlaceClockAt(const QString& atlasDirs, const QString& zoneCode, const QDateTime& moment,
                                        bool german);

// The daylight-saving state an input panel takes from a zone answer's text:
// 0, 1, 2, or 3 for "0:30".
int DstStateOf(const QString& dst);

} // namespace ortolan
