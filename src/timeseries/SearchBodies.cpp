/*
 * Computes the positions a transit search needs from the ephemeris and counts every ephemeris call
 * in `calls`. The constructor classifies the request, and Prepare must run first because At copies
 * `fixedTarget` into each state. At builds a full state at search coordinate u, which is a
 * progressed day when the moving body is progressed or directed and a calendar day otherwise. When
 * the target moves, At and Exact record an anchor (instant, longitude, calendar-day speed). AtScan
 * then carries the target on linearly from that anchor, saving an ephemeris call per scan step
 * until Exact recomputes it.
 */
#include "SearchBodies.h"

#include "core/AngleMath.h"
#include "core/Bodies.h"
#include "core/DerivedCharts.h"
#include "core/Ephemeris.h"

#include <swephexp.h>

#include <cmath>

namespace ortolan {

namespace {

// Degrees-to-radians factor for the trigonometry of the declination formula.
constexpr double kDeg = M_PI / 180.0;

// Codes 220 and 221 are progressed angles; `c - 220` turns them into the 0 or 1 passed to
// ProgressedAngle as `which`.
bool IsProgressedAngle(int c) { return c == 220 || c == 221; }

// Wraps into [0, 360): -30 gives fmod -30 and then 330; 725 gives 5.
double Normalized(double x) {
    x = std::fmod(x, 360.0);
    return x < 0 ? x + 360.0 : x;
}

} // namespace

tSearchBodies::tSearchBodies(const tTransitRequest& r) : r_(r) {
    // Decides how At reads u: as the progressed day p, with t derived by CalendarDay, or as the
    // calendar day t.
    movingProgressed_ = IsProgressedCode(r.iTransit) || IsDirectedCode(r.iTransit);
    // A moving target (cycle mode or a progressed target) is what enables the anchor and AtScan's
    // extrapolation.
    targetMoves_ = r.isMundane || IsProgressedCode(r.iBirthplanet);
    innerCycle_ = IsInnerPlanetCycle(r.isMundane, r.iBirthplanet, r.iTransit);
    sidereal_ = (r.iFlag & SEFLG_SIDEREAL) != 0;
    // Until RefreshObliquity runs, declinations use the request's true obliquity.
    eps_ = r.epsTrue;
}

// Fills lon, lat and speed from xx[0], xx[1] and xx[3], and returns false when swe_calc_ut fails;
// a null `decl` skips the declination work entirely.
bool tSearchBodies::Body(double jd, int body, double& lon, double& lat, double& speed,
                         double* decl, double* declSpeed) {
    double xx[6] = {};
    char serr[AS_MAXCH] = {};
    ++calls;
    if (swe_calc_ut(jd, body, r_.iFlag, xx, serr) < 0)
        return false;
    lon = xx[0];
    lat = xx[1];
    speed = xx[3];
    if (!decl)
        return true;
    if (sidereal_) {
        // Sidereal longitudes cannot be turned into declinations directly.
        ++calls;
        double eq[6] = {};
        // The equatorial flag puts the declination in eq[1] and its daily change in eq[4]; this
        // path costs two counted calls.
        if (swe_calc_ut(jd, body, r_.iFlag | SEFLG_EQUATORIAL, eq, serr) < 0)
            return false;
        *decl = eq[1];
        if (declSpeed)
            *declSpeed = eq[4];
    } else {
        // One call per step: the declination follows from the true ecliptic
        // position and the obliquity of the date.
        const double s = std::sin(lat * kDeg) * std::cos(eps_ * kDeg) +
                         std::cos(lat * kDeg) * std::sin(eps_ * kDeg) * std::sin(lon * kDeg);
        *decl = std::asin(std::clamp(s, -1.0, 1.0)) / kDeg;
        // sin δ = s, so cos δ · dδ/dt equals ds; the degree-to-radian factors of both sides
        // cancel, leaving degrees per day.
        if (declSpeed) {
            // The derivative of the same formula, from the speeds returned.
            const double latSpeed = xx[4];
            const double ds = (std::cos(lat * kDeg) * std::cos(eps_ * kDeg) -
                               std::sin(lat * kDeg) * std::sin(eps_ * kDeg) * std::sin(lon * kDeg)) * latSpeed +
                              std::cos(lat * kDeg) * std::sin(eps_ * kDeg) * std::cos(lon * kDeg) * speed;
            // Where cos δ is near zero the rate is set to 0 instead of dividing by it.
            const double c = std::cos(*decl * kDeg);
            *declSpeed = c > 1e-9 ? ds / c : 0.0;
        }
    }
    return true;
}

double tSearchBodies::Angle(double calendarJd, int which) {
    ++calls;
    return ProgressedAngle(r_.natalDay, calendarJd, r_.iFlag, r_.glat, r_.glon, r_.houseSys, which);
}

// Empty when the ephemeris cannot give the position; Prepare turns that into a false return.
std::optional<double> tSearchBodies::Longitude(double jdUt, int bodyCode) {
    ++calls;
    return BodyLongitude(jdUt, bodyCode, r_.iFlag);
}

bool tSearchBodies::Prepare() {
    const int n = r_.iBirthplanet;
    const bool composite = r_.isWhat == tOneTwoCo::co;
    // An index outside the composite list yields 0.0 rather than failing.
    const auto compositeAt = [&](int i) {
        return i >= 0 && i < static_cast<int>(r_.compositeList.size())
                   ? r_.compositeList[i].PlanetPos : 0.0;
    };
    // Cusp codes: 105 reads hcusps[5], or composite list entry 23 in composite mode.
    if (n >= 101 && n <= 112) {
        fixedTarget = composite ? compositeAt(n - 82) : r_.hcusps[n - 100];
    } else if (n == code::EphemerisOnly || n == code::AllHouses || n == code::AllPlanets) {
        fixedTarget = 0.0;
    } else if (composite) {
        fixedTarget = compositeAt(r_.cBirthIndex);
    } else if (targetMoves_) {
        // A moving target is computed by At on every step, so the fixed value stays 0.
        fixedTarget = 0.0;
    } else {
        const auto lon = Longitude(r_.tjdut, n);
        if (!lon)
            return false;
        fixedTarget = *lon;
    }
    // The target becomes the short-arc midpoint of itself and the partner m.
    if (r_.iMidpoint >= 0) {
        double m = 0.0;
        if (composite) {
            // In composite mode AC and MC map to their fixed list positions; other partners use
            // cMidpointIndex - 1.
            m = compositeAt(r_.iMidpoint == code::Ascendant   ? kAscendantPos
                            : r_.iMidpoint == code::Midheaven ? kMidheavenPos
                                                              : r_.cMidpointIndex - 1);
        } else if (r_.iMidpoint == code::Ascendant) {
            m = r_.hcusps[1];
        } else if (r_.iMidpoint == code::Midheaven) {
            m = r_.hcusps[10];
        } else {
            const auto lon = Longitude(r_.tjdut, r_.iMidpoint);
            if (!lon)
                return false;
            m = *lon;
        }
        fixedTarget = ShortArcMidpoint(fixedTarget, m);
    }
    return true;
}

double tSearchBodies::CoordinateOf(double calendarJd) const {
    return movingProgressed_ ? ProgressedDay(r_.tjdut, calendarJd) : calendarJd;
}

// The progressed instant p for progressed and directed bodies, else the calendar instant t; the
// search refreshes the obliquity at this instant.
double tSearchBodies::BodyInstant(const tSearchState& s) const {
    return IsProgressedCode(r_.iTransit) || IsDirectedCode(r_.iTransit) ? s.p : s.t;
}

void tSearchBodies::RefreshObliquity(double jdUt) {
    ++calls;
    eps_ = TrueObliquity(jdUt);
}

double tSearchBodies::BoundsLimit(int year) {
    ++calls;
    return 1.00007 * TrueObliquity(JulianDay(year - 1, 12, 1, 0.0, true));
}

tSearchState tSearchBodies::At(double u) {
    tSearchState s;
    s.u = u;
    if (movingProgressed_) {
        s.p = u;
        s.t = CalendarDay(r_.tjdut, u);
    } else {
        s.t = u;
        s.p = ProgressedDay(r_.tjdut, u);
    }
    const int c = r_.iTransit;
    bool ok = true;
    // Speed is fixed at 1.0, so SetDirection gives +1 outside cycle mode; latitude and declination
    // stay 0.
    if (IsProgressedAngle(c)) {
        s.x = Normalized(Angle(s.t, c - 220));
        s.speed = 1.0;
    } else if (IsProgressedCode(c)) {
        ok = Body(s.p, BodyCodeAt(c - 200, tLilith::Mean), s.x, s.lat, s.speed, &s.decl, &s.declSpeed);
    } else if (IsDirectedCode(c)) {
        // Solar arc: progressed Sun minus natal Sun, wrapped once. Sun 10° against natal 350°
        // gives -340, then 20. Base 350° plus arc 20 gives 370, then 10.
        double sun = 0, lat = 0;
        ok = Body(s.p, code::Sun, sun, lat, s.speed, nullptr);
        double arc = sun - r_.planets[0].PlanetPos;
        if (arc < 0)
            arc += 360.0;
        const double base = c == 320 ? r_.hcusps[1]
                            : c == 321 ? r_.hcusps[10]
                                       : r_.planets[c - 300].PlanetPos;
        s.x = arc + base;
        if (s.x >= 360.0)
            s.x -= 360.0;
    } else {
        ok = Body(s.t, c, s.x, s.lat, s.speed, &s.decl, &s.declSpeed);
    }

    const int n = r_.iBirthplanet;
    // Starts at the fixed target; only the branches below overwrite it for a moving target.
    s.target = fixedTarget;
    if (r_.isMundane) {
        double lat = 0;
        // `&& ok` keeps a failure of the moving body's call.
        ok = Body(s.t, n, s.target, lat, s.targetSpeed, nullptr) && ok;
    } else if (IsProgressedAngle(n)) {
        s.target = Normalized(Angle(s.t, n - 220));
    } else if (IsProgressedCode(n)) {
        double lat = 0;
        ok = Body(s.p, n - 200, s.target, lat, s.targetSpeed, nullptr) && ok;
    }
    SetDirection(s);
    s.valid = ok;
    // Records the exact target so AtScan can extrapolate. Progressed angles are left out because
    // no speed is computed for them.
    if (targetMoves_ && ok && !IsProgressedAngle(n)) {
        haveAnchor_ = true;
        anchorT_ = s.t;
        anchorLon_ = s.target;
        // A progressed point moves its daily speed in a year of the calendar.
        anchorSpeed_ = r_.isMundane ? s.targetSpeed : s.targetSpeed / kDaysPerProgressedDay;
    }
    return s;
}

void tSearchBodies::SetDirection(tSearchState& s) const {
    // In a cycle other than an inner one, the direction follows the speed relative to the target;
    // otherwise it follows the moving body's own speed.
    const double rel = r_.isMundane && !innerCycle_ ? s.speed - s.targetSpeed : s.speed;
    s.dir = rel < 0 ? -1 : 1;
}

tSearchState tSearchBodies::AtScan(double u) {
    // The slower body of a cycle changes its speed little within a day, a
    // progressed point within a month.
    const double window = r_.isMundane ? 1.0 : 30.0;
    // Falls back to At when the target is fixed, when u is not a calendar day, when no anchor
    // exists, or when u lies before the anchor or beyond the window. Example: anchor at day 1000
    // with a window of 30; u = 1031 takes At.
    if (!targetMoves_ || movingProgressed_ || !haveAnchor_ || u - anchorT_ > window || u < anchorT_)
        return At(u);
    tSearchState s;
    s.u = u;
    s.t = u;
    s.p = ProgressedDay(r_.tjdut, u);
    s.valid = Body(s.t, r_.iTransit, s.x, s.lat, s.speed, &s.decl, &s.declSpeed);
    // Linear carry-on: an anchor at 100° moving 0.5°/day gives 102° four days later.
    s.target = Normalized(anchorLon_ + anchorSpeed_ * (s.t - anchorT_));
    // Gives back the units At stores, which for a progressed target is its daily progressed speed.
    s.targetSpeed = r_.isMundane ? anchorSpeed_ : anchorSpeed_ * kDaysPerProgressedDay;
    s.extrapolated = true;
    SetDirection(s);
    return s;
}

// A state that At computed is already exact and is returned unchanged.
tSearchState tSearchBodies::Exact(const tSearchState& scanned) {
    if (!scanned.extrapolated)
        return scanned;
    tSearchState s = scanned;
    s.extrapolated = false;
    // Only a moving target is carried on: a cycle's second body, or a
    // progressed body (progressed angles are never carried).
    const int n = r_.iBirthplanet;
    double lat = 0;
    const bool ok = r_.isMundane ? Body(s.t, n, s.target, lat, s.targetSpeed, nullptr)
                                 : Body(s.p, n - 200, s.target, lat, s.targetSpeed, nullptr);
    SetDirection(s);
    s.valid = scanned.valid && ok;
    // Only a valid exact state moves the anchor forward.
    if (s.valid) {
        anchorT_ = s.t;
        anchorLon_ = s.target;
        anchorSpeed_ = r_.isMundane ? s.targetSpeed : s.targetSpeed / kDaysPerProgressedDay;
    }
    return s;
}

} // namespace ortolan
