#include "AcgLines.h"

#include "core/Ephemeris.h"

#include <algorithm>
#include <cmath>

namespace ortolan {

namespace {

// Longitudes are counted in hundredths of a degree so that the half-degree
// scan and the hundredth steps never gather rounding errors.
constexpr int kScanStart = -18000;
constexpr int kScanEnd = 17900;
constexpr int kScanStep = 50;
// A westward refinement never needs more than one full turn.
constexpr int kMaxRefineSteps = 36000;

double PositionAtHundredths(const tAcgGeometry& g, int hundredths, double lat) {
    return AcgHousePositionAt(g, hundredths / 100.0, lat);
}

int HouseOf(double position) {
    // The ephemeris answers 0 on failure; that is no house at all.
    return position >= 1.0 ? std::min(12, int(position)) : 0;
}

// A genuine crossing moves the house position by a small amount across the
// cusp. Near some angles the ephemeris' house position jumps a whole
// fraction of a house without passing the cusp; such a jump is no crossing.
constexpr double kMaxCrossingJump = 0.1;

bool IsCuspCrossing(double west, double east, int cuspNumber) {
    const double past = std::fmod(west - cuspNumber + 12.0, 12.0);
    const double before = std::fmod(cuspNumber - east + 12.0, 12.0);
    return past < kMaxCrossingJump && before > 0.0 && before < kMaxCrossingJump;
}

} // namespace

double AcgHousePositionAt(const tAcgGeometry& g, double lon, double lat) {
    const double armc = (g.siderealTime + lon / 15.0) * 15.0;
    return HousePosition(armc, lat, g.obliquity, g.houseLetter, g.longitude, g.latitude);
}

int AcgHouseAt(const tAcgGeometry& g, double lon, double lat) {
    return HouseOf(AcgHousePositionAt(g, lon, lat));
}

bool AcgCrossing(const tAcgGeometry& g, double lat, double& lon) {
    const int inside = g.cusp == 0 ? 12 : g.cusp;  // the house just past the cusp
    const int before = g.cusp + 1;                 // the house the point comes from
    for (int l = kScanStart; l <= kScanEnd; l += kScanStep) {
        if (HouseOf(PositionAtHundredths(g, l, lat)) != inside)
            continue;
        // Walk west while the point stays in the house; the first hundredth
        // outside it must be the house before the cusp.
        int back = l;
        double east = PositionAtHundredths(g, back, lat);
        double west = PositionAtHundredths(g, back - 1, lat);
        for (int step = 1; step < kMaxRefineSteps && HouseOf(west) == inside; ++step) {
            --back;
            east = west;
            west = PositionAtHundredths(g, back - 1, lat);
        }
        if (HouseOf(west) == before && IsCuspCrossing(west, east, before)) {
            lon = (back - 1) / 100.0;
            return true;
        }
        // No crossing here: look for the next time the point enters the house.
        while (l + kScanStep <= kScanEnd && HouseOf(PositionAtHundredths(g, l + kScanStep, lat)) == inside)
            l += kScanStep;
    }
    return false;
}

tAcgLine ComputeAcgLine(const tAcgGeometry& g, bool chartOne) {
    tAcgLine line;
    if (g.cusp == 3 || g.cusp == 9) {
        double lon = 0.0;
        if (!AcgCrossing(g, 0.0, lon))
            return line;
        for (double lat : kAcgLatitudes)
            line.points.push_back({lon, lat});
        line.centre = lon;
        return line;
    }
    for (int row = 0; row < int(kAcgLatitudes.size()); ++row) {
        double lon = 0.0;
        if (!AcgCrossing(g, kAcgLatitudes[row], lon))
            continue;
        line.points.push_back({lon, kAcgLatitudes[row]});
        if (chartOne && row == kAcgCentreRow)
            line.centre = lon;
    }
    return line;
}

} // namespace ortolan
