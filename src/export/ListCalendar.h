#pragma once

#include "ExportTexts.h"

#include <QByteArray>
#include <QDateTime>

#include <functional>

namespace ortolan {

struct tCalendarOptions {
    QDateTime stamp;  // DTSTAMP of every event: the moment of the export
    // The orb period of a line (the details panel's text), empty for none.
    std::function<QString(int row)> details;
    // Asked before each line; when it says no, the calendar stops unwritten
    // and ListCalendar returns nothing.
    std::function<bool(int row)> proceed;
};

// The list as an iCalendar file (RFC 5545): one event per line, starting at
// the line's UT instant to the second, with a summary, a description (list
// heading, the line, positions, orb period), the kind of event as category
// and a UID that a recomputed list of the same chart gives again.
QByteArray ListCalendar(const tSlotList& list, const tExportTexts& texts, const tCalendarOptions& options);

// Whether every line's instant has a year a calendar can hold: iCalendar
// dates have four digits, years 1 to 9999 (a list before the year 1 has
// none; the CSV table holds such lists).
bool CalendarCanHold(const tSlotList& list);

// The UID of a line: a hash of the chart's instant and place, the moving
// body, aspect, target, kind and the instant rounded to the hour.
QString EventUid(const tTransitRequest& request, const tLineEvent& event, double jdUt);

} // namespace ortolan
