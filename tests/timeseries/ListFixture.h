/*
 * Builds and runs a list search the way the list start would, for tests. ListChart computes a
 * chart for a UT moment and place. ListRequest turns body codes and a year span into list
 * positions, checks them and builds the transit request. RunList then runs a tTransitSearch with
 * PlainTexts, so tests can match output lines against fixed strings. The calls are meant to go in
 * that order: chart, request, run.
 */
#pragma once

#include "core/EphemerisFixture.h"

#include "timeseries/ListStart.h"
#include "timeseries/TransitSearch.h"

#include "core/ChartCalculator.h"
#include "core/SelectionLists.h"
#include "core/SelectionRules.h"

namespace ortolan::test {

// A chart computed for a UT moment and place, as the list start receives it.
inline tListChart ListChart(int year, int month, int day, double hourUt, double lon = 13.4,
                            double lat = 52.5, double zoneHours = 1.0) {
    tListChart c;
    c.jdUt = JulianDay(year, month, day, hourUt, true);
    c.place = {lon, lat};
    c.chart = ComputeChart(c.jdUt, c.place, c.settings, false);
    c.dTZ = zoneHours;
    return c;
}

// Scans positions 0 to size-1 and returns the first whose list code, read with mean Lilith, equals
// bodyCode; a code that no position carries gives -1.
inline int PositionOf(int (*listCode)(int, tLilith), int size, int bodyCode) {
    for (int pos = 0; pos < size; ++pos)
        if (listCode(pos, tLilith::Mean) == bodyCode)
            return pos;
    return -1;
}

struct tListCase {
    int moving = code::Jupiter;
    int natal = code::Sun;
    int midpoint = code::None;
    int firstYear = 2000;
    int lastYear = 2010;
    bool cycle = false;
    bool shortOutput = false;
};

// The request the list start would make for a chart and selection codes,
// over the given years starting on 1 January of the first.
inline tTransitRequest ListRequest(const tListChart& chart, const tListCase& c) {
    tSelections sel;
    sel.birthPos = PositionOf(&BirthListCode, kBirthListSize, c.natal);
    sel.transitPos = PositionOf(&TransitListCode, kTransitListSize, c.moving);
    // A midpoint code below zero takes position 0 without a lookup, so the midpoint list is
    // searched only for a real midpoint body.
    sel.midpointPos = c.midpoint < 0 ? 0 : PositionOf(&MidpointListCode, kMidpointListSize, c.midpoint);
    tSelectionOptions so;
    so.cycleMode = c.cycle;
    so.shortOutput = c.shortOutput;
    const tSelectionCheck check = CheckSelections(sel, so, c.firstYear);
    // The range starts at 0h UT on 1 January of the first year and uses the first year again as
    // its anchor year.
    tListRange range{JulianDay(c.firstYear, 1, 1, 0.0, true), c.firstYear, c.lastYear, c.firstYear};
    tListOptions options;
    options.cycleMode = c.cycle;
    options.shortOutput = c.shortOutput;
    return TransitRequestFor(chart, check, range, options);
}

inline tListTexts PlainTexts() {
    tListTexts t;
    // The comma-separated string splits into one short label per entry, so lines carry fixed
    // labels independent of any language data.
    t.phaseShort = QStringLiteral("-,NM,NM,NM,Cr,Cr,Cr,FQ,FQ,FQ,Gb,Gb,Gb,FM,FM,FM,Ds,Ds,Ds,LQ,LQ,LQ,"
                                  "Bs,Bs,Bs,TSE,ASE,PSE,TLE,PLE,NLE")
                       .split(QLatin1Char(','));
    // Body c prints as "B" followed by its code, for example code 4 as "B4"; the all-bodies test
    // matches line endings against this form.
    t.bodyName = [](int c) { return QStringLiteral("B%1").arg(c); };
    return t;
}

inline tTransitResult RunList(const tTransitRequest& r) {
    const tListTexts texts = PlainTexts();
    tTransitSearch search(r, texts);
    return search.Run();
}

} // namespace ortolan::test
