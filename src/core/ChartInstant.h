#pragma once

#include "DateText.h"
#include "FormatSettings.h"
#include "TimeText.h"

#include <QString>

namespace ortolan {

// The moment of a chart as read from its date, time and zone texts.
struct tInstant {
    int iyear = 0, imonth = 1, iday = 1;
    int ihour = 12, imin = 0, isec = 0;
    int iTZ = 0;            // zone value, 9900 for local mean time
    double dTZ = 0.0;       // zone in hours, 99 for local mean time
    int gregflag = 1;       // 1 Gregorian, 0 Julian ("j" mark)
    bool timeUnknown = false;  // the time text was empty (computed for 12:00)
    double jdUt = 0.0;
    bool dateRead = true, timeRead = true;  // false: the present moment's part was used
};

// The moment of date and time parts read elsewhere, in the zone zoneValue
// (hours × 100 + minutes, kLocalMeanTime for local mean time).
tInstant InstantFromParts(const tDateParts& date, const tTimeParts& time, bool timeUnknown, int zoneValue,
                          double birthLongitude);

// Reads the texts and converts to Universal Time. Local mean time ("L") uses
// the birth longitude (degrees east). Throws tConversionError for a zone text
// that cannot be read.
tInstant ReadInstant(const tTextContext& ctx, const QString& date, const QString& time,
                     const QString& zone, double birthLongitude);

} // namespace ortolan
