/*
 * Converts between instants (Julian day UT) and the clock time a chart shows. It uses the atlas
 * zone function when there is one and the fixed zone otherwise. It also turns offsets into the
 * input panel's zone values (hours × 100 + minutes) and daylight-saving states. Zone hours of 99
 * stand for local mean time, whose offset is four minutes per degree east.
 */
#include "ChartClock.h"

#include "ZoneText.h"

#include <cmath>

namespace ortolan {

namespace {
constexpr double kLocalMeanTimeHours = 99.0;
} // namespace

double FixedZoneDays(double zoneHours, double lon) {
    // For local mean time, 360° of longitude is one day, so 15° E gives 1/24 day.
    return zoneHours == kLocalMeanTimeHours ? lon / 360.0 : zoneHours / 24.0;
}

int ZoneValueOfHours(double zoneHours) {
    if (zoneHours == kLocalMeanTimeHours)
        return kLocalMeanTime;
    const int m = static_cast<int>(std::lround(zoneHours * 60.0));
    // Truncating division keeps the sign on both parts: -3.5 hours gives -210 minutes, then -3 and
    // -30, so -330.
    return (m / 60) * 100 + m % 60;
}

int ZoneValueOf(const tInstantZone& zone) {
    if (zone.localMeanTime)
        return kLocalMeanTime;
    const int m = zone.offsetMinutes;
    return (m / 60) * 100 + m % 60;
}

// 30 minutes gives state 3. Whole hours give their count, so 60 gives 1 and 120 gives 2.
int DstStateOfSaving(int savingMinutes) { return savingMinutes == 30 ? 3 : savingMinutes / 60; }

int tShownTime::ZoneValue() const {
    if (localMeanTime)
        return kLocalMeanTime;
    const int minutes = static_cast<int>(std::lround(offsetMinutes));
    return (minutes / 60) * 100 + minutes % 60;
}

int tShownTime::DstState() const { return DstStateOfSaving(savingMinutes); }

tShownTime ShownTimeOn(const tChartClock& clock, double jdUt) {
    return ShownTimeOn(clock.zoneAt, clock.zoneHours, clock.lon, jdUt);
}

double InstantOfClockTime(const tChartClock& clock, double localJd) {
    // The offset of the clock time read as UT is that of the instant but
    // within a day of a change of the clocks: a second step settles it.
    const double first = localJd - ShownTimeOn(clock, localJd).OffsetDays();
    // The first guess uses the offset at localJd read as UT. Recomputing with the offset at that
    // guess corrects it when a change of clocks lies between the two.
    return localJd - ShownTimeOn(clock, first).OffsetDays();
}

tShownTime ShownTimeOn(const std::function<tInstantZone(double)>& zoneAt, double zoneHours, double lon,
                       double jdUt) {
    tShownTime s;
    if (zoneAt) {
        const tInstantZone z = zoneAt(jdUt);
        s.localMeanTime = z.localMeanTime;
        s.offsetMinutes = z.offsetMinutes;
        s.savingMinutes = z.savingMinutes;
        s.zoneName = z.name;
    } else {
        // Without a zone function, 99 marks local mean time. The offset set next is then replaced
        // below.
        s.localMeanTime = zoneHours == kLocalMeanTimeHours;
        s.offsetMinutes = zoneHours * 60.0;
    }
    if (s.localMeanTime)
        s.offsetMinutes = lon * 4.0;
    s.localJd = jdUt + s.offsetMinutes / 1440.0;
    return s;
}

} // namespace ortolan
