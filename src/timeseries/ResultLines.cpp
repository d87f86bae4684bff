/*
 * Builds the date column of a result line, and the clock time when asked, from a UT instant. It
 * converts the instant through the request's shown clock to a calendar moment, then formats the
 * date and time from that moment.
 */
#include "ResultLines.h"

#include "ShownTime.h"

#include "core/DateText.h"
#include "core/Ephemeris.h"

#include <cmath>

namespace ortolan {

tDateField ListDateField(const tTextContext& ctx, const tTransitRequest& r, double jdUt, bool weekday,
                         bool withTime, bool dollar) {
    const tCalendarMoment m = CalendarMoment(ShownTimeOf(r, jdUt).localJd, r.gregflag == 1);
    tDateParts parts;
    parts.year = m.year;
    parts.month = m.month;
    parts.day = m.day;
    tDateField f;
    f.year = m.year;
    f.text = (dollar ? QStringLiteral("$") : QString()) +
             FormatDateText(ctx, parts, weekday, true) + QLatin1Char(' ');
    if (withTime) {
        const int hours = static_cast<int>(m.hour);
        // Minutes are rounded, so 13.999 hours gives 60. The count is held at 59 rather than
        // carried into the hour, so the hour and the date already formatted stay as they are.
        int minutes = static_cast<int>(std::lround((m.hour - hours) * 60.0));
        if (minutes == 60)
            minutes = 59;
        f.text += QStringLiteral("%1:%2 ").arg(hours, 2).arg(minutes, 2, 10, QLatin1Char('0'));
    }
    return f;
}

} // namespace ortolan
