#pragma once

#include "DateText.h"

namespace ortolan {

// The one calendar rule of every road into a chart (window, command line,
// chart files, atlas): a date without a mark before 15 October 1582 is
// Julian; "g" keeps the Gregorian calendar.
void ApplyCalendarRule(tDateParts& parts);

} // namespace ortolan
