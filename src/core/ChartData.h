#pragma once

#include <QString>

namespace ortolan {

// The facts of the last calculation of a slot, read by the drawing, the list
// search and the derived charts.
struct tChartData {
    int movingCode = -1;         // code of the moving-body selection, -1 for none
    double julianDay = 0.0;      // UT of the slot's own date fields
    double zoneHours = 0.0;      // dTZ; 99 for local mean time
    double latitude = 0.0;       // degrees, place used for the houses
    double longitude = 0.0;      // degrees east
    double siderealTime = 0.0;   // hours
    double obliquity = 0.0;      // true obliquity, degrees
    bool timeUnknown = false;
    bool natalProgressed = false;  // the natal selection is a progression code
    int calendarFlag = 1;          // 1 Gregorian, 0 Julian
};

// The selected midpoint of a slot.
struct tMidpointRecord {
    double position = 0.0;  // longitude, degrees
    QString text;           // ZodiacText of the position
    QString names;          // "Sun/Moon"
};

} // namespace ortolan
