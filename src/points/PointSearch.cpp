#include "PointSearch.h"

#include "FixedStars.h"

#include "core/Bodies.h"
#include "core/Ephemeris.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace ortolan {

namespace {

constexpr double kDayTolerance = 1e-6;

double StepOf(int movingCode) { return movingCode == code::Moon ? 0.25 : 1.0; }

double Wrapped(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180.0)
        d -= 360.0;
    else if (d <= -180.0)
        d += 360.0;
    return d;
}

// f returns std::nullopt when the ephemeris fails.
using tFunction = std::function<std::optional<double>(double jd)>;

// Scans [from, to] for sign changes of f; a change larger than jump is a
// wrap of the longitude, not a root. Each root is halved to kDayTolerance.
tPointSearchResult Scan(const tFunction& f, double from, double to, double step, double jump,
                        const std::atomic<bool>* cancel, const std::function<void(double, tPointSearchResult&)>& found) {
    tPointSearchResult r;
    std::optional<double> fa = f(from);
    if (!fa) {
        r.error = QStringLiteral("no ephemeris data at the start");
        return r;
    }
    for (double a = from; a < to;) {
        if (cancel && cancel->load()) {
            r.cancelled = true;
            return r;
        }
        const double b = std::min(a + step, to);
        const std::optional<double> fb = f(b);
        if (!fb) {
            r.error = QStringLiteral("no ephemeris data");
            return r;
        }
        const bool change = (*fa < 0.0) != (*fb < 0.0) || *fb == 0.0;
        if (change && std::fabs(*fb - *fa) < jump) {
            double lo = a, hi = b, flo = *fa;
            while (hi - lo > kDayTolerance) {
                const double mid = 0.5 * (lo + hi);
                const std::optional<double> fm = f(mid);
                if (!fm)
                    break;
                if ((*fm < 0.0) == (flo < 0.0) && *fm != 0.0) {
                    lo = mid;
                    flo = *fm;
                } else {
                    hi = mid;
                }
            }
            found(0.5 * (lo + hi), r);
        }
        a = b;
        fa = fb;
    }
    return r;
}

std::optional<double> Position(double jd, int body, int flags, int index, double* speed = nullptr) {
    double xx[6];
    char serr[AS_MAXCH];
    if (swe_calc_ut(jd, body, flags, xx, serr) < 0)
        return std::nullopt;
    if (speed)
        *speed = xx[3];
    return xx[index];
}

} // namespace

tPointSearchResult FindStarConjunctions(int movingCode, const QString& star, double fromJd, double toJd, int flags,
                                        const std::atomic<bool>* cancel) {
    const int bodyFlags = flags | SEFLG_SPEED;
    const auto starLon = [&](double jd) -> std::optional<double> {
        const std::optional<tStarPosition> s = ComputeStar(star, jd, flags & ~SEFLG_SPEED);
        return s ? std::optional<double>(s->lon) : std::nullopt;
    };
    const tFunction f = [&](double jd) -> std::optional<double> {
        const std::optional<double> m = Position(jd, movingCode, bodyFlags, 0), s = starLon(jd);
        if (!m || !s)
            return std::nullopt;
        return Wrapped(*m - *s);
    };
    QString error;
    if (!ComputeStar(star, fromJd, flags & ~SEFLG_SPEED, &error)) {
        tPointSearchResult r;
        r.error = error;
        return r;
    }
    return Scan(f, fromJd, toJd, StepOf(movingCode), 90.0, cancel, [&](double jd, tPointSearchResult& r) {
        double speed = 0;
        tPointHit h;
        h.jdUt = jd;
        h.value = Position(jd, movingCode, bodyFlags, 0, &speed).value_or(0.0);
        h.target = starLon(jd).value_or(0.0);
        h.retrograde = speed < 0;
        r.hits.push_back(h);
    });
}

tPointSearchResult FindParallels(int movingCode, double natalDecl, double fromJd, double toJd, int flags,
                                 const std::atomic<bool>* cancel) {
    const int equFlags = (flags | SEFLG_SPEED | SEFLG_EQUATORIAL) & ~SEFLG_SIDEREAL;
    tPointSearchResult all;
    for (const tParallelKind kind : {tParallelKind::Parallel, tParallelKind::Contraparallel}) {
        const double target = kind == tParallelKind::Parallel ? natalDecl : -natalDecl;
        const tFunction f = [&](double jd) -> std::optional<double> {
            const std::optional<double> d = Position(jd, movingCode, equFlags, 1);
            return d ? std::optional<double>(*d - target) : std::nullopt;
        };
        tPointSearchResult r = Scan(f, fromJd, toJd, StepOf(movingCode), 1e9, cancel, [&](double jd, tPointSearchResult& res) {
            double speed = 0;
            tPointHit h;
            h.jdUt = jd;
            h.value = Position(jd, movingCode, equFlags, 1).value_or(0.0);
            Position(jd, movingCode, flags | SEFLG_SPEED, 0, &speed);
            h.target = target;
            h.kind = kind;
            h.retrograde = speed < 0;
            res.hits.push_back(h);
        });
        all.hits.insert(all.hits.end(), r.hits.begin(), r.hits.end());
        all.cancelled = all.cancelled || r.cancelled;
        if (!r.error.isEmpty())
            all.error = r.error;
        // A natal declination of 0 gives the same moments twice.
        if (natalDecl == 0.0)
            break;
    }
    std::sort(all.hits.begin(), all.hits.end(), [](const tPointHit& a, const tPointHit& b) { return a.jdUt < b.jdUt; });
    return all;
}

} // namespace ortolan
