#include "RootFinder.h"

#include <cmath>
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

} // namespace ortolan
