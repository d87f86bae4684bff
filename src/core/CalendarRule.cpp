/*
 * Marks an unmarked date before 15 October 1582 as Julian, comparing year, month and day in that
 * order as a tuple.
 */
#include "CalendarRule.h"

#include <tuple>

namespace ortolan {

void ApplyCalendarRule(tDateParts& parts) {
    if (!parts.julianMark && !parts.gregorianMark &&
        std::tie(parts.year, parts.month, parts.day) < std::make_tuple(1582, 10, 15))
        parts.julianMark = true;
}

} // namespace ortolan
