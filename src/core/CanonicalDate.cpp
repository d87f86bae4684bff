/*
 * Parses the canonical D.M.Y date and zone texts with regular expressions and then checks their
 * ranges. The date gets its calendar from ApplyCalendarRule before its day is checked, so the leap
 * rule matches the calendar the date will be read in.
 */
#include "CanonicalDate.h"

#include "CalendarRule.h"
#include "DateText.h"
#include "ZoneText.h"

#include <QRegularExpression>

namespace ortolan {

namespace {

int DaysInMonth(int year, int month, bool julian) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2)
        return kDays[month - 1];
    const auto divisible = [year](int n) { return year % n == 0; };  // exact for negative years too
    // Julian years leap every fourth year, while Gregorian years skip centuries not divisible by
    // 400. So 1900 has a 28-day February, and an unmarked 1500, being Julian, has 29 days.
    const bool leap = julian ? divisible(4) : divisible(4) && (!divisible(100) || divisible(400));
    return leap ? 29 : 28;
}

} // namespace

std::optional<tDateParts> ParseCanonicalDate(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(-?\\d{1,5})([jJgG]?)$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    tDateParts d;
    d.day = m.captured(1).toInt();
    d.month = m.captured(2).toInt();
    d.year = m.captured(3).toInt();
    const QString mark = m.captured(4).toLower();
    d.julianMark = mark == QLatin1String("j");
    d.gregorianMark = mark == QLatin1String("g");
    // This must run before the day check, because 29.2.1500 without a mark is valid only once the
    // rule has made it Julian.
    ApplyCalendarRule(d);
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month, d.julianMark))
        return std::nullopt;
    return d;
}

std::optional<int> ParseCanonicalZone(const QString& text) {
    const QString t = text.trimmed();
    // "L" in either case stands for local mean time.
    if (t.compare(QLatin1String("L"), Qt::CaseInsensitive) == 0)
        return kLocalMeanTime;
    static const QRegularExpression form(QStringLiteral("^([+-]?)(\\d{1,2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const int hours = m.captured(2).toInt();
    const int minutes = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    // The sign is not part of the limit, so "-15:59" passes and "16" fails. "-3:30" gives -330.
    if (hours > 15 || minutes > 59)
        return std::nullopt;
    const int value = hours * 100 + minutes;
    return m.captured(1) == QLatin1String("-") ? -value : value;
}

} // namespace ortolan
