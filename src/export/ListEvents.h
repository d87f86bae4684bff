#pragma once

#include "timeseries/TransitLists.h"

#include <QtGlobal>

#include <vector>

namespace ortolan {

// The moment a list line shows, to the second: the UT instant and the offset
// of the clock the list shows it in. Every export reads a line's time here.
struct tLineTime {
    qint64 utSeconds = 0;      // seconds since 1970-01-01 00:00 UT
    qint64 offsetSeconds = 0;  // shown clock minus UT
    qint64 LocalSeconds() const { return utSeconds + offsetSeconds; }
};
tLineTime LineTimeOf(const tSlotList& list, size_t row);

// Seconds since 1970-01-01 00:00 UT of a Julian day UT, rounded to the second.
qint64 UtSecondsOf(double jdUt);

// What a line stands for, as the calendar, the tables and the JSON name it.
enum class tLineKind { Aspect, Near, End, Station, Ingress, Bounds, Lunation, Eclipse };
inline constexpr int kLineKindCount = 8;

struct tLineEvent {
    tLineKind kind = tLineKind::Aspect;
    int moving = 0;      // moving-body code
    int aspect = 0;      // aspect code, 0 for none
    int target = 0;      // code met (a cusp 101-112 in the all-cusps mode)
    int midpoint = -1;   // partner of a midpoint target, -1 for none
    int direction = 0;   // +1 direct, -1 retrograde, 0 not known; a station: the new direction
    double position = 0; // longitude of the moving body, degrees
    double targetPosition = 0;  // longitude of the target then, degrees; NaN where not known
    double angle = 0;    // exact angle target minus moving body of an aspect, degrees
    int eclipse = -1;    // eclipse class of a lunation, -1 for none
    int phase = -1;      // lunations: 0 New Moon, 1 First Quarter, 2 Full Moon, 3 Last Quarter
    bool outOfBounds = false;  // bounds lines: the body leaves the bounds
};

// The events of all lines of a list, in its order, from the search's
// records (never from the lines' text).
std::vector<tLineEvent> LineEventsOf(const tSlotList& list);

} // namespace ortolan
