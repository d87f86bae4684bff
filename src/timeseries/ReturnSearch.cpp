#include "ReturnSearch.h"

#include "RootFinder.h"
#include "SearchBodies.h"

#include <algorithm>
#include <cmath>

namespace ortolan {

namespace {

// Beyond the longest retrograde arc of any return body (Mars, about 20
// degrees): once the body is this far past a return's longitude, no pass of
// that return is left, and this far before it, none has been.
constexpr double kMarginDegrees = 50.0;
constexpr double kLongitudeTolerance = 1e-7;  // degrees
constexpr double kDayTolerance = 1e-9;        // days
// Longer than one revolution of the slowest return body (Pluto, 248 years).
constexpr double kLongestSearchDays = 400 * 365.25;

double Wrap180(double d) {
    d = std::fmod(d, 360.0);
    if (d >= 180.0)
        d -= 360.0;
    else if (d < -180.0)
        d += 360.0;
    return d;
}

// A step in which no body turns twice and none moves half a circle.
double StepDays(int body) {
    switch (body) {
    case code::Moon:
    case code::Mercury:
        return 0.5;
    case code::Venus:
        return 1.0;
    case code::Sun:
    case code::Mars:
        return 2.0;
    default:
        return 4.0;
    }
}

// One computed moment with the body's distance from the target unwrapped
// along the scan, so that each multiple of 360 degrees is one return.
struct tPoint {
    tSearchState s;
    double unwrapped = 0.0;
};

struct tCrossing {
    tReturn r;
    long long level = 0;  // which multiple of 360 degrees of the unwrapped distance was reached
};

tTransitRequest ScanRequest(const tReturnRequest& rq) {
    tTransitRequest r;
    r.iTransit = rq.body;
    r.iBirthplanet = code::EphemerisOnly;  // no second body: the target is fixed
    r.iFlag = rq.iFlag;
    r.tjdut = rq.natalJd;
    r.natalDay = rq.natalJd;
    return r;
}

class tReturnScan {
public:
    tReturnScan(const tReturnRequest& rq, double target)
        : request_(ScanRequest(rq)), bodies_(request_), target_(target), step(StepDays(rq.body)) {}

    std::optional<tPoint> At(double jd, const tPoint* from = nullptr) {
        const tSearchState s = bodies_.At(jd);
        if (!s.valid)
            return std::nullopt;
        tPoint p{s, from ? from->unwrapped + Wrap180(s.x - from->s.x) : Wrap180(s.x - target_)};
        return p;
    }

    // The returns between a and b (a earlier), appended in time order.
    void Crossings(const tPoint& a, const tPoint& b, std::vector<tCrossing>& out) {
        if ((a.s.speed < 0) != (b.s.speed < 0)) {
            // A station inside: each side moves one way only, so it holds at
            // most one pass of a return.
            const tBracket st = NarrowSignChange(
                bodies_, a.s, b.s, [](const tSearchState& s) { return s.speed; }, 1e-9, 1e-7);
            const tSearchState& station = st.Nearer();
            if (station.valid && station.u > a.s.u && station.u < b.s.u) {
                const tPoint m{station, a.unwrapped + Wrap180(station.x - a.s.x)};
                Monotone(a, m, out);
                Monotone(m, b, out);
                return;
            }
        }
        Monotone(a, b, out);
    }

private:
    void Monotone(const tPoint& a, const tPoint& b, std::vector<tCrossing>& out) {
        const long long ka = static_cast<long long>(std::floor(a.unwrapped / 360.0));
        const long long kb = static_cast<long long>(std::floor(b.unwrapped / 360.0));
        if (ka == kb)
            return;
        const double target = target_;
        const tBracket br = NarrowSignChange(
            bodies_, a.s, b.s, [target](const tSearchState& s) { return Wrap180(s.x - target); },
            kLongitudeTolerance, kDayTolerance);
        const tSearchState& exact = br.Nearer();
        tCrossing c;
        c.level = std::max(ka, kb);
        c.r.jdUt = exact.t;
        c.r.lon = exact.x;
        c.r.direction = b.unwrapped > a.unwrapped ? 1 : -1;
        out.push_back(c);
    }

    tTransitRequest request_;
    tSearchBodies bodies_;
    double target_;

public:
    const double step;  // days
};

} // namespace

bool IsReturnBody(int c) {
    return (c >= code::Sun && c <= code::Pluto) || c == code::Chiron;
}

std::optional<double> NatalReturnLongitude(const tReturnRequest& rq) {
    if (!IsReturnBody(rq.body))
        return std::nullopt;
    return BodyLongitude(rq.natalJd, rq.body, rq.iFlag);
}

std::optional<double> ReturnTargetLongitude(const tReturnRequest& rq) {
    const auto natal = NatalReturnLongitude(rq);
    if (!natal)
        return std::nullopt;
    double t = std::fmod(*natal + rq.offset, 360.0);
    return t < 0 ? t + 360.0 : t;
}

std::vector<tReturn> FindReturnsAfter(const tReturnRequest& rq, double afterJd, int count) {
    const auto target = ReturnTargetLongitude(rq);
    if (!target || count <= 0)
        return {};
    tReturnScan scan(rq, *target);
    const auto start = scan.At(afterJd);
    if (!start)
        return {};
    // Back to where the body was well short of the first return after the
    // moment, so that its earlier passes are counted too.
    tPoint cur = *start;
    while (cur.unwrapped > start->unwrapped - kMarginDegrees) {
        const auto prev = scan.At(cur.s.u - scan.step, &cur);
        if (!prev)
            break;
        cur = *prev;
    }
    std::vector<tCrossing> all;
    int found = 0;
    for (;;) {
        const auto next = scan.At(cur.s.u + scan.step, &cur);
        if (!next || next->s.u - afterJd > kLongestSearchDays)
            break;
        const size_t before = all.size();
        scan.Crossings(cur, *next, all);
        for (size_t i = before; i < all.size(); ++i)
            found += all[i].r.jdUt > afterJd ? 1 : 0;
        cur = *next;
        if (found >= count) {
            // The last return wanted is complete once the body is well past it.
            long long level = 0;
            int seen = 0;
            for (const tCrossing& c : all)
                if (c.r.jdUt > afterJd && ++seen == count)
                    level = c.level;
            if (cur.unwrapped > 360.0 * double(level) + kMarginDegrees)
                break;
        }
    }
    // Consecutive passes at the same multiple of 360 degrees are one return.
    for (size_t i = 0; i < all.size();) {
        size_t j = i;
        while (j < all.size() && all[j].level == all[i].level)
            ++j;
        for (size_t k = i; k < j; ++k) {
            all[k].r.pass = int(k - i) + 1;
            all[k].r.passes = int(j - i);
        }
        i = j;
    }
    std::vector<tReturn> out;
    for (const tCrossing& c : all)
        if (c.r.jdUt > afterJd && int(out.size()) < count)
            out.push_back(c.r);
    return out;
}

std::optional<tReturn> FindReturnBefore(const tReturnRequest& rq, double beforeJd) {
    const auto target = ReturnTargetLongitude(rq);
    if (!target)
        return std::nullopt;
    tReturnScan scan(rq, *target);
    auto cur = scan.At(beforeJd);
    while (cur) {
        const auto prev = scan.At(cur->s.u - scan.step, &*cur);
        if (!prev || beforeJd - prev->s.u > kLongestSearchDays)
            return std::nullopt;
        std::vector<tCrossing> found;
        scan.Crossings(*prev, *cur, found);
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            if (it->r.jdUt >= beforeJd)
                continue;
            // Found anew from just before, with its pass counted.
            const auto again = FindReturnsAfter(rq, it->r.jdUt - 1e-6, 1);
            if (again.empty())
                return std::nullopt;
            return again.front();
        }
        cur = prev;
    }
    return std::nullopt;
}

} // namespace ortolan
