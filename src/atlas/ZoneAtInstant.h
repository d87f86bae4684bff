#pragma once

#include "ZoneRuleFile.h"

#include "core/ChartClock.h"

#include <QString>

namespace ortolan {

// The zone of a rule file at an instant (Julian day UT): offset, saving and
// name. The file's change moments are wall-clock moments of standard time, so
// the instant is read on the standard clock first; an instant is therefore
// never ambiguous, not even in the repeated hour.
tInstantZone ZoneAtInstant(const tZoneRuleFile& file, double jdUt, bool german = false);

// The daylight-saving text of the atlas ("0", "1", "2", "0:30") of a saving
// in minutes.
QString DstTextOf(int savingMinutes);

// "CET/CEST" for a zone with daylight saving in some year, else "CET".
QString ZoneNamesText(const tZoneRuleFile& file, double jdUt, bool german = false);

// A local moment (Julian-day seconds) of a Julian day plus an offset.
tLocalMoment MomentOfJd(double jd, int offsetMinutes);

} // namespace ortolan
