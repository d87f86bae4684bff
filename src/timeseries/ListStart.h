#pragma once

#include "TransitRequest.h"

#include "core/Bodies.h"
#include "core/ChartCalculator.h"
#include "core/SelectionRules.h"
#include "core/Lang.h"

namespace ortolan {

// Start instant and years of a list request.
struct tListRange {
    double transitDay = 0.0;  // Julian day UT the search starts from (before its lead-in)
    int firstYear = 0;
    int lastYear = 0;
    int anchorYear = 0;       // the year the list scrolls to
};

// The range for moving code t: the chart's own instant and year, or for the
// Moon of a non-event chart a year before the other chart's instant and
// three years from there; event charts start four years early.
tListRange ListRangeFor(int movingCode, bool eventChart, double chartJd, int chartYear,
                        double otherJd, int otherYear, int endYear, int currentYear);

// The chart's 19 bodies, AC and MC in the order the search wants them:
// sorted by degree within the sign (H12Transit) or by longitude, except for
// directed moving bodies and the progressed angles as target, which keep the
// list order. `chart` is a sorted 31-entry chart list.
std::array<tPlanet, 21> SearchOrder(const tChartList& chart, int movingCode, int natalCode,
                                    bool H12Transit);

// Heading and sub-heading of a list; `refused` when the slot cannot show it
// ("NoComposites", "NoArcs"), in which case no search runs.
struct tListHeading {
    QString heading;
    QString description;
    bool refused = false;
};
tListHeading ListHeadingFor(const tLangData& lang, const tAngleNames& angles, tOneTwoCo slot,
                            bool cycleMode, int movingCode, int natalCode, int midpointCode,
                            bool H12Transit);

// The language texts of result lines.
tListTexts ListTextsFor(const tLangData& lang, const tAngleNames& angles, const tTextContext& ctx);

// The chart a list is made for, as its last calculation left it.
struct tListChart {
    tComputedChart chart;
    tChartSettings settings;
    tChartPlace place;
    double jdUt = 0.0;
    double dTZ = 0.0;    // zone hours, 99 for local mean time
    int gregflag = 1;
};

struct tListOptions {
    bool cycleMode = false;
    bool shortOutput = false;
    tOneTwoCo slot = tOneTwoCo::one;
    tChartList compositeList;
    QByteArray ephePath;
};

// The request of a list search from the chart, the checked selections and the range.
tTransitRequest TransitRequestFor(const tListChart& chart, const tSelectionCheck& check,
                                  const tListRange& range, const tListOptions& options);

} // namespace ortolan
