#pragma once

#include "Declinations.h"

#include <QString>

#include <atomic>
#include <optional>
#include <vector>

namespace ortolan {

// Exact moments of a moving body over a fixed star, and of its declination
// parallel or contra-parallel to a fixed declination. The scan steps a
// quarter day for the Moon and a day for the other bodies, far below the
// shortest time between two such moments of any body, and each sign change
// is halved down to a millionth of a day.

struct tPointHit {
    double jdUt = 0.0;
    double value = 0.0;     // moving body's longitude (star) or declination (parallel), degrees
    double target = 0.0;    // the star's longitude, or the natal declination (negated for contra)
    tParallelKind kind = tParallelKind::Parallel;  // for declination hits
    bool retrograde = false;
};

struct tPointSearchResult {
    std::vector<tPointHit> hits;
    bool cancelled = false;
    QString error;          // the ephemeris failed: the reason; hits up to then kept
};

// Julian days UT [fromJd, toJd]; flags are the chart's ephemeris flags; the
// star is taken at each instant (precession moves it about 50" a year).
tPointSearchResult FindStarConjunctions(int movingCode, const QString& star, double fromJd, double toJd, int flags,
                                        const std::atomic<bool>* cancel = nullptr);
tPointSearchResult FindParallels(int movingCode, double natalDecl, double fromJd, double toJd, int flags,
                                 const std::atomic<bool>* cancel = nullptr);

} // namespace ortolan
