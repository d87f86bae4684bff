/*
 * Normalises the three list positions under the cycle-mode and progression rules, derives the
 * natal, moving and midpoint codes, and collects error keys. It also sets the end year and step
 * sizes of a later list search. CheckSelections works on its own copy of the selections and
 * returns the adjusted copy together with everything derived from it. SearchEndYear can also be
 * called on its own.
 */
#include "SelectionRules.h"

#include "SelectionLists.h"

#include <algorithm>
#include <utility>

namespace ortolan {

int SearchEndYear(bool eventChart, int t, int year, bool shortOutput) {
    // 2399 unless the chart kind or a short-range code sets another end.
    int end = 2399;
    // For event charts the search span after the chart year shrinks as the body gets faster: the
    // Moon gets 2 years (chart year 2000 ends in 2002), the slowest bodies 100.
    if (eventChart) {
        if (t == code::Moon)
            end = year + 2;
        else if (t == code::Sun || t == code::Mercury || t == code::Venus)
            end = year + 5;
        else if (t == code::Mars || t == code::Jupiter || t == code::Ceres)
            end = year + 20;
        else
            end = year + 100;
    } else if (t == code::Moon && !shortOutput) {
        end = year + 2;
    }
    // The separate asteroid files and the progressed Quaoar/Sedna end there.
    static constexpr int kShortRange[] = {code::Nessus, code::Asbolus, code::Quaoar,
                                          code::Sedna, 211, 212};
    // Applied last, so these codes end at 2095 whatever end was chosen above.
    if (std::find(std::begin(kShortRange), std::end(kShortRange), t) != std::end(kShortRange))
        end = 2095;
    return end;
}

namespace {

bool IsSlowMovingCode(int t) {
    static constexpr int kSlow[] = {5, 6, 7, 8, 9, 15, 16, 200, 220, 221,
                                    code::Nessus, code::Asbolus, code::Quaoar};
    if (t >= 202 && t <= 214)
        return true;
    return std::find(std::begin(kSlow), std::end(kSlow), t) != std::end(kSlow);
}

} // namespace

tSelectionCheck CheckSelections(tSelections sel, const tSelectionOptions& o, int year) {
    tSelectionCheck r;
    // Lambdas, so that the codes are read again after the positions may have been swapped.
    const auto birthCode = [&] { return BirthListCode(sel.birthPos, o.lilith); };
    const auto transitCode = [&] { return TransitListCode(sel.transitPos, o.lilith); };

    if (o.cycleMode) {
        // Cycle mode needs two different moving bodies, each ranked below 100; natal-only mode
        // skips the sameness check.
        if (!o.natalOnly && sel.birthPos == sel.transitPos) {
            r.errors << QStringLiteral("Err01");
        } else if (ListPositionRank(sel.birthPos) >= 100 ||
                   ListPositionRank(sel.transitPos) >= 100) {
            r.errors << QStringLiteral("Err02");
        } else {
            // A midpoint has no place between two moving bodies, so it is cleared.
            sel.midpointPos = 0;
            // The natal list always holds the slower body.
            if (ListPositionRank(sel.birthPos) < ListPositionRank(sel.transitPos))
                std::swap(sel.birthPos, sel.transitPos);
        }
    } else if (IsProgressedCode(birthCode()) && IsProgressedCode(transitCode())) {
        // Two progressed codes are ordered by rank just as in cycle mode.
        sel.midpointPos = 0;
        if (ListPositionRank(sel.birthPos) < ListPositionRank(sel.transitPos))
            std::swap(sel.birthPos, sel.transitPos);
    }

    const int n = birthCode();
    // Past the bodies, only AC and MC keep a midpoint.
    if (sel.birthPos >= 19 && n != code::Ascendant && n != code::Midheaven)
        sel.midpointPos = 0;
    int m = MidpointListCode(sel.midpointPos, o.lilith);
    // A midpoint of the natal body with itself is dropped.
    if (m == n) {
        sel.midpointPos = 0;
        m = code::None;
    }
    const int t = transitCode();

    r.endYear = SearchEndYear(o.eventChart, t, year, o.shortOutput);

    if (IsProgressedCode(n) && IsProgressedCode(t) && n == t)
        r.errors << QStringLiteral("Err03");
    if (IsProgressedCode(n) && (t == 220 || t == 221))
        r.errors << QStringLiteral("Err031");
    // The Moon's meetings with each body in turn are left out of its lists (too
    // many): asked for them alone, the list would stand empty as if nothing happened.
    if (!o.natalOnly && !o.cycleMode && n == code::AllPlanets && t == code::Moon)
        r.errors << QStringLiteral("Err032");

    r.H12Transit = IsSlowMovingCode(t);
    const double v = TransitStepValue(sel.transitPos);
    // Progressed natal points use 0.3 of the step; e.g. transit position 5 (value 630) gives a
    // scan step of 1.75 days, or 0.525 when progressed.
    const double factor = IsProgressedCode(n) ? 0.3 : 1.0;
    r.scanStep = v / 360.0 * factor;
    r.refineStep = v / 40000.0 * factor;

    // The returned selections carry any swap and cleared midpoint made above.
    r.selections = sel;
    r.natalCode = n;
    r.movingCode = t;
    r.midpointCode = m;
    return r;
}

} // namespace ortolan
