#include "DateText.h"

#include "ConversionError.h"
#include "TextPattern.h"

#include <QCalendar>
#include <QDate>
#include <QStringList>

#include <tuple>

namespace ortolan {

namespace {

// A two-digit year lands at most this many years after the current one,
// otherwise in the century before: in 2025, "35" is 2035 and "36" is 1936.
// Typed short years are mostly birth years of living people.
constexpr int kTwoDigitYearLead = 10;

// The year as it is written: years of 0 or less carry the era mark and are
// written as |year| + 1. 64-bit so that no int overflows.
qint64 WrittenYear(int year) {
    return year > 0 ? qint64(year) : 1 - qint64(year);
}

bool GregorianLeap(qint64 year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Julian dates follow the Julian rule on the astronomical year (1 BC, year
// 0, is a leap year). Other dates follow the Gregorian rule on the written
// year, so that every stepped date can be written and read back.
int DaysInMonth(int year, int month, bool julian) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 31;
    if (month != 2)
        return kDays[month - 1];
    const bool leap = julian ? (qint64(year) % 4 + 4) % 4 == 0 : GregorianLeap(WrittenYear(year));
    return leap ? 29 : 28;
}

// The order in which day, month and year stand in a date pattern, as the
// letters 'd', 'M', 'y'; quoted literals are skipped.
QString DateOrder(const QString& pattern) {
    QString order;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted &&
                   (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) &&
                   !order.contains(c)) {
            order += c;
        }
    }
    return order.size() == 3 ? order : QStringLiteral("dMy");
}

// Reads day, month and written year in the pattern's order. Two numbers are
// day and month of the current year. A year of one or two digits is put in
// the century window unless the era mark was given (then "40" is 40 BC).
bool ReadDateNumbers(const tTextContext& ctx, const QString& text, bool era, int& year,
                     int& month, int& day) {
    const tPatternLiterals literals =
        PatternLiterals(ctx.fs.shortDatePattern, QStringLiteral("dMy"));
    const QStringList fields =
        StripAffixes(PlainDigitsText(text), literals).split(ctx.fs.dateSeparator);
    if (fields.size() != 2 && fields.size() != 3)
        return false;

    QString order = DateOrder(ctx.fs.shortDatePattern);
    int yearDigits = 4;
    if (fields.size() == 2) {
        order.remove(QLatin1Char('y'));
        year = TextNow(ctx).date().year();
    }
    for (qsizetype i = 0; i < order.size(); ++i) {
        const QChar part = order[i];
        if (part == QLatin1Char('d')) {
            if (!ReadUnsignedField(fields[i], 2, day))
                return false;
        } else if (part == QLatin1Char('M')) {
            if (!ReadUnsignedField(fields[i], 2, month))
                return false;
        } else {
            if (!ReadUnsignedField(fields[i], 4, year))
                return false;
            yearDigits = int(fields[i].trimmed().size());
        }
    }

    if (yearDigits <= 2 && !era) {
        const int latest = TextNow(ctx).date().year() + kTwoDigitYearLead;
        const int latestCentury = latest - latest % 100;
        year += latestCentury;
        if (year > latest)
            year -= 100;
    }
    return year >= 1;
}

// Weekday of a date in its own calendar; 0 when the date does not exist.
int WeekdayOf(const tDateParts& parts) {
    const QCalendar calendar(parts.julianMark ? QCalendar::System::Julian
                                              : QCalendar::System::Gregorian);
    const QDate date = calendar.dateFromParts(parts.year, parts.month, parts.day);
    return date.isValid() ? date.dayOfWeek() : 0;
}

QString Padded(qint64 n, int width) {
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// Writes a date with a d/M/y pattern. Done here rather than by QLocale so
// that dates QDate cannot hold (29 February 1500 of the Julian calendar, the
// written years of dates before the era) are written the same way.
QString WriteDatePattern(const QLocale& locale, const QString& pattern, qint64 year, int month,
                         int day, int weekday) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'')) {
            if (i + 1 < pattern.size() && pattern[i + 1] == QLatin1Char('\'')) {
                out += c;
                i += 2;
            } else {
                quoted = !quoted;
                ++i;
            }
            continue;
        }
        if (quoted || (c != QLatin1Char('d') && c != QLatin1Char('M') && c != QLatin1Char('y'))) {
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        if (c == QLatin1Char('y')) {
            if (run >= 4) {
                out += Padded(year, 4);
                run = 4;
            } else if (run >= 2) {
                out += Padded(year % 100, 2);
                run = 2;
            } else {
                out += c;
            }
        } else {
            run = qMin<qsizetype>(run, 4);
            const bool isDay = c == QLatin1Char('d');
            const int n = isDay ? day : month;
            if (run <= 2) {
                out += run == 1 ? QString::number(n) : TwoDigits(n);
            } else {
                const auto form = run == 3 ? QLocale::ShortFormat : QLocale::LongFormat;
                if (isDay)
                    out += weekday > 0 ? locale.dayName(weekday, form) : QString();
                else
                    out += locale.monthName(n, form);
            }
        }
        i += run;
    }
    return out;
}

template <typename Step>
QString SteppedDate(const tTextContext& ctx, const QString& text, Step step) {
    tDateParts parts;
    ParseDateText(ctx, text, parts);
    step(parts);
    return FormatDateText(ctx, parts, false, false);
}

void StepMonth(tDateParts& parts, int delta) {
    parts.month += delta;
    if (parts.month < 1) {
        parts.month = 12;
        --parts.year;
    } else if (parts.month > 12) {
        parts.month = 1;
        ++parts.year;
    }
}

void LimitDay(tDateParts& parts) {
    parts.day = qMin(parts.day, DaysInMonth(parts.year, parts.month, parts.julianMark));
}

// The pattern with its numeric day and month written without a leading zero
// and the year run replaced by the quoted year text.
QString UnpaddedPattern(const QString& pattern, const QString& yearText) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        if (quoted || (c != QLatin1Char('d') && c != QLatin1Char('M') && c != QLatin1Char('y'))) {
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        if (c == QLatin1Char('y'))
            out += QLatin1Char('\'') + yearText + QLatin1Char('\'');
        else
            out += run <= 2 ? QString(c) : QString(run, c);
        i += run;
    }
    return out;
}

} // namespace

QString TwoDigits(int n) {
    const QString text = QString::number(n);
    return text.size() == 1 ? QLatin1Char('0') + text : text;
}

namespace {

// The numbers of a date text after its era and calendar marks are taken out.
struct tDateReading {
    bool numbers = false;
    int year = 0, month = 0, day = 0;
    bool era = false, julian = false, gregorian = false;
};

tDateReading ReadDate(const tTextContext& ctx, const QString& text) {
    tDateReading r;
    QString rest = text.toLower();
    // The era mark goes first, so that a mark containing "g" or "j" is
    // not taken for a calendar mark.
    const QString era = ctx.eraMark.trimmed().toLower();
    const qsizetype eraAt = era.isEmpty() ? -1 : rest.indexOf(era);
    if (eraAt >= 0)
        rest.remove(eraAt, era.size());
    const qsizetype julianAt = rest.indexOf(QLatin1Char('j'));
    if (julianAt >= 0)
        rest.remove(julianAt, 1);
    const qsizetype gregorianAt = rest.indexOf(QLatin1Char('g'));
    if (gregorianAt >= 0)
        rest.remove(gregorianAt, 1);
    r.era = eraAt >= 0;
    r.julian = julianAt >= 0;
    r.gregorian = gregorianAt >= 0;
    r.numbers = ReadDateNumbers(ctx, rest, r.era, r.year, r.month, r.day);
    if (r.numbers && r.era)
        r.year = 1 - r.year;
    return r;
}

} // namespace

bool ParseDateText(const tTextContext& ctx, const QString& text, tDateParts& parts) {
    const tDateReading r = ReadDate(ctx, text);
    parts.julianMark = r.julian;
    parts.gregorianMark = r.gregorian;
    int year = r.year;
    int month = r.month;
    int day = r.day;
    const bool ok = r.numbers && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month, r.julian);
    if (!ok) {
        const QDate today = TextNow(ctx).date();
        year = r.era ? 1 - today.year() : today.year();
        month = today.month();
        day = today.day();
    }
    parts.year = year;
    parts.month = month;
    parts.day = day;
    return ok;
}

int MissingDayMonthLength(const tTextContext& ctx, const QString& text) {
    const tDateReading r = ReadDate(ctx, text);
    if (!r.numbers || r.month < 1 || r.month > 12 || r.day < 1)
        return 0;
    const int days = DaysInMonth(r.year, r.month, r.julian);
    return r.day > days ? days : 0;
}

QString FormatDateText(const tTextContext& ctx, const tDateParts& parts, bool withWeekday,
                       bool padded) {
    QString weekday;
    if (parts.year > 0) {
        const int dayOfWeek = WeekdayOf(parts);
        if (dayOfWeek > 0)
            weekday = ctx.fs.locale.dayName(dayOfWeek, QLocale::ShortFormat);
    }
    QString date = WriteDatePattern(ctx.fs.locale, ctx.fs.shortDatePattern, WrittenYear(parts.year),
                                    parts.month, parts.day, 0);
    if (padded) {
        weekday = weekday.rightJustified(3, QLatin1Char(' '));
        date = date.rightJustified(10, QLatin1Char(' '));
    }
    QString text = withWeekday ? weekday + QLatin1Char(' ') + date : date;
    if (parts.year < 1)
        text += ctx.eraMark;
    if (parts.gregorianMark)
        text += QLatin1Char('g');
    if (parts.julianMark)
        text += QLatin1Char('j');
    return text;
}

QString ShortDateText(const tTextContext& ctx, const tDateParts& parts) {
    // A year of the era keeps four digits: "40" alone would be read as 1940 or 2040.
    const QString year = parts.year > 0 ? Padded(parts.year, 4) : QString::number(WrittenYear(parts.year));
    QString text = WriteDatePattern(ctx.fs.locale, UnpaddedPattern(ctx.fs.shortDatePattern, year), 0,
                                    parts.month, parts.day, 0);
    if (parts.year < 1)
        text += ctx.eraMark;
    if (parts.gregorianMark)
        text += QLatin1Char('g');
    if (parts.julianMark)
        text += QLatin1Char('j');
    return text;
}

QString DateFileText(const tDateParts& parts) {
    QString text = QStringLiteral("%1.%2.%3").arg(parts.day).arg(parts.month).arg(parts.year);
    if (parts.gregorianMark)
        text += QLatin1Char('g');
    if (parts.julianMark)
        text += QLatin1Char('j');
    return text;
}

QString NormalizeDateFileText(const tTextContext& ctx, const QString& text) {
    tDateParts parts;
    ParseDateText(ctx, text, parts);
    return DateFileText(parts);
}

bool IsBeforeGregorian(const tTextContext& ctx, const QString& text) {
    const QString era = ctx.eraMark.trimmed().toLower();
    if (!era.isEmpty() && text.toLower().contains(era))
        return true;
    tDateParts parts;
    if (!ParseDateText(ctx, text, parts))
        throw tConversionError(text);
    return std::tie(parts.year, parts.month, parts.day) < std::make_tuple(1582, 10, 15);
}

QString DateYearLess(const tTextContext& ctx, const QString& text) {
    return SteppedDate(ctx, text, [](tDateParts& parts) {
        --parts.year;
        LimitDay(parts);
    });
}

QString DateYearMore(const tTextContext& ctx, const QString& text) {
    return SteppedDate(ctx, text, [](tDateParts& parts) {
        ++parts.year;
        LimitDay(parts);
    });
}

QString DateMonthLess(const tTextContext& ctx, const QString& text) {
    return SteppedDate(ctx, text, [](tDateParts& parts) {
        StepMonth(parts, -1);
        LimitDay(parts);
    });
}

QString DateMonthMore(const tTextContext& ctx, const QString& text) {
    return SteppedDate(ctx, text, [](tDateParts& parts) {
        StepMonth(parts, 1);
        LimitDay(parts);
    });
}

QString DateDayLess(const tTextContext& ctx, const QString& text) {
    return SteppedDate(ctx, text, [](tDateParts& parts) {
        if (--parts.day < 1) {
            StepMonth(parts, -1);
            parts.day = DaysInMonth(parts.year, parts.month, parts.julianMark);
        }
    });
}

QString DateDayMore(const tTextContext& ctx, const QString& text) {
    return SteppedDate(ctx, text, [](tDateParts& parts) {
        if (++parts.day > DaysInMonth(parts.year, parts.month, parts.julianMark)) {
            StepMonth(parts, 1);
            parts.day = 1;
        }
    });
}

} // namespace ortolan
