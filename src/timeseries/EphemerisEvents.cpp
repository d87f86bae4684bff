#include "EphemerisEvents.h"

#include "MotionBounds.h"
#include "SearchAspects.h"
#include "TransitSearch.h"

#include "core/ChartClock.h"
#include "core/Ephemeris.h"
#include "core/SelectionLists.h"
#include "core/SelectionRules.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ortolan {

namespace {

double NatalLongitude(const tListChart& c, int natalCode) {
    const tChartList& list = c.chart.planets;
    if (natalCode == code::Ascendant)
        return list.size() > size_t(kAscendantPos) ? list[kAscendantPos].PlanetPos : 0.0;
    if (natalCode == code::Midheaven)
        return list.size() > size_t(kMidheavenPos) ? list[kMidheavenPos].PlanetPos : 0.0;
    const int pos = ListPosOf(natalCode);
    return pos >= 0 && size_t(pos) < list.size() ? list[size_t(pos)].PlanetPos : 0.0;
}

bool NatalValid(const tListChart& c, int natalCode) {
    const tChartList& list = c.chart.planets;
    if (natalCode == code::Ascendant || natalCode == code::Midheaven)
        return list.size() == size_t(kChartListSize);
    const int pos = ListPosOf(natalCode);
    return pos >= 0 && size_t(pos) < list.size() && list[size_t(pos)].Valid;
}

// The year of an instant in the chart's zone, as the search counts years.
int ZoneYear(const tListChart& c, double jdUt) {
    const double local = jdUt + FixedZoneDays(c.dTZ, c.place.lon);
    return CalendarMoment(local, true).year;
}

// The search of one moving body against one natal code (180: none) over the
// years of the period.
tTransitResult RunPair(const tEphemerisQuery& q, int body, int natalCode, const std::atomic<bool>* stop) {
    // The positions of the codes in the lists (the moving node is the mean
    // node there, the natal node the true one).
    const tLilith lilith = q.chart.settings.lilith;
    const auto positionOf = [lilith](int (*listCode)(int, tLilith), int size, int c) {
        for (int pos = 0; pos < size; ++pos)
            if (listCode(pos, lilith) == c)
                return pos;
        return -1;
    };
    tSelections sel;
    sel.transitPos = positionOf(&TransitListCode, kTransitListSize, body);
    sel.birthPos = positionOf(&BirthListCode, kBirthListSize, natalCode);
    tSelectionOptions so;
    so.lilith = lilith;
    const tSelectionCheck check = CheckSelections(sel, so, ZoneYear(q.chart, q.fromJd));
    tListRange range;
    range.transitDay = q.fromJd;
    range.firstYear = ZoneYear(q.chart, q.fromJd);
    range.lastYear = ZoneYear(q.chart, q.toJd);
    range.anchorYear = range.firstYear;
    tListOptions options;
    options.ephePath = q.ephePath;
    const tTransitRequest request = TransitRequestFor(q.chart, check, range, options);
    static const tListTexts texts;
    tTransitSearch search(request, texts);
    return search.Run(stop);
}

bool InPeriod(const tEphemerisQuery& q, double jd) { return jd >= q.fromJd && jd <= q.toJd; }


// The longitudes a body passes through over a period (unwrapped, widened by
// what it can move between two computed positions), so that searches of
// natal points it cannot meet at a multiple of 45° are left out. None when
// it may meet every point or its motion has no measured bounds.
struct tLongitudeSpan {
    double low = 0.0, high = 0.0;
    bool MayMeet(double natalLon) const {
        for (int k = 0; k < 8; ++k) {
            const double target = natalLon + 45.0 * k;
            // The multiple of 360° nearest above low.
            const double at = target + 360.0 * std::ceil((low - target) / 360.0);
            if (at <= high)
                return true;
        }
        return false;
    }
};

std::optional<tLongitudeSpan> LongitudeSpan(int body, double fromJd, double toJd, int flags) {
    const std::optional<tMotionBounds> bounds = MotionBoundsOf(body);
    if (!bounds || toJd <= fromJd)
        return std::nullopt;
    const double fastest = std::max(std::abs(bounds->minSpeed), std::abs(bounds->maxSpeed));
    // Steps of at most a degree of motion; half a step's motion either side.
    const int steps = std::max(1, int(std::ceil((toJd - fromJd) * fastest)));
    const double margin = fastest * (toJd - fromJd) / steps / 2 + 0.05;
    tLongitudeSpan span;
    double last = 0.0;
    for (int k = 0; k <= steps; ++k) {
        const auto lon = BodyLongitude(fromJd + (toJd - fromJd) * k / steps, body, flags & ~kSpeedFlag);
        if (!lon)
            return std::nullopt;  // the search itself says what failed
        const double unwrapped = k == 0 ? *lon : last + SignedArc(*lon, last);
        span.low = k == 0 ? unwrapped : std::min(span.low, unwrapped);
        span.high = k == 0 ? unwrapped : std::max(span.high, unwrapped);
        if (span.high - span.low + 2 * margin >= 45.0)
            return std::nullopt;  // every natal point is met
        last = unwrapped;
    }
    span.low -= margin;
    span.high += margin;
    return span;
}

} // namespace

std::vector<int> DefaultEphemerisBodies() {
    return {code::Sun,    code::Moon,   code::Mercury, code::Venus, code::Mars,     code::Jupiter,
            code::Saturn, code::Uranus, code::Neptune, code::Pluto, code::MeanNode, code::Chiron};
}

std::vector<int> EphemerisNatalPoints() {
    return {code::Sun,     code::Moon,  code::Mercury,  code::Venus,  code::Mars,      code::Jupiter,
            code::Saturn,  code::Uranus, code::Neptune, code::Pluto,  code::TrueNode,  code::Chiron,
            code::Ascendant, code::Midheaven};
}

bool IsEphemerisDial(int dial) { return dial == 360 || dial == 90 || dial == 45; }

bool DialHasAngle(int dial, int angle) {
    if (angle % 45 != 0 || angle < 0 || angle >= 360)
        return false;
    if (dial == 360)
        return angle == 0;
    if (dial == 90)
        return angle % 90 == 0;
    return dial == 45;
}

tEphemerisEvents FindEphemerisEvents(const tEphemerisQuery& q, const std::atomic<bool>* stop,
                                     const std::function<void(int, int)>& progress) {
    tEphemerisEvents e;
    e.fromJd = q.fromJd;
    e.toJd = q.toJd;
    const bool moonShown = q.toJd - q.fromJd <= kEphemerisMoonDays;
    std::vector<int> bodies, natal;
    for (int body : q.bodies)
        if (!((body == code::Moon && !moonShown) || (ListPosOf(body) < 0 && body != code::MeanNode)))
            bodies.push_back(body);
    for (int natalCode : q.natal)
        if (NatalValid(q.chart, natalCode))
            natal.push_back(natalCode);
    const int total = int(bodies.size() * (natal.size() + 1));
    int done = 0;
    const auto step = [&] {
        ++done;
        if (progress)
            progress(done, total);
    };
    const int flags = ChartFlags(q.chart.settings);
    for (int body : bodies) {
        const std::optional<tLongitudeSpan> span = LongitudeSpan(body, q.fromJd, q.toJd, flags);
        for (int natalCode : natal) {
            const double natalLon = NatalLongitude(q.chart, natalCode);
            if (span && !span->MayMeet(natalLon)) {
                step();  // the body never comes near a multiple of 45° from this point
                continue;
            }
            const tTransitResult r = RunPair(q, body, natalCode, stop);
            e.failed = e.failed || r.failed;
            e.cancelled = e.cancelled || r.cancelled;
            for (const tListHit& h : r.hits) {
                if (h.event != tHitEvent::Aspect || !InPeriod(q, h.hit.When))
                    continue;
                // The search measures target minus moving body; the picture
                // the moving body's distance from the natal point.
                const int angle = (360 - int(std::lround(h.angle))) % 360;
                if (angle % 45 != 0)
                    continue;  // trines, sextiles, quincunxes
                e.meetings.push_back({body, natalCode, angle, h.hit.When, h.hit.Pos});
            }
            step();
            if (stop && stop->load())
                break;
        }
        if (stop && stop->load()) {
            e.cancelled = true;
            break;
        }
        const tTransitResult r = RunPair(q, body, code::EphemerisOnly, stop);
        e.failed = e.failed || r.failed;
        e.cancelled = e.cancelled || r.cancelled;
        for (const tListHit& h : r.hits) {
            if (!InPeriod(q, h.hit.When))
                continue;
            if (h.event == tHitEvent::Station) {
                e.stations.push_back({body, h.hit.When, h.hit.Pos, h.stationDir});
            } else if (h.event == tHitEvent::Ingress) {
                e.ingresses.push_back({body, h.hit.When, std::clamp(int(h.hit.Pos / 30.0), 0, 11)});
            }
        }
        step();
        if (stop && stop->load()) {
            e.cancelled = true;
            break;
        }
    }
    const auto byTime = [](const auto& a, const auto& b) { return a.jdUt < b.jdUt; };
    std::stable_sort(e.meetings.begin(), e.meetings.end(), byTime);
    std::stable_sort(e.stations.begin(), e.stations.end(), byTime);
    std::stable_sort(e.ingresses.begin(), e.ingresses.end(), byTime);
    return e;
}

std::vector<tEphemerisMeeting> MeetingsOfDial(const tEphemerisEvents& events, int dial) {
    std::vector<tEphemerisMeeting> out;
    for (const tEphemerisMeeting& m : events.meetings)
        if (DialHasAngle(dial, m.angle))
            out.push_back(m);
    return out;
}

namespace {

// Days between two computed positions of a body's curve; the columns between
// are interpolated (cubic through four computed positions), far below a
// pixel's error for these steps.
double ComputedStepDays(int body) {
    switch (body) {
    case code::Moon: return 0.25;
    case code::Mercury: return 4.0;
    case code::Venus: return 6.0;
    case code::Mars: return 8.0;
    case code::Sun: return 10.0;
    case code::Jupiter: case code::Saturn: case code::Chiron: return 15.0;
    case code::Uranus: case code::Neptune: case code::Pluto: return 20.0;
    case code::MeanNode: return 30.0;
    default: return 2.0;
    }
}


// Nutation in longitude (degrees) over a period, every few days; linear
// between (its shortest terms are far below a pixel). Zero where the
// ephemeris cannot give it and when empty.
struct tNutationTable {
    double fromJd = 0.0, step = 1.0;
    std::vector<double> dpsi;
    double At(double jd) const {
        if (dpsi.empty())
            return 0.0;
        const double at = std::clamp((jd - fromJd) / step, 0.0, double(dpsi.size() - 1));
        const size_t i = std::min(size_t(at), dpsi.size() - 1);
        const size_t j = std::min(i + 1, dpsi.size() - 1);
        return dpsi[i] + (at - double(i)) * (dpsi[j] - dpsi[i]);
    }
};

tNutationTable NutationTable(double fromJd, double toJd) {
    tNutationTable t;
    t.fromJd = fromJd;
    t.step = 8.0;
    const int n = int(std::ceil((toJd - fromJd) / t.step)) + 1;
    for (int k = 0; k < n; ++k) {
        double xx[6] = {};
        char serr[AS_MAXCH] = {};
        if (swe_calc_ut(fromJd + k * t.step, SE_ECL_NUT, 0, xx, serr) < 0)
            return {};
        t.dpsi.push_back(xx[2]);
    }
    return t;
}
} // namespace

std::vector<tEphemerisCurve> SampleEphemeris(const std::vector<int>& bodies, double fromJd, double toJd,
                                             int columns, int flags) {
    std::vector<tEphemerisCurve> curves;
    const int n = std::max(columns, 2);
    const double step = (toJd - fromJd) / (n - 1);
    const bool moonShown = toJd - fromJd <= kEphemerisMoonDays;
    // Tropical positions without nutation cost half as much; nutation in
    // longitude moves every longitude of the date alike and changes slowly,
    // so it is computed every few days and added (sidereal positions are
    // computed whole).
    const tNutationTable nutation = (flags & SEFLG_SIDEREAL) == 0 ? NutationTable(fromJd, toJd) : tNutationTable{};
    const int bodyFlags = (flags & ~kSpeedFlag) | (nutation.dpsi.empty() ? 0 : SEFLG_NONUT);
    for (int body : bodies) {
        tEphemerisCurve c;
        c.body = body;
        if (body != code::Moon || moonShown) {
            const int stride = std::max(1, int(ComputedStepDays(body) / step));
            // The computed columns: every stride-th and the last.
            std::vector<int> knots;
            for (int k = 0; k < n - 1; k += stride)
                knots.push_back(k);
            knots.push_back(n - 1);
            std::vector<double> lon(knots.size());
            for (size_t i = 0; i < knots.size(); ++i) {
                const double jd = fromJd + knots[i] * step;
                const auto l = BodyLongitude(jd, body, bodyFlags);
                c.valid = c.valid && l.has_value();
                lon[i] = l.value_or(0.0) + nutation.At(jd);
                if (i > 0)  // unwrapped, so that interpolation never crosses 0°
                    lon[i] = lon[i - 1] + SignedArc(lon[i], lon[i - 1]);
            }
            c.lon.resize(size_t(n));
            for (size_t i = 0; i + 1 < knots.size(); ++i) {
                // Four knots around the interval, fewer at the ends.
                const size_t a = i == 0 ? 0 : i - 1;
                const size_t b = std::min(knots.size() - 1, a + 3);
                for (int k = knots[i]; k < knots[i + 1]; ++k) {
                    double value = 0;
                    for (size_t p = a; p <= b; ++p) {
                        double w = 1;
                        for (size_t q = a; q <= b; ++q)
                            if (q != p)
                                w *= double(k - knots[q]) / double(knots[p] - knots[q]);
                        value += w * lon[p];
                    }
                    c.lon[size_t(k)] = k == knots[i] ? lon[i] : value;
                }
            }
            c.lon[size_t(n - 1)] = lon.back();
            for (double& l : c.lon)
                l = std::fmod(std::fmod(l, 360.0) + 360.0, 360.0);
            if (!c.valid)
                c.lon.clear();
        }
        curves.push_back(std::move(c));
    }
    return curves;
}

std::vector<tEphemerisCurve> ResampleCurves(const std::vector<tEphemerisCurve>& curves, int columns) {
    std::vector<tEphemerisCurve> out;
    const int n = std::max(columns, 2);
    for (const tEphemerisCurve& c : curves) {
        tEphemerisCurve r;
        r.body = c.body;
        r.valid = c.valid;
        if (c.lon.size() >= 2) {
            r.lon.resize(size_t(n));
            const double last = double(c.lon.size() - 1);
            for (int k = 0; k < n; ++k) {
                const double at = double(k) / (n - 1) * last;
                const size_t i = std::min(size_t(at), c.lon.size() - 2);
                const double t = at - double(i);
                const double l = c.lon[i] + t * SignedArc(c.lon[i + 1], c.lon[i]);
                r.lon[size_t(k)] = std::fmod(l + 360.0, 360.0);
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace ortolan
