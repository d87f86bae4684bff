#pragma once

#include "FormatSettings.h"

#include <QString>

namespace ortolan {

struct tTimeParts {
    int hour = 12;
    int minute = 0;
    int second = 0;
};

// Reads a time with the locale's conventions; an empty text is 12:00:00 and
// valid. On failure returns false and the current time of day.
bool ParseTimeText(const tTextContext& ctx, const QString& text, tTimeParts& parts);

// Locale long time form, the seconds dropped when they are zero.
QString FormatTimeText(const tTextContext& ctx, const tTimeParts& parts);

// Canonical chart-file form: "9:05", "14:05:30".
QString TimeFileText(const tTimeParts& parts);

// ParseTimeText, then TimeFileText.
QString NormalizeTimeFileText(const tTextContext& ctx, const QString& text);

// Stepping in display form; dayChange is set when the day must step too.
QString TimeHourLess(const tTextContext& ctx, const QString& text, bool& dayChange);
QString TimeHourMore(const tTextContext& ctx, const QString& text, bool& dayChange);
QString TimeMinuteLess(const tTextContext& ctx, const QString& text, bool& dayChange);
QString TimeMinuteMore(const tTextContext& ctx, const QString& text, bool& dayChange);

} // namespace ortolan
