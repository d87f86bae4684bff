#include "ChartInstant.h"

#include "DateText.h"
#include "Ephemeris.h"
#include "TimeText.h"
#include "ZoneText.h"

namespace ortolan {

tInstant ReadInstant(const tTextContext& ctx, const QString& date, const QString& time,
                     const QString& zone, double birthLongitude) {
    tInstant in;
    tDateParts d;
    in.dateRead = ParseDateText(ctx, date, d);
    in.iyear = d.year;
    in.imonth = d.month;
    in.iday = d.day;
    in.gregflag = d.julianMark ? 0 : 1;

    tTimeParts t;
    in.timeRead = ParseTimeText(ctx, time, t);
    in.ihour = t.hour;
    in.imin = t.minute;
    in.isec = t.second;
    in.timeUnknown = time.trimmed().isEmpty();

    in.iTZ = ParseZoneText(zone);
    in.dTZ = ZoneHours(in.iTZ);

    const double jd = JulianDay(in.iyear, in.imonth, in.iday,
                                in.ihour + in.imin / 60.0 + in.isec / 3600.0, in.gregflag == 1);
    in.jdUt = in.iTZ == kLocalMeanTime ? jd - birthLongitude / 360.0 : jd - in.dTZ / 24.0;
    return in;
}

} // namespace ortolan
