/*
 * Reads, writes and steps times of day in the locale's long time pattern and in the chart-file
 * form. Reading normalises the text first: ASCII digits, the AM/PM marker taken out, and the
 * pattern's literal texts turned into ':'. It then reads up to three unsigned fields. Writing uses
 * the locale and drops zero seconds. Stepping parses the shown text, moves one hour or minute with
 * wrap-around and formats again, and sets dayChange when midnight is crossed; an unreadable text
 * steps from the current time.
 */
#include "TimeText.h"

#include "DateText.h"
#include "TextPattern.h"

#include <QStringList>
#include <QTime>

#include <algorithm>
#include <utility>
#include <vector>

namespace ortolan {

namespace {

enum class tDayHalf { none, am, pm };

// Finds and removes an AM/PM marker anywhere in the text (some locales put
// it in front). The locale's own texts are tried, and plain "am"/"pm" as
// typed by hand; the longest match wins, so "a.m." is not read as "am".
tDayHalf TakeDayHalf(const QLocale& locale, QString& text) {
    // The locale's texts come first, so on equal length they win over the typed "am"/"pm".
    const std::pair<QString, tDayHalf> markers[] = {
        {locale.amText(), tDayHalf::am},
        {locale.pmText(), tDayHalf::pm},
        {QStringLiteral("am"), tDayHalf::am},
        {QStringLiteral("pm"), tDayHalf::pm},
    };
    tDayHalf half = tDayHalf::none;
    qsizetype at = -1;
    qsizetype length = 0;
    for (const auto& [marker, markerHalf] : markers) {
        const QString trimmed = marker.trimmed();
        // Skips any marker no longer than the best one found, including an empty locale text.
        if (trimmed.size() <= length)
            continue;
        const qsizetype found = text.indexOf(trimmed, 0, Qt::CaseInsensitive);
        if (found >= 0) {
            half = markerHalf;
            at = found;
            length = trimmed.size();
        }
    }
    // Only the first occurrence of the winning marker is removed.
    if (at >= 0)
        text.remove(at, length);
    return half;
}

// Brings a time text to "h:m:s" form: the AM/PM marker and the pattern's
// other literal texts removed, the texts between its numbers (the separator,
// or words such as "時" or "min") turned into ":".
QString TimeFieldsText(const tTextContext& ctx, QString text) {
    const QString& pattern = ctx.fs.longTimePattern;
    const tPatternLiterals literals =
        PatternLiterals(pattern, QStringLiteral("hHms"), QStringLiteral("aApP"));
    text = StripAffixes(text, literals);

    std::vector<std::pair<QString, QString>> replacements;
    for (const QString& literal : literals.betweenNumbers)
        replacements.emplace_back(literal, QStringLiteral(":"));
    // Other literals become blanks; ReadUnsignedField trims those at the field ends, or the
    // blank-separator branch below absorbs them.
    for (const QString& literal : literals.others)
        replacements.emplace_back(literal, QStringLiteral(" "));
    // Longer texts first, so that a word is not cut by a shorter one in it.
    std::stable_sort(replacements.begin(), replacements.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [literal, replacement] : replacements) {
        // Each literal is replaced once, at its first occurrence.
        const qsizetype at = text.indexOf(literal, 0, Qt::CaseInsensitive);
        if (at >= 0)
            text.replace(at, literal.size(), replacement);
    }

    const QChar separator = TimeSeparator(pattern);
    if (separator.isSpace()) {
        // Blanks divide the numbers: "14 05", and "2: 5" after the words went.
        text = text.simplified();
        text.replace(QLatin1String(" :"), QLatin1String(":"));
        text.replace(QLatin1String(": "), QLatin1String(":"));
        text.replace(QLatin1Char(' '), QLatin1Char(':'));
    } else {
        // Otherwise only the locale separator becomes ':', and a ':' typed in its place reads as
        // well.
        text.replace(separator, QLatin1Char(':'));
    }
    return text;
}

bool ReadTime(const tTextContext& ctx, const QString& text, tTimeParts& parts) {
    QString body = PlainDigitsText(text);
    const tDayHalf half = TakeDayHalf(ctx.fs.locale, body);
    // The canonical ":" is read in every locale.
    const QStringList fields = TimeFieldsText(ctx, body).split(QLatin1Char(':'));
    // More than three fields cannot be a time; with fewer, the missing minutes and seconds stay 0.
    if (fields.size() > 3)
        return false;

    tTimeParts read{0, 0, 0};
    // The hour must be present: the empty first field from ":05" fails.
    if (!ReadUnsignedField(fields[0], 2, read.hour))
        return false;
    if (fields.size() > 1 && !ReadUnsignedField(fields[1], 2, read.minute))
        return false;
    if (fields.size() > 2 && !ReadUnsignedField(fields[2], 2, read.second))
        return false;
    if (read.minute > 59 || read.second > 59)
        return false;
    if (half == tDayHalf::none) {
        if (read.hour > 23)
            return false;
    } else {
        // With a marker the hour must be 1-12: 12 AM gives 0, 12 PM gives 12, and 3 PM gives 15.
        if (read.hour < 1 || read.hour > 12)
            return false;
        read.hour %= 12;
        if (half == tDayHalf::pm)
            read.hour += 12;
    }
    // parts is written only on success.
    parts = read;
    return true;
}

void StepHour(tTimeParts& parts, int delta, bool& dayChange) {
    parts.hour += delta;
    dayChange = false;
    // Wraps by one step only, which fits the deltas of +1 and -1 passed here; e.g. hour 23 plus 1
    // gives 0 and sets dayChange.
    if (parts.hour < 0) {
        parts.hour = 23;
        dayChange = true;
    } else if (parts.hour > 23) {
        parts.hour = 0;
        dayChange = true;
    }
}

template <typename Step>
QString SteppedTime(const tTextContext& ctx, const QString& text, Step step) {
    tTimeParts parts;
    // The result is ignored: a text that fails to read leaves the current time in parts, and
    // stepping starts from there.
    ParseTimeText(ctx, text, parts);
    step(parts);
    return FormatTimeText(ctx, parts);
}

} // namespace

bool ParseTimeText(const tTextContext& ctx, const QString& text, tTimeParts& parts) {
    if (text.trimmed().isEmpty()) {
        parts = tTimeParts{12, 0, 0};
        return true;
    }
    if (ReadTime(ctx, text, parts))
        return true;
    // Failure still fills parts, with the current time of day from ctx's clock.
    const QTime now = TextNow(ctx).time();
    parts = tTimeParts{now.hour(), now.minute(), now.second()};
    return false;
}

QString FormatTimeText(const tTextContext& ctx, const tTimeParts& parts) {
    const QTime time(parts.hour, parts.minute, parts.second);
    // Passed through PlainDigitsText, so the shown text carries ASCII digits and no format marks.
    QString text = PlainDigitsText(ctx.fs.locale.toString(time, ctx.fs.longTimePattern));
    if (parts.second == 0) {
        // Drop the seconds with their separator: "14:05:00" -> "14:05". The
        // search starts at the first digit, past a leading AM/PM marker.
        const QChar separator = TimeSeparator(ctx.fs.longTimePattern);
        qsizetype from = 0;
        while (from < text.size() && !text[from].isDigit())
            ++from;
        const qsizetype first = text.indexOf(separator, from);
        const qsizetype second = first < 0 ? -1 : text.indexOf(separator, first + 1);
        // Removes the second separator and the two zeros after it: "2:05:00 PM" becomes "2:05 PM".
        // A pattern without seconds yields no second separator and is left unchanged.
        if (second >= 0 && QStringView(text).mid(second + 1, 2) == QLatin1String("00"))
            text.remove(second, 3);
    }
    return text;
}

QString TimeFileText(const tTimeParts& parts) {
    // The hour is unpadded, the minute always two digits, and seconds appear only when non-zero:
    // 9, 5, 0 gives "9:05".
    QString text = QString::number(parts.hour) + QLatin1Char(':') + TwoDigits(parts.minute);
    if (parts.second > 0)
        text += QLatin1Char(':') + TwoDigits(parts.second);
    return text;
}

QString NormalizeTimeFileText(const tTextContext& ctx, const QString& text) {
    tTimeParts parts;
    // An unreadable text yields the current time in file form.
    ParseTimeText(ctx, text, parts);
    return TimeFileText(parts);
}

QString TimeHourLess(const tTextContext& ctx, const QString& text, bool& dayChange) {
    return SteppedTime(ctx, text,
                       [&dayChange](tTimeParts& parts) { StepHour(parts, -1, dayChange); });
}

QString TimeHourMore(const tTextContext& ctx, const QString& text, bool& dayChange) {
    return SteppedTime(ctx, text,
                       [&dayChange](tTimeParts& parts) { StepHour(parts, 1, dayChange); });
}

QString TimeMinuteLess(const tTextContext& ctx, const QString& text, bool& dayChange) {
    return SteppedTime(ctx, text, [&dayChange](tTimeParts& parts) {
        // dayChange is reset here because StepHour runs only when the minute wraps.
        dayChange = false;
        // The minute wraps into the hour and the hour into the day: 00:00 less a minute gives
        // 23:59 with dayChange set.
        if (--parts.minute < 0) {
            parts.minute = 59;
            StepHour(parts, -1, dayChange);
        }
    });
}

QString TimeMinuteMore(const tTextContext& ctx, const QString& text, bool& dayChange) {
    return SteppedTime(ctx, text, [&dayChange](tTimeParts& parts) {
        dayChange = false;
        if (++parts.minute > 59) {
            parts.minute = 0;
            StepHour(parts, 1, dayChange);
        }
    });
}

} // namespace ortolan
