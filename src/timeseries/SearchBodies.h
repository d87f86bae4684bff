#pragma once

#include "TransitRequest.h"

namespace ortolan {

// The moving body (and a moving target) at one point of the search.
struct tSearchState {
    double u = 0.0;       // search coordinate: progressed day for progressed and directed bodies, else calendar day
    double t = 0.0;       // calendar instant, Julian day UT
    double p = 0.0;       // progressed instant, Julian day UT
    double x = 0.0;       // longitude of the moving body, degrees
    double lat = 0.0;     // its ecliptic latitude
    double speed = 0.0;   // its daily speed
    double decl = 0.0;    // its declination
    double declSpeed = 0.0;  // and its daily change
    double target = 0.0;  // longitude of the target (moving in cycle mode and for progressed targets)
    double targetSpeed = 0.0;
    int dir = 1;          // direction of motion: the speed's sign, relative to the target in cycle mode
    bool valid = true;
    bool extrapolated = false;  // the target was carried on from an earlier exact position
};

// Positions of the bodies a search moves over time, from the ephemeris,
// with the number of ephemeris calls made.
class tSearchBodies {
public:
    explicit tSearchBodies(const tTransitRequest& request);

    // Computes the fixed target (with its midpoint). False when the
    // ephemeris cannot give it.
    bool Prepare();

    tSearchState At(double u);
    // For the scan of cycle mode: the moving body exactly, the slower target
    // carried on with its speed from an exact position less than a day old
    // (`extrapolated` set). The search takes exact states near an aspect.
    tSearchState AtScan(double u);
    // A scanned state made exact: the target computed from the ephemeris,
    // the moving body kept (AtScan computed it exactly). The same state
    // At(scanned.u) gives, for one call instead of two.
    tSearchState Exact(const tSearchState& scanned);
    // Search coordinate of a calendar instant.
    double CoordinateOf(double calendarJd) const;
    // Instant the moving body is computed for (its own time scale).
    double BodyInstant(const tSearchState& s) const;

    // Obliquity used for declinations from ecliptic positions; refreshed
    // by the search every hundred steps.
    void RefreshObliquity(double jdUt);
    // Out-of-bounds limit of a year: 1.00007 x the true obliquity on
    // 1 December of the year before.
    double BoundsLimit(int year);
    // Longitude of any body code at an instant (for the all-houses start).
    std::optional<double> Longitude(double jdUt, int bodyCode);

    bool MovingIsProgressed() const { return movingProgressed_; }
    bool TargetMoves() const { return targetMoves_; }
    bool IsInnerCycle() const { return innerCycle_; }
    double fixedTarget = 0.0;
    long calls = 0;

private:
    void SetDirection(tSearchState& s) const;
    bool Body(double jd, int body, double& lon, double& lat, double& speed, double* decl,
              double* declSpeed = nullptr);
    double Angle(double calendarJd, int which);

    const tTransitRequest& r_;
    bool movingProgressed_ = false;
    bool targetMoves_ = false;
    bool innerCycle_ = false;
    double eps_ = 23.44;
    bool haveAnchor_ = false;
    double anchorT_ = 0, anchorLon_ = 0, anchorSpeed_ = 0;
    bool sidereal_ = false;
};

} // namespace ortolan
