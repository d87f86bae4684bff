#pragma once

#include "TransitLists.h"

#include "core/Lang.h"

namespace ortolan {

// What the details panel of a list line shows: the Sabian symbol of its
// degree and, for transits, the days the body stays within 1° of the point
// and the moment it came within 5°, or the turn of a station.
struct tListDetails {
    QString info;
    QString sabian;
};

// Uses the ephemeris on the calling thread: only while no search runs.
tListDetails ListDetailsFor(const tSlotList& list, int row, const QStringList& sabians,
                            const tLangData& lang, const tTextContext& ctx);

} // namespace ortolan
