#pragma once

#include "core/Bodies.h"
#include "core/Ephemeris.h"

#include <optional>
#include <vector>

namespace ortolan {

// A return: a moving body back at its natal longitude (or at the natal
// longitude plus 90, 180 or 270 degrees for quarter and half returns).
struct tReturnRequest {
    int body = code::Sun;       // ephemeris body code: Sun to Pluto, Chiron
    double natalJd = 0.0;       // natal instant, Julian day UT
    double offset = 0.0;        // degrees added to the natal longitude: 0, 90, 180, 270
    int iFlag = kSpeedFlag;     // ephemeris flags; with kSiderealFlag the return is sidereal
};

struct tReturn {
    double jdUt = 0.0;    // exact instant, Julian day UT
    double lon = 0.0;     // the body's longitude then (degrees, within 1e-6 of the target)
    int direction = 1;    // +1 direct, -1 retrograde pass
    // Passes of one return around a station: a direct pass, a retrograde
    // one and a direct one again (more when retrograde loops overlap).
    int pass = 1, passes = 1;
};

// The bodies returns are computed for.
bool IsReturnBody(int bodyCode);

// The natal longitude of the request's body (degrees), nullopt when the
// ephemeris cannot give it.
std::optional<double> NatalReturnLongitude(const tReturnRequest& request);

// The longitude a return reaches: natal longitude + offset, in [0, 360).
std::optional<double> ReturnTargetLongitude(const tReturnRequest& request);

// The first `count` returns strictly after `afterJd`, in time order, every
// pass its own entry. Fewer (or none) where the ephemeris ends.
std::vector<tReturn> FindReturnsAfter(const tReturnRequest& request, double afterJd, int count);

// The last return strictly before `beforeJd`, nullopt when there is none
// within the ephemeris.
std::optional<tReturn> FindReturnBefore(const tReturnRequest& request, double beforeJd);

} // namespace ortolan
