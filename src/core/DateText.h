#pragma once

#include "FormatSettings.h"

#include <QString>

namespace ortolan {

// Years are astronomical: 0 is 1 before the era, -1 is 2 before the era.
struct tDateParts {
    int year = 0;
    int month = 1;
    int day = 1;
    bool gregorianMark = false;  // "g" written behind the date
    bool julianMark = false;     // "j": the date is in the Julian calendar
};

// Decimal text with a leading "0" when it has one character.
QString TwoDigits(int n);

// Reads a display date in the pattern of ctx.fs, with optional "j"/"g" marks
// and era mark. On failure returns false and today's date in `parts`
// (marks as found).
bool ParseDateText(const tTextContext& ctx, const QString& text, tDateParts& parts);

// For a text that reads as day, month and year of a month that has fewer
// days (31.2.1950): the days of that month; else 0.
int MissingDayMonthLength(const tTextContext& ctx, const QString& text);

// Display form. With weekday: the locale's short weekday name in front
// (empty for years <= 0). Padded: weekday to 3 and date to 10 characters.
QString FormatDateText(const tTextContext& ctx, const tDateParts& parts, bool withWeekday,
                       bool padded);

// The display date with the fewest digits that read back as the same date:
// day and month without a leading zero, a year before the era without zeros
// ("5.4.40BC"), the pattern's order, no weekday. The form of examples.
QString ShortDateText(const tTextContext& ctx, const tDateParts& parts);

// Canonical chart-file form: "5.4.1950", marks "g" then "j" appended.
QString DateFileText(const tDateParts& parts);

// ParseDateText, then DateFileText.
QString NormalizeDateFileText(const tTextContext& ctx, const QString& text);

// True before 15 October 1582 or when the era mark is present.
// Throws tConversionError for an unreadable date without era mark.
bool IsBeforeGregorian(const tTextContext& ctx, const QString& text);

// Stepping in display form (marks kept, no weekday, no padding); an
// unreadable text steps from today's date.
QString DateYearLess(const tTextContext& ctx, const QString& text);
QString DateYearMore(const tTextContext& ctx, const QString& text);
QString DateMonthLess(const tTextContext& ctx, const QString& text);
QString DateMonthMore(const tTextContext& ctx, const QString& text);
QString DateDayLess(const tTextContext& ctx, const QString& text);
QString DateDayMore(const tTextContext& ctx, const QString& text);

} // namespace ortolan
