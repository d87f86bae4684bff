#include "TransitSearch.h"

#include "ListLine.h"
#include "ResultLines.h"
#include "RootFinder.h"

#include "core/AngleMath.h"
#include "core/Bodies.h"
#include "core/CoordText.h"
#include "core/Ephemeris.h"
#include "core/MoonPhase.h"
#include "core/ZodiacText.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace ortolan {

namespace {

// Exact angles (target minus moving body) and their aspect codes.
struct tExact { int code; double angle; };
constexpr tExact kExactAngles[] = {
    {aspect::Conjunction, 0},     {aspect::Opposition, 180},     {aspect::Trine, 120},
    {aspect::Trine, 240},         {aspect::Square, 90},          {aspect::Square, 270},
    {aspect::Sextile, 60},        {aspect::Sextile, 300},        {aspect::Quincunx, 150},
    {aspect::Quincunx, 210},      {aspect::Sesquiquadrate, 135}, {aspect::Sesquiquadrate, 225},
    {aspect::Semisquare, 45},     {aspect::Semisquare, 315}};

constexpr double kExactTolerance = 1e-5;  // degrees from the exact aspect at a listed moment
// A carried-on target is off by less than 0.001°; these margins keep every
// decision near an aspect or a turn on exact positions.
constexpr double kExactMargin = 1.5;   // degrees from an exact aspect
constexpr double kTurnMargin = 0.05;   // degrees a day of relative speed

bool SignChanged(double a, double b) { return (a < 0 && b >= 0) || (a >= 0 && b < 0); }

constexpr double kNever = std::numeric_limits<double>::infinity();

// Time within which a quantity `gap` away, approaching at `rate` and
// changing its rate by at most `acceleration`, cannot arrive.
double TimeBeforeReach(double gap, double rate, double acceleration) {
    if (gap <= 0)
        return 0;
    if (acceleration <= 0)
        return rate > 0 ? gap / rate : kNever;
    return (-rate + std::sqrt(rate * rate + 2 * acceleration * gap)) / acceleration;
}

// A sign boundary ahead of a longitude in the direction of its motion.
double ArcToBoundary(double lon, double rate) {
    const double into = std::fmod(lon, 30.0);
    return rate >= 0 ? 30.0 - into : into;
}

} // namespace

QStringList tTransitResult::Lines() const {
    QStringList l;
    for (const tListHit& h : hits)
        l << h.line;
    return l;
}

std::vector<tTransit> tTransitResult::Transits() const {
    std::vector<tTransit> t;
    t.reserve(std::max<size_t>(250, hits.size()));
    for (const tListHit& h : hits)
        t.push_back(h.hit);
    return t;
}

tTransitSearch::tTransitSearch(const tTransitRequest& r, const tListTexts& texts)
    : r_(r), texts_(texts), bodies_(r) {
    const int n = r.iBirthplanet, t = r.iTransit;
    allHouses_ = r.rotatingHouses;
    allBodies_ = r.rotatingPlanets;
    ephemerisOnly_ = n == code::EphemerisOnly;
    cycle_ = r.isMundane;
    innerCycle_ = IsInnerPlanetCycle(cycle_, n, t);
    progressedTarget_ = IsProgressedCode(n);
    lunation_ = cycle_ && t == code::Moon && n == code::Sun;
    meanNode_ = t == code::MeanNode;
    stationsListed_ = !(allHouses_ || allBodies_ || (cycle_ && !innerCycle_));
    ingressListed_ = !(allBodies_ || cycle_) &&
                     !(t >= 0 && t < 5 && !ephemerisOnly_ && !innerCycle_);
    boundsListed_ = !r.shortOutput && !allBodies_ && !allHouses_;
    uTolerance_ = r.refineSpeed / 150.0;
}

int tTransitSearch::Filtered(int a) const {
    if (allHouses_ && a != aspect::Conjunction)
        return 0;
    if (r_.iMidpoint >= 0 && (a == aspect::Trine || a == aspect::Sextile))
        return 0;
    if (r_.iTransit == code::Moon &&
        (a == aspect::Trine || a == aspect::Sextile || a == aspect::Quincunx || a == aspect::BodyMet))
        return 0;
    if ((r_.shortOutput || innerCycle_) && a != aspect::Conjunction)
        return 0;
    return a;
}

std::vector<tTransitSearch::tGoal> tTransitSearch::Goals() const {
    std::vector<tGoal> goals;
    if (ephemerisOnly_)
        return goals;
    if (allHouses_) {
        goals.push_back({aspect::Conjunction, r_.hcusps[houseTarget_ - 100]});
    } else if (allBodies_) {
        if (!order_.empty() && Filtered(aspect::BodyMet))
            goals.push_back({aspect::BodyMet, order_[k_].value});
    } else {
        for (const tExact& e : kExactAngles)
            if (Filtered(e.code))
                goals.push_back({e.code, e.angle});
    }
    return goals;
}

double tTransitSearch::Distance(const tSearchState& s, const tGoal& g) const {
    if (allBodies_) {
        const double m = r_.H12Transit ? 30.0 : 360.0;
        return SignedArc(g.exact, std::fmod(s.x, m), m);
    }
    if (allHouses_)
        return SignedArc(g.exact, s.x);
    return SignedArc(s.target - s.x, g.exact);
}

tTransitSearch::tGoal tTransitSearch::NearestGoal(const tSearchState& s, double within) const {
    tGoal best;
    double bestDistance = within < 0 ? orb_ : within;
    for (const tGoal& g : Goals()) {
        const double d = std::abs(Distance(s, g));
        if (d <= bestDistance) {
            best = g;
            bestDistance = d;
        }
    }
    return best;
}

int tTransitSearch::CurrentTargetCode() const {
    if (allHouses_)
        return houseTarget_;
    if (allBodies_)
        return order_.empty() ? code::None : order_[k_].code;
    return r_.iBirthplanet;
}

void tTransitSearch::NextTarget() {
    const int step = meanNode_ ? -1 : 1;
    if (allHouses_) {
        houseTarget_ += step;
        if (houseTarget_ > 112)
            houseTarget_ = 101;
        if (houseTarget_ < 101)
            houseTarget_ = 112;
    } else if (allBodies_ && !order_.empty()) {
        const int n = static_cast<int>(order_.size());
        k_ = ((k_ + step) % n + n) % n;
    }
}

tListHit tTransitSearch::Record(const tSearchState& s, tHitEvent event) const {
    tListHit h;
    h.event = event;
    h.moving = r_.iTransit;
    h.hit = {s.x, s.t, 0};
    h.target = CurrentTargetCode();
    h.targetPos = std::numeric_limits<double>::quiet_NaN();
    h.decl = s.decl;
    h.outOfBounds = OutOfBounds(s);
    h.retrograde = s.speed < 0;
    return h;
}

tListHit tTransitSearch::AspectHit(const tSearchState& s, const tGoal& g, bool near) {
    const bool end = !near && progressedTarget_ && progrAspect_ == g.code && progrExact_ == g.exact;
    tListHit h = Record(s, near ? tHitEvent::Near : end ? tHitEvent::End : tHitEvent::Aspect);
    h.lunation = lunation_;
    if (lunation_ && (g.code == aspect::Conjunction || g.code == aspect::Opposition)) {
        // Far from a node no eclipse is possible: the costly eclipse search
        // would only confirm it.
        constexpr double kEclipseLatitude = 2.0;  // degrees, beyond the widest eclipse limit
        if (std::abs(s.lat) < kEclipseLatitude) {
            result_.ephemerisCalls++;
            h.eclipse = g.code == aspect::Conjunction
                            ? SolarEclipseClass(s.t, r_.iFlag).eclipseClass
                            : LocalLunarEclipseClass(s.t, r_.glon, r_.glat, r_.iFlag);
        }
    }
    h.hit.Dir = (near || end || cycle_ || ephemerisOnly_) ? 0 : s.dir;
    h.aspect = g.code;
    h.angle = g.exact;
    if (allHouses_) {
        // The goal's value is the cusp itself: the body meets it.
        h.targetPos = r_.hcusps[size_t(houseTarget_ - 100)];
        h.angle = 0.0;
    } else if (allBodies_) {
        // A body met by longitude, or by the degree within the sign: the
        // aspect formed is that of the whole signs between the two.
        for (const tPlanet& p : r_.planets)
            if (p.Valid && p.PlanetNo == h.target)
                h.targetPos = p.PlanetPos;
        const tAspectHit formed = AspectOfSigns(h.targetPos - s.x);
        h.aspect = formed.code;
        h.angle = formed.exact;
    } else {
        h.targetPos = s.target;
    }
    if (near && progressedTarget_) {
        progrAspect_ = g.code;
        progrExact_ = g.exact;
    }
    if (end)
        progrAspect_ = 0;
    return h;
}

tListHit tTransitSearch::StationHit(const tSearchState& s, bool inOrb) {
    tListHit h = Record(s, tHitEvent::Station);
    h.stationDir = s.dir == 1 ? 1 : -1;
    h.stationInOrb = inOrb;
    return h;
}

void tTransitSearch::Crossings(const tSearchState& a, const tSearchState& b,
                               std::vector<tPending>& out) {
    tSearchState from = a;
    const bool rotating = allHouses_ || allBodies_;
    // The rotating modes may meet several targets within one step, the
    // plain mode several aspects within a long one.
    for (int guard = 0; guard < 32; ++guard) {
        bool found = false;
        for (const tGoal& g : Goals()) {
            const double half = allBodies_ && r_.H12Transit ? 7.5 : 90.0;
            const double da = Distance(from, g), db = Distance(b, g);
            if (std::abs(da) >= half || std::abs(db) >= half || !SignChanged(da, db) || da == 0.0)
                continue;
            const tBracket br = NewtonSignChange(
                bodies_, from, b, [&](const tSearchState& s) { return Distance(s, g); },
                [&](const tSearchState& s) { return Slope(s); }, kExactTolerance, uTolerance_ * 1e-3);
            const tSearchState& root = br.Nearer();
            out.push_back({root.u, AspectHit(root, g, false)});
            found = true;
            if (rotating) {
                NextTarget();
                from = root;
                break;
            }
        }
        if (!found || !rotating)
            return;
    }
}

void tTransitSearch::StationAt(const tSearchState& s0, const tSearchState& st,
                               const tSearchState& s1, std::vector<tPending>& out) {
    const tGoal g = NearestGoal(st);
    if (g.code != aspect::None) {
        const double d0 = Distance(s0, g), dst = Distance(st, g), d1 = Distance(s1, g);
        const bool sameSide = !SignChanged(d0, dst) && !SignChanged(dst, d1);
        // The body came closer and turned away without completing the aspect.
        if (sameSide && std::abs(dst) < std::abs(d0) && std::abs(dst) < std::abs(d1)) {
            out.push_back({st.u, AspectHit(st, g, true)});
            return;
        }
    }
    if (stationsListed_)
        out.push_back({st.u, StationHit(st, g.code != aspect::None)});
}

void tTransitSearch::SignAndBounds(const tSearchState& s0, const tSearchState& s1,
                                   std::vector<tPending>& out) {
    const bool oob0 = OutOfBounds(s0), oob1 = OutOfBounds(s1);
    bool boundsChange = boundsListed_ && oob0 != oob1;
    const int boundsMark = oob1 ? 1 : -1;
    if (ingressListed_ && SignIndex(s0.x) != SignIndex(s1.x)) {
        const int newSign = SignIndex(s1.x);
        const double boundary = SignedArc(s1.x, s0.x) > 0 ? 30.0 * newSign : 30.0 * SignIndex(s0.x);
        // Aimed a hair inside the new sign, so that the moment found is in it.
        const double inside = SignedArc(s1.x, s0.x) > 0 ? 5e-7 : -5e-7;
        const tBracket br = NewtonSignChange(
            bodies_, s0, s1, [&](const tSearchState& s) { return SignedArc(s.x, boundary) - inside; },
            [&](const tSearchState& s) { return MovingRate(s); }, 4e-7, uTolerance_);
        const bool aIn = SignIndex(br.a.x) == newSign, bIn = SignIndex(br.b.x) == newSign;
        const tSearchState& st = aIn && (!bIn || std::abs(br.fa) < std::abs(br.fb)) ? br.a : br.b;
        tListHit h = Record(st, tHitEvent::Ingress);
        h.boundsChange = boundsChange ? boundsMark : 0;
        out.push_back({st.u, h});
        boundsChange = false;
    }
    if (boundsChange) {
        // Newton steps on the rate of the declination, aimed a hair to the
        // new side of the limit: less than it moves in a quarter refine step.
        const double hair = std::max(std::abs(s0.declSpeed), std::abs(s1.declSpeed)) * uTolerance_ / 4;
        const double inside = oob1 ? hair : -hair;
        const tBracket br = NewtonSignChange(
            bodies_, s0, s1, [&](const tSearchState& s) { return std::abs(s.decl) - limit_ - inside; },
            [](const tSearchState& s) { return s.decl < 0 ? -s.declSpeed : s.declSpeed; }, hair / 2,
            uTolerance_);
        const bool aNew = OutOfBounds(br.a) == oob1, bNew = OutOfBounds(br.b) == oob1;
        const tSearchState& st = aNew && (!bNew || std::abs(br.fa) < std::abs(br.fb)) ? br.a : br.b;
        tListHit h = Record(st, tHitEvent::Bounds);
        h.boundsChange = boundsMark;
        out.push_back({st.u, h});
    }
}

double tTransitSearch::MovingRate(const tSearchState& s) const {
    const int c = r_.iTransit;
    return c == 220 || c == 221 ? std::numeric_limits<double>::quiet_NaN() : s.speed;
}

double tTransitSearch::TargetRate(const tSearchState& s) const {
    const int n = r_.iBirthplanet;
    if (cycle_)
        return s.targetSpeed;
    if (n == 220 || n == 221)
        return std::numeric_limits<double>::quiet_NaN();
    if (IsProgressedCode(n))
        return bodies_.MovingIsProgressed() ? s.targetSpeed : s.targetSpeed / kDaysPerProgressedDay;
    return 0.0;
}

double tTransitSearch::Slope(const tSearchState& s) const {
    if (allBodies_ || allHouses_)
        return -MovingRate(s);
    return TargetRate(s) - MovingRate(s);
}

void tTransitSearch::PlanScan() {
    plan_ = {};
    const int c = r_.iTransit, n = r_.iBirthplanet;
    if (r_.fixedStep)
        return;
    // Bounds hold for the geocentric positions the program asks for.
    if (r_.iFlag & ~(SEFLG_SPEED | SEFLG_SIDEREAL | SEFLG_SWIEPH | SEFLG_MOSEPH))
        return;
    std::optional<tMotionBounds> moving;
    if (IsDirectedCode(c))
        moving = MotionBoundsOf(code::Sun);  // the arc of the Sun
    else if (IsProgressedCode(c) && c != 220 && c != 221)
        moving = MotionBoundsOf(BodyCodeAt(c - 200, tLilith::Mean));
    else if (!IsProgressedCode(c))
        moving = MotionBoundsOf(c);
    if (!moving)
        return;
    // The target's rate in the search coordinate.
    double tMin = 0, tMax = 0, tAcceleration = 0;
    bool bothMove = false;
    if (cycle_ || IsProgressedCode(n)) {
        if (n == 220 || n == 221)
            return;
        std::optional<tMotionBounds> target = MotionBoundsOf(cycle_ ? n : n - 200);
        if (!target)
            return;
        if (IsProgressedCode(n) && !bodies_.MovingIsProgressed())
            target = ProgressedAsCalendar(*target);
        tMin = target->minSpeed;
        tMax = target->maxSpeed;
        tAcceleration = target->acceleration;
        bothMove = cycle_ || bodies_.MovingIsProgressed();
    }
    plan_.moving = *moving;
    plan_.relMin = moving->minSpeed - tMax;
    plan_.relMax = moving->maxSpeed - tMin;
    plan_.relAcceleration = moving->acceleration + tAcceleration;
    const bool relTurns = plan_.relMin < 0 && plan_.relMax > 0;
    // Two bodies of comparable motion turn against each other at times no
    // table bounds: those keep the fixed step.
    if (bothMove && relTurns)
        return;
    plan_.distanceTurns = relTurns && !cycle_ && IsProgressedCode(n);
    // A step never spans two stations (the steps around one are split at
    // it), and never an arc at which the distances to the targets wrap.
    const double maxRel = std::max(std::abs(plan_.relMin), std::abs(plan_.relMax));
    const double arc = allBodies_ && r_.H12Transit ? 7.0 : 80.0;
    plan_.maxStep = maxRel > 0 ? arc / maxRel : kNever;
    if (moving->stationGap > 0)
        plan_.maxStep = std::min(plan_.maxStep, 0.75 * moving->stationGap);
    plan_.predict = true;
}

bool tTransitSearch::BoundsKeptBetween(const tSearchState& a, const tSearchState& b) const {
    if (!boundsListed_ || IsDirectedCode(r_.iTransit))
        return true;
    const double B = plan_.moving.declAcceleration, h = b.u - a.u, L = limit_;
    const int side = a.decl > L ? 1 : a.decl < -L ? -1 : 0;
    if (side != (b.decl > L ? 1 : b.decl < -L ? -1 : 0))
        return false;
    // The declination lies between parabolas from either end; the highest
    // upper and lowest lower bound fall on an end or where the two cross.
    const auto fromA = [&](double t, double sign) { return a.decl + a.declSpeed * t + sign * B * t * t / 2; };
    const auto fromB = [&](double t, double sign) {
        return b.decl - b.declSpeed * (h - t) + sign * B * (h - t) * (h - t) / 2;
    };
    const auto extreme = [&](double sign) {
        // fromA - fromB is linear in t.
        const double c0 = a.decl - b.decl + b.declSpeed * h - sign * B * h * h / 2;
        const double c1 = a.declSpeed - b.declSpeed + sign * B * h;
        std::vector<double> ts{0.0, h};
        if (c1 != 0.0 && -c0 / c1 > 0 && -c0 / c1 < h)
            ts.push_back(-c0 / c1);
        double e = sign > 0 ? -kNever : kNever;
        for (double t : ts) {
            const double bound = sign > 0 ? std::min(fromA(t, 1), fromB(t, 1)) : std::max(fromA(t, -1), fromB(t, -1));
            e = sign > 0 ? std::max(e, bound) : std::min(e, bound);
        }
        return e;
    };
    if (side > 0)
        return extreme(-1) > L;
    if (side < 0)
        return extreme(1) < -L;
    return extreme(1) < L && extreme(-1) > -L;
}

long tTransitSearch::CellsAfter(const tSearchState& s, const tSearchState* before, long& boundsCells) const {
    const double fixed = r_.transitSpeed;
    boundsCells = 1;
    if (!plan_.predict)
        return 1;
    double safe = plan_.maxStep;
    const double v = MovingRate(s);
    const double rel = -Slope(s);  // rate of the angle target - moving, negated
    if (plan_.distanceTurns)
        safe = std::min(safe, std::abs(rel) / plan_.relAcceleration);
    if (!(safe >= 2 * fixed))
        return 1;
    // No crossing of the out-of-bounds limit within the step.
    double boundsSafe = kNever;
    if (boundsListed_ && !IsDirectedCode(r_.iTransit)) {
        const double B = plan_.moving.declAcceleration;
        const double d = s.decl, dv = s.declSpeed;
        if (std::abs(d) < limit_)
            boundsSafe = std::min(TimeBeforeReach(limit_ - d, dv, B), TimeBeforeReach(limit_ + d, -dv, B));
        else
            boundsSafe = d > 0 ? TimeBeforeReach(d - limit_, -dv, B) : TimeBeforeReach(-limit_ - d, dv, B);
    }
    boundsCells = std::max(1L, static_cast<long>(std::min(std::floor(boundsSafe / fixed), 1e6)));
    // The next event as the speeds and their change predict it: the step
    // ends at the first fixed step past it.
    double vChange = 0, relChange = 0;
    if (before && s.u != before->u) {
        vChange = (v - MovingRate(*before)) / (s.u - before->u);
        relChange = (rel + Slope(*before)) / (s.u - before->u);
    }
    // Time to cover `gap` when approaching at `rate` changing by `change`.
    const auto arrival = [](double gap, double rate, double change) {
        const double disc = rate * rate + 2 * change * gap;
        if (disc < 0)
            return kNever;
        const double denominator = rate + std::sqrt(disc);
        return denominator > 0 ? 2 * gap / denominator : kNever;
    };
    double next = kNever;
    for (const tGoal& g : Goals()) {
        const double d = Distance(s, g);
        if (d == 0.0)
            continue;
        // Distance changes by -rel: it approaches zero at sign(d) * rel.
        const double toward = d > 0 ? 1.0 : -1.0;
        next = std::min(next, arrival(std::abs(d), toward * rel, toward * relChange));
    }
    if (ingressListed_) {
        const double toward = v >= 0 ? 1.0 : -1.0;
        next = std::min(next, arrival(ArcToBoundary(s.x, v), toward * v, toward * vChange));
    }
    // A station, where a long step is split (the relative motion of the
    // cycles taken here never turns).
    if (!cycle_ && plan_.moving.Turns() && v * vChange < 0)
        next = std::min(next, -v / vChange);
    const double cells = std::min({std::floor(safe / fixed), std::ceil(next / fixed), 1e6});
    return std::max(1L, static_cast<long>(cells));
}

void tTransitSearch::Step(const tSearchState& s0, const tSearchState& s1, bool longStep,
                          std::vector<tPending>& out) {
    if (s1.dir != s0.dir) {
        const auto relative = [&](const tSearchState& s) {
            return cycle_ && !innerCycle_ ? s.speed - s.targetSpeed : s.speed;
        };
        // Brent's method on the speed down to what moves the station by less
        // than half the refine tolerance; the moment found carries the new
        // direction, the one the station turns into.
        const double change = std::abs((relative(s1) - relative(s0)) / (s1.u - s0.u));
        const tBracket br = BrentSignChange(bodies_, s0, s1, relative, change * uTolerance_ / 2, uTolerance_);
        tSearchState st = br.Nearer();
        st.dir = s1.dir;
        Crossings(s0, st, out);
        StationAt(s0, st, s1, out);
        Crossings(st, s1, out);
        if (longStep) {
            // A long step may cross a sign boundary before the station and
            // again after it.
            SignAndBounds(s0, st, out);
            SignAndBounds(st, s1, out);
            return;
        }
    } else {
        Crossings(s0, s1, out);
    }
    SignAndBounds(s0, s1, out);
}

tTransitResult tTransitSearch::Run(const std::atomic<bool>* stop,
                                   const std::function<void(int)>& progress) {
    result_ = {};
    bodies_.calls = 0;
    if (!bodies_.Prepare()) {
        result_.failed = true;
        return result_;
    }
    const double back = r_.iTransit == code::Moon ? 40.0 : 180.0;
    tSearchState s0 = bodies_.At(bodies_.CoordinateOf(r_.transitDay - back));
    if (!s0.valid) {
        result_.failed = true;
        result_.ephemerisCalls = bodies_.calls;
        return result_;
    }
    int year = r_.iYear;
    limit_ = bodies_.BoundsLimit(year);
    bodies_.RefreshObliquity(bodies_.BodyInstant(s0));

    if (allHouses_) {
        if (r_.iTransit == 220) {
            houseTarget_ = 102;
        } else if (r_.iTransit == 221) {
            houseTarget_ = 111;
        } else {
            const int body = IsProgressedCode(r_.iTransit) ? BodyCodeAt(r_.iTransit - 200, tLilith::Mean)
                                                           : r_.iTransit;
            // The cusp the body enters next from the chart's moment, or from
            // the start of a range that lies after it.
            const double from = std::max(r_.tjdut, r_.transitDay);
            const double lon = bodies_.Longitude(from, body).value_or(0.0);
            const int h = static_cast<int>(HousePosition(r_.armc, r_.glat, r_.epsTrue,
                                                         HouseSystemLetter(r_.houseSys), lon, 0.0));
            houseTarget_ = h + 101 > 112 ? 101 : h + 101;
            if (meanNode_)
                houseTarget_ = houseTarget_ == 101 ? 112 : houseTarget_ - 1;
        }
    }
    if (allBodies_) {
        for (const tPlanet& p : r_.planets)
            if (p.Valid)
                order_.push_back({p.PlanetNo, r_.H12Transit ? p.H12 : p.PlanetPos});
        const double m = r_.H12Transit ? 30.0 : 360.0;
        const double u = std::fmod(s0.x, m);
        k_ = 0;
        for (int i = 0; i < static_cast<int>(order_.size()); ++i) {
            double w = order_[i].value;
            if (w < 1 && u > m - 1)
                w += m;
            if (u < w) {
                k_ = i;
                break;
            }
        }
        if (meanNode_ && !order_.empty())
            k_ = (k_ - 1 + static_cast<int>(order_.size())) % static_cast<int>(order_.size());
    }

    PlanScan();
    int shownYears = 0;
    std::vector<tPending> pending;
    // A search that finds nothing ends a few years after the range: no step
    // reaches farther than the first fixed step beyond.
    const int lastScanYear = std::min(r_.endYear + 5, r_.iYear + 105);
    const double scanEnd = bodies_.CoordinateOf(JulianDay(lastScanYear + 1, 1, 1, 0.0, true));
    bool beyond = false;
    tSearchState before;
    // The end of a long step the bounds could not be proven for: still ahead,
    // it ends a later step without a new call (near the out-of-bounds limit
    // every long step would otherwise be tried and taken back).
    std::optional<tSearchState> far;
    for (long count = 0;;) {
        // The bounds limit and the obliquity are refreshed on every hundredth
        // fixed step, which no step passes over.
        long boundsCells = 1;
        long cells = std::min(CellsAfter(s0, count > 0 ? &before : nullptr, boundsCells), 100 - count % 100);
        if (cells > 1)
            cells = std::min(cells, std::max(1L, static_cast<long>(std::ceil((scanEnd - s0.u) / r_.transitSpeed))));
        const auto cellEnd = [&](long n) {
            double u = s0.u;
            for (long i = 0; i < n; ++i)
                u += r_.transitSpeed;
            return u;
        };
        bool reuse = false;
        if (far && cells > boundsCells) {
            const double farCells = (far->u - s0.u) / r_.transitSpeed;
            const long n = std::lround(farCells);
            reuse = n > boundsCells && n <= cells && std::abs(farCells - double(n)) < 1e-6;
            if (reuse)
                cells = n;
        }
        tSearchState s1 = reuse ? *far : bodies_.AtScan(cellEnd(cells));
        // Beyond what the start alone proves, both ends together must prove
        // that no bounds change lies within the step.
        if (cells > boundsCells && s1.valid && !BoundsKeptBetween(s0, s1)) {
            far = s1;
            cells = boundsCells;
            s1 = bodies_.AtScan(cellEnd(cells));
        }
        count += cells;
        if (far && s1.u >= far->u)
            far.reset();
        // Near an exact aspect or a turn of the relative motion only exact
        // positions decide.
        if (s1.extrapolated && (NearestGoal(s1, kExactMargin).code != aspect::None ||
                                (cycle_ && !innerCycle_ && std::abs(s1.speed - s1.targetSpeed) < kTurnMargin)))
            s1 = bodies_.Exact(s1);
        ++result_.scanSteps;
        if (!s1.valid) {
            result_.failed = true;
            break;
        }
        pending.clear();
        Step(s0, s1, cells > 1, pending);
        std::stable_sort(pending.begin(), pending.end(),
                         [](const tPending& a, const tPending& b) { return a.u < b.u; });
        // The range ends after the first line beyond it and the lines of the
        // same fixed step.
        double lastCell = std::numeric_limits<double>::infinity();
        for (tPending& p : pending) {
            if (p.u > lastCell)
                break;
            if (cycle_ && !result_.hits.empty() &&
                std::abs(result_.hits.back().hit.Pos - p.hit.hit.Pos) < 0.01)
                continue;
            year = ListDateField(texts_.ctx, r_, p.hit.hit.When, false, false, false).year;
            result_.hits.push_back(std::move(p.hit));
            if (!beyond && (year >= r_.iYear + kMaxListYears || year > r_.endYear)) {
                beyond = true;
                lastCell = s0.u + r_.transitSpeed * std::max(1.0, std::ceil((p.u - s0.u) / r_.transitSpeed));
            }
        }
        const int scanYear = CalendarMoment(s1.t, true).year;
        if (count % 100 == 0) {
            limit_ = bodies_.BoundsLimit(year);
            bodies_.RefreshObliquity(bodies_.BodyInstant(s1));
        }
        if (stop && stop->load()) {
            result_.cancelled = true;
            break;
        }
        const int done = std::clamp(scanYear - r_.iYear, 0, kMaxListYears);
        if (done > shownYears && progress) {
            shownYears = done;
            progress(done);
        }
        // The range ends after the first line beyond it; a search that finds
        // nothing ends a few years after the range.
        if (beyond || scanYear > r_.endYear + 5 ||
            scanYear > r_.iYear + 105)
            break;
        before = s0;
        s0 = s1;
    }
    result_.ephemerisCalls += bodies_.calls;
    WriteListLines(result_, r_, texts_);
    return result_;
}

} // namespace ortolan
