/*
 * Keeps the ephemeris's single holder: Take succeeds only while nobody holds it, and Release
 * clears it only for that holder.
 */
#include "EphemerisOwner.h"

#include "timeseries/EphemerisSearch.h"

namespace ortolan {

bool tEphemerisOwner::ForCommand() {
    StopViewSearch();
    return Free();
}

bool tEphemerisOwner::Take(tUse use) {
    if (!Free() || use == tUse::None)
        return false;
    holder_ = use;
    return true;
}

void tEphemerisOwner::Release(tUse use) {
    if (holder_ == use)
        holder_ = tUse::None;
}

void tEphemerisOwner::StopViewSearch() {
    if (holder_ != tUse::ViewSearch)
        return;
    // Only the view's search gives way; the other holders remain until they release it.
    viewSearch_.Stop();
    holder_ = tUse::None;
}

} // namespace ortolan
