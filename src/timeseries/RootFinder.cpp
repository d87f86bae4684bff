#include "RootFinder.h"

#include <cmath>
#include <utility>
#include <limits>

namespace ortolan {

tBracket NarrowSignChange(tSearchBodies& bodies, tSearchState a, tSearchState b,
                          const std::function<double(const tSearchState&)>& f,
                          double fTolerance, double uTolerance) {
    tBracket r{a, b, f(a), f(b)};
    double wa = r.fa, wb = r.fb;  // the values false position uses (Illinois-scaled)
    int side = 0;                 // which end moved in the last step: -1 a, +1 b
    double previous = a.u;
    const auto take = [&](const tSearchState& m) {
        const double fm = f(m);
        if ((fm < 0) == (r.fa < 0)) {
            r.a = m;
            r.fa = wa = fm;
            if (side == -1)
                wb /= 2;  // Illinois: pull the end that stayed
            side = -1;
        } else {
            r.b = m;
            r.fb = wb = fm;
            if (side == 1)
                wa /= 2;
            side = 1;
        }
        return fm;
    };
    for (int i = 0; i < 60; ++i) {
        if (std::abs(r.fa) <= fTolerance || std::abs(r.fb) <= fTolerance ||
            std::abs(r.b.u - r.a.u) <= uTolerance)
            break;
        double u = (r.a.u * wb - r.b.u * wa) / (wb - wa);
        const double width = r.b.u - r.a.u;
        // Halve when false position would creep along an end.
        if (!std::isfinite(u) || std::abs(u - r.a.u) < 1e-3 * std::abs(width) ||
            std::abs(r.b.u - u) < 1e-3 * std::abs(width))
            u = (r.a.u + r.b.u) / 2;
        const double fm = take(bodies.At(u));
        if (std::abs(fm) <= fTolerance)
            break;
        if (std::abs(u - previous) <= uTolerance / 4) {
            // The estimate has settled: close the bracket around it from the
            // side of the end that stayed.
            const bool aMoved = side == -1;
            const double probe = aMoved ? std::min(u + uTolerance / 2, r.b.u) : std::max(u - uTolerance / 2, r.a.u);
            take(bodies.At(probe));
        }
        previous = u;
    }
    return r;
}

tBracket NewtonSignChange(tSearchBodies& bodies, tSearchState a, tSearchState b,
                          const std::function<double(const tSearchState&)>& f,
                          const std::function<double(const tSearchState&)>& slope,
                          double fTolerance, double uTolerance) {
    tBracket r{a, b, f(a), f(b)};
    double wa = r.fa, wb = r.fb;  // false position values (Illinois-scaled)
    int side = 0;
    // The last exactly computed point Newton continues from; the scan's
    // ends may carry an extrapolated target, so they start it only when exact.
    const bool aNearer = std::abs(r.fa) <= std::abs(r.fb);
    tSearchState last = aNearer ? r.a : r.b;
    double fLast = aNearer ? r.fa : r.fb;
    bool newtonOk = true;
    for (int i = 0; i < 60; ++i) {
        if ((std::abs(r.fa) <= fTolerance && !r.a.extrapolated) ||
            (std::abs(r.fb) <= fTolerance && !r.b.extrapolated) || std::abs(r.b.u - r.a.u) <= uTolerance)
            break;
        const double lo = std::min(r.a.u, r.b.u), hi = std::max(r.a.u, r.b.u);
        const double width = hi - lo;
        double u = std::numeric_limits<double>::quiet_NaN();
        if (newtonOk) {
            const double d = slope(last);
            if (std::isfinite(d) && d != 0.0)
                u = last.u - fLast / d;
        }
        if (!std::isfinite(u) || u <= lo || u >= hi) {
            u = (r.a.u * wb - r.b.u * wa) / (wb - wa);
            if (!std::isfinite(u) || u - lo < 1e-3 * width || hi - u < 1e-3 * width)
                u = (r.a.u + r.b.u) / 2;
        }
        const tSearchState m = bodies.At(u);
        const double fm = f(m);
        newtonOk = std::abs(fm) <= std::abs(fLast) / 2;
        last = m;
        fLast = fm;
        if ((fm < 0) == (r.fa < 0)) {
            r.a = m;
            r.fa = wa = fm;
            if (side == -1)
                wb /= 2;
            side = -1;
        } else {
            r.b = m;
            r.fb = wb = fm;
            if (side == 1)
                wa /= 2;
            side = 1;
        }
        if (std::abs(fm) <= fTolerance)
            break;
    }
    return r;
}

tBracket BrentSignChange(tSearchBodies& bodies, tSearchState a, tSearchState b,
                         const std::function<double(const tSearchState&)>& f,
                         double fTolerance, double uTolerance) {
    // b is the best estimate, a the other end of the bracket, c the previous b.
    double fa = f(a), fb = f(b);
    if (std::abs(fa) < std::abs(fb)) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    tSearchState c = a;
    double fc = fa;
    double d = 0;         // the b before c
    bool halved = true;   // the last step halved the bracket
    for (int i = 0; i < 60; ++i) {
        // A scan end may carry an extrapolated target: it ends the search only when exact.
        if ((std::abs(fb) <= fTolerance && !b.extrapolated) || std::abs(b.u - a.u) <= uTolerance)
            break;
        double u;
        if (fa != fc && fb != fc)
            u = a.u * fb * fc / ((fa - fb) * (fa - fc)) + b.u * fa * fc / ((fb - fa) * (fb - fc)) +
                c.u * fa * fb / ((fc - fa) * (fc - fb));
        else
            u = b.u - fb * (b.u - a.u) / (fb - fa);
        const double quarter = (3 * a.u + b.u) / 4;
        const bool outside = !std::isfinite(u) || (u - quarter) * (u - b.u) >= 0;
        // Halve unless the interpolation gains at least as fast as halving would.
        const double slack = uTolerance / 2;
        if (outside || (halved && std::abs(u - b.u) >= std::abs(b.u - c.u) / 2) ||
            (!halved && std::abs(u - b.u) >= std::abs(c.u - d) / 2) || (halved && std::abs(b.u - c.u) < slack) ||
            (!halved && std::abs(c.u - d) < slack)) {
            u = (a.u + b.u) / 2;
            halved = true;
        } else {
            halved = false;
        }
        const tSearchState m = bodies.At(u);
        const double fm = f(m);
        d = c.u;
        c = b;
        fc = fb;
        if ((fa < 0) != (fm < 0)) {
            b = m;
            fb = fm;
        } else {
            a = m;
            fa = fm;
        }
        if (std::abs(fa) < std::abs(fb)) {
            std::swap(a, b);
            std::swap(fa, fb);
        }
    }
    return {a, b, fa, fb};
}

} // namespace ortolan
