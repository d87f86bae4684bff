#pragma once

#include "InstantZone.h"

#include <QString>

#include <functional>

namespace ortolan {

// The offset of a chart's fixed zone in days: zone hours / 24, or the local
// mean time of the longitude (degrees east) for the zone 99 ("L").
double FixedZoneDays(double zoneHours, double lon);

// Zone hours (99 for local mean time) as a zone value, hours * 100 + minutes.
int ZoneValueOfHours(double zoneHours);

// The zone value of a place's zone: hours * 100 + minutes, kLocalMeanTime.
int ZoneValueOf(const tInstantZone& zone);

// The input panel's daylight-saving state of a saving in minutes: 0, 1, 2,
// or 3 for half an hour.
int DstStateOfSaving(int savingMinutes);

// The clock a chart's moments are shown on: the place's zone through the
// ages where the atlas knows the place (`zoneAt`, see ChartPlaceClock), else
// the chart's fixed zone.
struct tChartClock {
    std::function<tInstantZone(double jdUt)> zoneAt;  // empty: the fixed zone
    double zoneHours = 0.0;  // the chart's fixed zone, 99 local mean time
    double lon = 0.0;        // degrees east, for local mean time
};

// The time a clock shows for an instant.
struct tShownTime {
    double localJd = 0.0;        // Julian day of the shown clock time
    double offsetMinutes = 0.0;  // east of UT; a fraction for local mean time
    bool localMeanTime = false;
    int savingMinutes = 0;       // daylight saving within the offset
    QString zoneName;            // "CEST"; empty for a fixed zone
    // The zone value of the chart input ("+2", "L"): hours * 100 + minutes.
    int ZoneValue() const;
    // The daylight-saving state of the chart input: 0, 1, 2, or 3 for half an hour.
    int DstState() const;
    double OffsetDays() const { return offsetMinutes / 1440.0; }
};
tShownTime ShownTimeOn(const tChartClock& clock, double jdUt);
// The instant (Julian day UT) at which the clock shows the clock time
// `localJd`; in an hour the clocks skip or repeat, one of the two readings.
double InstantOfClockTime(const tChartClock& clock, double localJd);

// The same without a clock object: the place's zone (may be empty), the
// fixed zone hours and the longitude.
tShownTime ShownTimeOn(const std::function<tInstantZone(double)>& zoneAt, double zoneHours, double lon,
                       double jdUt);

} // namespace ortolan
