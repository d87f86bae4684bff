/*
 * Produces time-lord periods as flat lists of tLordPeriod for three techniques: profections,
 * firdaria and zodiacal releasing. Each level-1 period is followed directly in the list by its
 * subperiods; releasing writes deeper levels depth-first through recursion. PeriodsWithin filters
 * any such list to a window. Signs run 0 to 11, and SignRuler reads their lords from the dignity
 * table.
 */
#include "TimeLords.h"

#include "analysis/DignityTables.h"
#include "core/Bodies.h"

#include <algorithm>
#include <cmath>

namespace ortolan::timing {

// Reduces any integer to 0 to 11 first, so -1 gives 11 and 13 gives 1.
int SignRuler(int sign) { return SignHolder(tSignTable::Ruler, kClassicSystem, ((sign % 12) + 12) % 12); }

std::vector<tLordPeriod> PeriodsWithin(const std::vector<tLordPeriod>& periods, double fromJd, double toJd) {
    std::vector<tLordPeriod> out;
    for (const tLordPeriod& p : periods)
        if (p.endJd > fromJd && p.startJd < toJd)
            out.push_back(p);
    return out;
}

std::vector<tLordPeriod> Profections(double birthJd, const tProfectionOptions& o, int fromYear, int toYear) {
    std::vector<tLordPeriod> out;
    // The quadrant variant is used only when there are exactly 12 house signs.
    const bool quadrant = o.houseSigns.size() == 12;
    for (int year = std::max(0, fromYear); year <= toYear; ++year) {
        // Example: with whole signs from Aries, year 13 gives (0 + 13) % 12 = 1, Taurus. The
        // quadrant variant cycles its table with year % 12.
        const int sign = quadrant ? o.houseSigns[size_t(year % 12)] : (o.startSign + year) % 12;
        const double start = birthJd + year * o.yearDays;
        out.push_back({1, sign, SignRuler(sign), start, start + o.yearDays, false});
        for (int month = 0; month < 12; ++month) {
            // Month 0 shares the year's sign; each later month moves one sign on.
            const int monthSign = (sign + month) % 12;
            const double ms = start + month * o.yearDays / 12.0;
            out.push_back({2, monthSign, SignRuler(monthSign), ms, ms + o.yearDays / 12.0, false});
        }
    }
    return out;
}

namespace {

struct tFirdar {
    int lord;
    int years;
};

// The Chaldean order, slowest first.
constexpr int kChaldean[] = {code::Saturn, code::Jupiter, code::Mars, code::Sun,
                             code::Venus,  code::Mercury, code::Moon};

std::vector<tFirdar> FirdariaOrder(const tFirdariaOptions& o) {
    // The nine periods add up to 75 years.
    const tFirdar sun{code::Sun, 10}, venus{code::Venus, 8}, mercury{code::Mercury, 13}, moon{code::Moon, 9},
        saturn{code::Saturn, 11}, jupiter{code::Jupiter, 12}, mars{code::Mars, 7},
        north{code::TrueNode, 3}, south{code::SouthNode, 2};
    if (!o.night)
        return {sun, venus, mercury, moon, saturn, jupiter, mars, north, south};
    if (o.nodesAfterMars)
        return {moon, saturn, jupiter, mars, north, south, sun, venus, mercury};
    return {moon, saturn, jupiter, mars, sun, venus, mercury, north, south};
}

} // namespace

std::vector<tLordPeriod> Firdaria(double birthJd, const tFirdariaOptions& o, double toAge) {
    std::vector<tLordPeriod> out;
    const std::vector<tFirdar> order = FirdariaOrder(o);
    const double endJd = birthJd + toAge * o.yearDays;
    double start = birthJd;
    // The order repeats until a period starts at or after endJd, so the last period may run past
    // endJd.
    for (size_t i = 0; start < endJd; i = (i + 1) % order.size()) {
        const tFirdar f = order[i];
        const double length = f.years * o.yearDays;
        out.push_back({1, -1, f.lord, start, start + length, false});
        // The nodes are not in the Chaldean list, so their periods get no subperiods.
        const auto first = std::find(std::begin(kChaldean), std::end(kChaldean), f.lord);
        if (first != std::end(kChaldean)) {
            const size_t k0 = size_t(first - std::begin(kChaldean));
            for (size_t k = 0; k < 7; ++k) {
                const double ps = start + double(k) * length / 7.0;
                // Sub-lords start with the period's own lord in Chaldean order. Example: the Sun's
                // 10 years split into Sun, Venus, Mercury, Moon, Saturn, Jupiter and Mars, each
                // about 1.43 years.
                out.push_back({2, -1, kChaldean[(k0 + k) % 7], ps, ps + length / 7.0, false});
            }
        }
        start += length;
    }
    return out;
}

int ReleasingYears(int sign, bool capricorn30) {
    static constexpr int kYears[12] = {15, 8, 20, 25, 19, 20, 8, 15, 12, 27, 30, 12};
    sign = ((sign % 12) + 12) % 12;
    // Sign 9 (Capricorn) takes 30 years instead of its table value only when capricorn30 is set.
    return sign == 9 && capricorn30 ? 30 : kYears[sign];
}

namespace {

// The periods of one level inside [start, end), beginning at `sign`, and
// below each the next levels.
void ReleaseLevel(int level, int sign, double start, double end, const tReleasingOptions& o, double stopJd,
                  std::vector<tLordPeriod>& out) {
    // The unit is yearDays on level 1, yearDays/12 on level 2 and yearDays/144 on level 3. With
    // the default 360 days, that is 30 days on level 2 and 2.5 days on level 3.
    const double unit = o.yearDays / std::pow(12.0, level - 1);
    int cycleStart = sign;
    bool loosed = false;
    bool first = true;
    double t = start;
    // The 1e-9 margin keeps rounding error from adding a sliver of a period at the parent's end.
    while (t < end - 1e-9 && t < stopJd) {
        // The twelve signs add up to 211 units, so a level loosens only inside a parent longer
        // than 211 of its units. Example: level-1 Capricorn, 27 years at 360 days, spans 324
        // level-2 months, so it loosens after 211 months. After loosening, cycleStart is reset, so
        // it can loosen again, and every later period in this call is marked loosed.
        if (!first && sign == cycleStart) {
            // Come round to the sign it began from: the bond is loosed.
            sign = (cycleStart + 6) % 12;
            cycleStart = sign;
            loosed = true;
        }
        first = false;
        const double length = ReleasingYears(sign, o.capricorn30) * unit;
        // Level-1 periods are never cut; deeper periods are cut at their parent's end.
        const double periodEnd = level == 1 ? t + length : std::min(t + length, end);
        out.push_back({level, sign, SignRuler(sign), t, periodEnd, loosed});
        if (level < o.levels)
            ReleaseLevel(level + 1, sign, t, periodEnd, o, stopJd, out);
        t = periodEnd;
        sign = (sign + 1) % 12;
    }
}

} // namespace

std::vector<tLordPeriod> Releasing(double birthJd, const tReleasingOptions& o, double toAge) {
    std::vector<tLordPeriod> out;
    tReleasingOptions opts = o;
    opts.levels = std::clamp(o.levels, 1, 4);
    // The stop date counts toAge in kDaysPerYearOfLife days, whatever yearDays is.
    const double stopJd = birthJd + toAge * kDaysPerYearOfLife;
    ReleaseLevel(1, o.lotSign, birthJd, stopJd, opts, stopJd, out);
    return out;
}

} // namespace ortolan::timing
