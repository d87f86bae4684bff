/*
 * Finds the Moon's void-of-course periods by walking from one of its sign ingresses to the next.
 * NextIngress locates each ingress by stepping in quarter days and then bisecting.
 * LastAspectBefore searches backward from that ingress in quarter-day windows for the latest exact
 * aspect to any body. LastAspectIn detects and bisects each aspect through the elongation of the
 * Moon from that body. Each period runs from the last aspect to the ingress; tSky carries the
 * options and body list all these steps share.
 */
#include "VoidMoon.h"

#include "Speculum.h"

#include "core/Bodies.h"
#include "core/Ephemeris.h"

#include <cmath>
#include <optional>

namespace ortolan::timing {

namespace {

// The Moon moves at least 11.7° a day: a quarter day never passes two
// aspect angles (30° apart) to one body, nor two signs.
constexpr double kStep = 0.25;
constexpr double kExact = 1e-7;  // days, about 0.01 s
// 240, 270 and 300 are the sextile, square and trine on the other side; they are mapped back
// below.
constexpr double kAngles[] = {0, 60, 90, 120, 180, 240, 270, 300};

struct tSky {
    const tVoidOptions& o;
    std::vector<int> bodies;
    // A failed longitude reads as 0.0.
    double Lon(double jd, int body) const { return BodyLongitude(jd, body, o.flags).value_or(0.0); }
    int MoonSign(double jd) const { return int(Lon(jd, code::Moon) / 30.0) % 12; }
    // Moon minus body, in [0, 360): it always grows.
    double Elongation(double jd, int body) const { return Norm360(Lon(jd, code::Moon) - Lon(jd, body)); }
};

double NextIngress(const tSky& sky, double jd) {
    const int sign = sky.MoonSign(jd);
    // The search steps forward by kStep while the sign is unchanged, so lo stays the last time
    // found in the old sign.
    double lo = jd, hi = jd + kStep;
    while (sky.MoonSign(hi) == sign) {
        lo = hi;
        hi += kStep;
    }
    while (hi - lo > kExact) {
        const double mid = 0.5 * (lo + hi);
        (sky.MoonSign(mid) == sign ? lo : hi) = mid;
    }
    // hi is in the new sign, at most kExact after the ingress.
    return hi;
}

struct tHit {
    double jd = 0.0;
    int body = 0, aspect = 0;
};

// The last exact aspect within (a, b] of the Moon to one body, if any.
std::optional<tHit> LastAspectIn(const tSky& sky, int body, double a, double b) {
    const double da = sky.Elongation(a, body);
    // span is how far the elongation grows over the window. Example: an elongation of 85 at a and
    // 95 at b gives span 10; 90 lies 5 ahead, so it is crossed.
    const double span = Norm360(sky.Elongation(b, body) - da);
    std::optional<double> crossed;
    for (double x : kAngles) {
        const double ahead = Norm360(x - da);
        // Among crossed angles, the one farthest ahead is the latest in time.
        if (ahead > 0 && ahead <= span && (!crossed || ahead > Norm360(*crossed - da)))
            crossed = x;
    }
    if (!crossed)
        return std::nullopt;
    double lo = a, hi = b;
    while (hi - lo > kExact) {
        const double mid = 0.5 * (lo + hi);
        (Norm180(sky.Elongation(mid, body) - *crossed) < 0 ? lo : hi) = mid;
    }
    // Example: 240 reports as 120, 270 as 90 and 300 as 60.
    const int aspect = int(*crossed > 180 ? 360 - *crossed : *crossed);
    return tHit{0.5 * (lo + hi), body, aspect};
}

std::optional<tHit> LastAspectBefore(const tSky& sky, double ingress) {
    // Never more than a sign's stay without an aspect to the Sun alone.
    for (double b = ingress; b > ingress - 30.0; b -= kStep) {
        std::optional<tHit> best;
        for (int body : sky.bodies)
            if (auto hit = LastAspectIn(sky, body, b - kStep, b); hit && (!best || hit->jd > best->jd))
                best = hit;
        if (best)
            return best;
    }
    return std::nullopt;
}

} // namespace

std::vector<tVoidPeriod> FindVoidPeriods(double fromJd, double toJd, const tVoidOptions& options,
                                         const std::atomic<bool>* cancel,
                                         const std::function<void(double jd)>& progress) {
    // The Moon itself is never among the bodies.
    tSky sky{options, {code::Sun, code::Mercury, code::Venus, code::Mars, code::Jupiter, code::Saturn}};
    if (options.modern)
        sky.bodies.insert(sky.bodies.end(), {code::Uranus, code::Neptune, code::Pluto});
    std::vector<tVoidPeriod> out;
    double t = fromJd;
    // cancel is read once per ingress.
    while (!(cancel && cancel->load())) {
        const double ingress = NextIngress(sky, t);
        const std::optional<tHit> last = LastAspectBefore(sky, ingress);
        const double start = last ? last->jd : ingress;
        // A period that starts at or before toJd is kept whole even if its ingress lies beyond
        // toJd.
        if (start > toJd)
            break;
        // Without an aspect in the search, the period starts and ends at the ingress, with body
        // and aspect -1.
        out.push_back({start, ingress, last ? last->body : -1, last ? last->aspect : -1, sky.MoonSign(ingress)});
        if (progress)
            progress(ingress);
        // Moving kExact past the ingress makes the next search start inside the new sign.
        t = ingress + kExact;
    }
    return out;
}

} // namespace ortolan::timing
