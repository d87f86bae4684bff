#pragma once

#include <QDateTime>

namespace ortolan {

// The computer's zone at a moment, as the "now" commands use it.
struct tClockFacts {
    int TimeDiff = 0;          // offset from UTC, DST included: hours*100 + minutes, signed
    bool DSTisActive = false;  // local time is daylight-saving time
};

tClockFacts ClockFactsAt(const QDateTime& localMoment);

} // namespace ortolan
