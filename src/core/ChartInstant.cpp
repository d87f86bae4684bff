/*
 * Turns date, time and zone texts into a chart moment. ReadInstant parses the three texts, and
 * where a text can't be read the present moment's part stands in. It hands the parts to
 * InstantFromParts, which applies the calendar rule, takes the Julian day of the local clock time
 * and shifts it to Universal Time.
 */
#include "ChartInstant.h"

#include "CalendarRule.h"
#include "DateText.h"
#include "Ephemeris.h"
#include "TimeText.h"
#include "ZoneText.h"

namespace ortolan {

tInstant InstantFromParts(const tDateParts& parts, const tTimeParts& t, bool timeUnknown, int zoneValue,
                          double birthLongitude) {
    tDateParts d = parts;
    ApplyCalendarRule(d);
    tInstant in;
    in.iyear = d.year;
    in.imonth = d.month;
    in.iday = d.day;
    in.gregflag = d.julianMark ? 0 : 1;
    in.ihour = t.hour;
    in.imin = t.minute;
    in.isec = t.second;
    in.timeUnknown = timeUnknown;
    in.iTZ = zoneValue;
    in.dTZ = ZoneHours(in.iTZ);
    const double jd = JulianDay(in.iyear, in.imonth, in.iday,
                                in.ihour + in.imin / 60.0 + in.isec / 3600.0, in.gregflag == 1);
    // Local mean time shifts by longitude at 360° per day, so 15° east takes 1/24 day off. A zone
    // shifts by its hours, so dTZ 1 also takes 1/24 day off.
    in.jdUt = in.iTZ == kLocalMeanTime ? jd - birthLongitude / 360.0 : jd - in.dTZ / 24.0;
    return in;
}

tInstant ReadInstant(const tTextContext& ctx, const QString& date, const QString& time,
                     const QString& zone, double birthLongitude) {
    tDateParts d;
    const bool dateRead = ParseDateText(ctx, date, d);
    tTimeParts t;
    const bool timeRead = ParseTimeText(ctx, time, t);
    tInstant in = InstantFromParts(d, t, time.trimmed().isEmpty(), ParseZoneText(zone), birthLongitude);
    in.dateRead = dateRead;
    in.timeRead = timeRead;
    return in;
}

} // namespace ortolan
