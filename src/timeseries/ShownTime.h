#pragma once

#include "TransitRequest.h"

#include "core/Lang.h"

#include <optional>

namespace ortolan {

// The time a list line shows for an instant: every date and time of a list,
// its details, its export and the chart loaded from a line come from here.
struct tShownTime {
    double localJd = 0.0;        // Julian day of the shown clock time
    double offsetMinutes = 0.0;  // east of UT; a fraction for local mean time
    bool localMeanTime = false;
    int savingMinutes = 0;       // daylight saving within the offset
    QString zoneName;            // "CEST"; empty for a fixed zone
    // The zone value of the chart input ("+2", "L"): hours * 100 + minutes.
    int ZoneValue() const;
};
tShownTime ShownTimeOf(const tTransitRequest& r, double jdUt);

// The list's clock for the chosen preference: the place's clock when there
// is one, else the chart's fixed zone (99 local mean time); or UT.
tTimeDisplay TimeDisplayFor(const tLangData& lang, tListTimes choice, double dTZ,
                            const std::optional<tPlaceClock>& placeClock);

} // namespace ortolan
