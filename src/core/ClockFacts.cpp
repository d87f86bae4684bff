/*
 * Packs a moment's UTC offset as signed hours×100+minutes, so −12600 s gives −330, and reports its
 * daylight-saving state.
 */
#include "ClockFacts.h"

#include <cstdlib>

namespace ortolan {

tClockFacts ClockFactsAt(const QDateTime& localMoment) {
    const int seconds = localMoment.offsetFromUtc();
    const int minutes = std::abs(seconds) / 60;
    const int sign = seconds < 0 ? -1 : 1;
    return {sign * ((minutes / 60) * 100 + minutes % 60), localMoment.isDaylightTime()};
}

} // namespace ortolan
