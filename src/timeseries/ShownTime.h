#pragma once

#include "TransitRequest.h"

#include "core/ChartClock.h"
#include "core/Lang.h"

#include <optional>

namespace ortolan {

// The time a list line shows for an instant, on the request's clock: every
// date and time of a list, its details, its export and the chart loaded from
// a line come from here.
tShownTime ShownTimeOf(const tTransitRequest& r, double jdUt);

// The list's clock for the chosen preference: the place's clock when there
// is one, else the chart's fixed zone (99 local mean time); or UT.
tTimeDisplay TimeDisplayFor(const tLangData& lang, tListTimes choice, double dTZ,
                            const std::optional<tPlaceClock>& placeClock);

} // namespace ortolan
