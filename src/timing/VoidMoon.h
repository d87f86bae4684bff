#pragma once

#include <atomic>
#include <functional>
#include <vector>

namespace ortolan::timing {

// One void-of-course period of the Moon: from its last exact Ptolemaic
// aspect to one of the bodies before it leaves a sign, to its ingress into
// the next sign.
struct tVoidPeriod {
    double startJd = 0.0;  // UT of the last aspect
    double endJd = 0.0;    // UT of the ingress
    int body = 0;          // body code of the last aspect
    int aspect = 0;        // 0, 60, 90, 120, 180
    int sign = 0;          // sign entered, 0 Aries ... 11 Pisces
};

struct tVoidOptions {
    bool modern = false;  // also Uranus, Neptune and Pluto
    int flags = 0;        // ephemeris flags (sidereal zodiac for the signs)
};

// The periods that overlap [fromJd, toJd], each whole even where it crosses
// an end, in order. Uses the ephemeris of the calling thread; `cancel`, read
// once a sign, ends the search early with what was found.
std::vector<tVoidPeriod> FindVoidPeriods(double fromJd, double toJd, const tVoidOptions& options,
                                         const std::atomic<bool>* cancel = nullptr,
                                         const std::function<void(double jd)>& progress = {});

} // namespace ortolan::timing
