/*
 * Prepares a list search from a chart: ListRangeFor picks the start instant and years, SearchOrder
 * arranges the chart's points, and ListHeadingFor names the list or refuses it. ListTextsFor
 * gathers the language texts for lines. TransitRequestFor packs the chart, the checked selections,
 * the range and the options into one request, and calls SearchOrder itself.
 */
#include "ListStart.h"

#include "core/CommaText.h"

#include <algorithm>

namespace ortolan {

tListRange ListRangeFor(int t, bool eventChart, double chartJd, int chartYear, double otherJd,
                        int otherYear, int endYear, int currentYear) {
    tListRange r{chartJd, chartYear, endYear, currentYear};
    // Example: for the Moon of a non-event chart, with the other chart in 2020, the search starts
    // 365 days before that chart's instant, covers 2019 to 2022 and scrolls to 2020. Event charts
    // of other bodies start 1460 days and four years early. Only the first case changes lastYear.
    if (t == code::Moon && !eventChart) {
        r.transitDay = otherJd - 365.0;
        r.firstYear = otherYear - 1;
        r.lastYear = r.firstYear + 3;
        r.anchorYear = r.firstYear + 1;
    } else if (eventChart) {
        if (t != code::Moon) {
            r.transitDay -= 1460.0;
            r.firstYear -= 4;
        }
        r.anchorYear = chartYear;
    }
    return r;
}

std::array<tPlanet, 21> SearchOrder(const tChartList& chart, int t, int n, bool H12Transit) {
    std::array<tPlanet, 21> order{};
    // Slots that a short chart leaves unfilled stay value-initialized and are sorted along with
    // the rest.
    for (int i = 0; i < kBodyCount && i < static_cast<int>(chart.size()); ++i)
        order[i] = chart[i];
    if (static_cast<int>(chart.size()) > kMidheavenPos) {
        // AC and MC take slots 19 and 20 only when the chart reaches the MC's index.
        order[19] = chart[kAscendantPos];
        order[20] = chart[kMidheavenPos];
    }
    if (IsDirectedCode(t) || n == 220 || n == 221)
        return order;
    // The sort is stable, so points with equal keys keep their chart order.
    std::stable_sort(order.begin(), order.end(), [&](const tPlanet& a, const tPlanet& b) {
        return H12Transit ? a.H12 < b.H12 : a.PlanetPos < b.PlanetPos;
    });
    return order;
}

tListHeading ListHeadingFor(const tLangData& lang, const tAngleNames& angles, tOneTwoCo slot,
                            bool cycle, int t, int n, int m, bool H12Transit) {
    tListHeading h;
    const auto name = [&](int c, bool alt = false) { return BodyName(lang, angles, c, alt); };
    // A cycle of the Moon over the Sun is named a lunation, and any other pair a cycle. When both
    // codes are 0, the solar text is used. A midpoint code below 0 adds nothing.
    if (cycle) {
        h.description = t != code::Moon || n != code::Sun
                            ? LangText(lang, "BtnCycle") + ' ' + name(t) + '/' + name(n)
                            : LangText(lang, "Lunation");
    } else if (n != code::EphemerisOnly) {
        if (t != 0 || n != 0) {
            h.description = name(t) + ' ' + LangText(lang, "over") + ' ' + name(n, true);
            if (m >= 0)
                h.description += QStringLiteral(" / ") + name(m);
        } else {
            h.description = LangText(lang, "Solar");
        }
    } else {
        h.description = name(t);
    }

    const bool rotating = n == code::AllHouses || n == code::AllPlanets;
    // The composite check runs first, so a composite slot with rotating targets and a directed
    // body gets "NoComposites" and an empty description. "NoArcs" keeps the description.
    if (slot == tOneTwoCo::co && (rotating || IsProgressedCode(n) || IsProgressedCode(t) ||
                                  IsDirectedCode(t))) {
        h.heading = LangText(lang, "NoComposites");
        h.description.clear();
        h.refused = true;
        return h;
    }
    if (rotating && IsDirectedCode(t)) {
        h.heading = LangText(lang, "NoArcs");
        h.refused = true;
        return h;
    }

    QString key = QStringLiteral("Head07");
    // The first matching case picks the key, and "Head07" remains for the rest; a progressed body
    // over a single target, for example, gives "Head04".
    if (cycle)
        key = QStringLiteral("Planetary Cycle");
    else if (n == code::EphemerisOnly)
        key = QStringLiteral("Head01");
    else if (IsProgressedCode(t))
        key = n == code::AllPlanets ? (H12Transit ? "Head02" : "Head03") : "Head04";
    else if (IsDirectedCode(t))
        key = QStringLiteral("Head08");
    else if (n == code::AllPlanets)
        key = H12Transit ? "Head05" : "Head06";
    else if (n == code::AllHouses)
        key = QStringLiteral("Head06");
    h.heading = LangText(lang, key);
    return h;
}

tListTexts ListTextsFor(const tLangData& lang, const tAngleNames& angles, const tTextContext& ctx) {
    tListTexts t;
    t.ctx = ctx;
    t.nearText = LangText(lang, "near");
    t.endText = LangText(lang, "end");
    t.phaseShort = ParseCommaText(LangText(lang, "PlanetPhaseShort"));
    // The texts are copied so that a worker thread owns its own.
    t.bodyName = [lang, angles](int c) { return BodyName(lang, angles, c); };
    return t;
}

} // namespace ortolan

namespace ortolan {

tTransitRequest TransitRequestFor(const tListChart& c, const tSelectionCheck& check,
                                  const tListRange& range, const tListOptions& o) {
    tTransitRequest r;
    r.planets = SearchOrder(c.chart.planets, check.movingCode, check.natalCode, check.H12Transit);
    r.compositeList = o.compositeList;
    r.iTransit = check.movingCode;
    r.iBirthplanet = check.natalCode;
    r.iMidpoint = check.midpointCode;
    r.iYear = range.firstYear;
    r.endYear = range.lastYear;
    // Rotating houses and planets follow from the target code alone, and the chart's instant
    // serves as both natalDay and tjdut.
    r.rotatingHouses = check.natalCode == code::AllHouses;
    r.rotatingPlanets = check.natalCode == code::AllPlanets;
    r.H12Transit = check.H12Transit;
    r.transitDay = range.transitDay;
    r.natalDay = c.jdUt;
    r.transitSpeed = check.scanStep;
    r.refineSpeed = check.refineStep;
    r.tjdut = c.jdUt;
    r.iFlag = ChartFlags(c.settings);
    r.glon = c.place.lon;
    r.glat = c.place.lat;
    r.houseSys = c.settings.houseSystem;
    r.armc = c.chart.armc;
    r.epsTrue = c.chart.obliquity;
    r.isMundane = o.cycleMode;
    r.hcusps = c.chart.houses.cusps;
    r.shortOutput = o.shortOutput;
    r.isWhat = o.slot;
    r.cBirthIndex = check.selections.birthPos;
    r.cMidpointIndex = check.selections.midpointPos;
    r.dTZ = c.dTZ;
    r.gregflag = c.gregflag;
    r.ephePath = o.ephePath;
    return r;
}

} // namespace ortolan
