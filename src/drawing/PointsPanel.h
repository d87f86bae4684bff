#pragma once

#include "DrawInput.h"

namespace ortolan {

// The points view of a chart (524 x 508): the chart's sect, the bodies the
// ephemeris could not give with their files and years, the fixed stars with
// position, magnitude and the natal points they conjoin, the lots with their
// formulas and sources, the parallels and the antiscia contacts. Two
// columns; what does not fit ends in a row "...".
void WritePointsPanel(tDisplayList& list, const tDrawTexts& texts, const tSlotDrawInput& in);

// "not available: the file ... for the years ... is missing", in the
// language of texts.
QString UnavailableBodyText(const tDrawTexts& texts, const tUnavailableBody& body);

} // namespace ortolan
