/*
 * Turns a locale's short date and long time patterns into the program's format settings. The date
 * pattern gets a four-digit year and loses its weekday, one month letter and every blank. The
 * separator is then derived from that adjusted pattern and put between fields left touching, and
 * the time pattern loses its zone part. AdjustedFormatSettings runs these steps in that order, so
 * changing it changes which separator is found. CanonicalFormatSettings skips all of it.
 */
#include "FormatSettings.h"

namespace ortolan {

namespace {

QString AdjustedDatePattern(QString pattern) {
    // Two-digit years become four-digit.
    if (!pattern.contains(QLatin1String("yyyy"))) {
        // Inserting a second "yy" before the first turns "dd.MM.yy" into "dd.MM.yyyy".
        const qsizetype at = pattern.indexOf(QLatin1String("yy"));
        if (at >= 0)
            pattern.insert(at, QLatin1String("yy"));
    }

    // No weekday name: drop "ddd"/"dddd" and a comma behind it.
    const qsizetype weekday = pattern.indexOf(QLatin1String("ddd"));
    if (weekday >= 0) {
        pattern.remove(weekday, 3);
        // After three letters go, a fourth "d" means "dddd" stood there, and a comma right behind
        // goes too: "dddd, d.M.yyyy" becomes " d.M.yyyy", then "d.M.yyyy" once trimmed.
        if (weekday < pattern.size() && pattern[weekday] == QLatin1Char('d'))
            pattern.remove(weekday, 1);
        if (weekday < pattern.size() && pattern[weekday] == QLatin1Char(','))
            pattern.remove(weekday, 1);
        pattern = pattern.trimmed();
    }

    // Long month names become short ones, and dates carry no blanks.
    bool hasBlank = false;
    for (const QChar c : pattern)
        hasBlank = hasBlank || c.isSpace();
    const qsizetype monthName = pattern.indexOf(QLatin1String("MMM"));
    if (monthName >= 0 || hasBlank) {
        // Dropping one M makes "MMMM" into "MMM" and "MMM" into "MM".
        if (monthName >= 0)
            pattern.remove(monthName, 1);
        pattern.removeIf([](QChar c) { return c.isSpace(); });
    }
    return pattern;
}

QChar DerivedDateSeparator(const QString& pattern) {
    if (pattern.isEmpty())
        return QLatin1Char('.');
    // Invisible direction marks (as in "d\u200F/M\u200F/yyyy") are no separator.
    for (const QChar c : pattern) {
        // The separator is the first character unlike the pattern's first one that is not a format
        // mark: "/" for "dd/MM/yyyy". A pattern of one repeated letter has none, and '.' is used.
        if (c != pattern[0] && c.category() != QChar::Other_Format)
            return c;
    }
    return QLatin1Char('.');
}

// Deleting blanks can leave fields touching ("d MMM yyyy" became "dMMyyyy"),
// which no reader can take apart; the separator goes between them.
QString SeparatedFields(const QString& pattern, QChar separator) {
    const QString fieldLetters = QStringLiteral("dMy");
    QString out;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && fieldLetters.contains(c) && !out.isEmpty()
                 && fieldLetters.contains(out.back()) && out.back() != c)
            out += separator;
        out += c;
    }
    return out;
}

} // namespace

QString TimePatternWithoutZone(const QString& timePattern) {
    QString pattern = timePattern;
    // Each pass removes the first unquoted run of "t" letters with its surroundings, then scans
    // again until none is left.
    for (;;) {
        qsizetype start = -1;
        bool quoted = false;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == QLatin1Char('\''))
                quoted = !quoted;
            else if (!quoted && pattern[i] == QLatin1Char('t')) {
                start = i;
                break;
            }
        }
        if (start < 0)
            break;
        qsizetype end = start;
        while (end < pattern.size() && pattern[end] == QLatin1Char('t'))
            ++end;

        // "(t)" and "[t]" go as a whole.
        if (start > 0 && end < pattern.size()) {
            const QChar open = pattern[start - 1];
            const QChar close = pattern[end];
            if ((open == QLatin1Char('(') && close == QLatin1Char(')'))
                || (open == QLatin1Char('[') && close == QLatin1Char(']'))) {
                --start;
                ++end;
            }
        }
        while (start > 0 && pattern[start - 1].isSpace())
            --start;
        if (start > 0 && pattern[start - 1] == QLatin1Char(','))
            --start;
        while (end < pattern.size() && pattern[end].isSpace())
            ++end;

        // Keep a blank where the zone stood between two other parts.
        const bool inner = start > 0 && end < pattern.size();
        pattern.replace(start, end - start, inner ? QStringLiteral(" ") : QString());
    }
    return pattern.trimmed();
}

tFormatSettings AdjustedFormatSettings(const QLocale& locale, const QString& shortDatePattern) {
    tFormatSettings fs;
    fs.locale = locale;
    fs.shortDatePattern = AdjustedDatePattern(shortDatePattern);
    fs.dateSeparator = DerivedDateSeparator(fs.shortDatePattern);
    // "d MMM yyyy" has become "dMMyyyy", whose derived separator is the letter M. A letter cannot
    // separate fields, so '.' is used, and SeparatedFields gives "d.MM.yyyy".
    if (fs.dateSeparator.isLetter())
        fs.dateSeparator = QLatin1Char('.');
    fs.shortDatePattern = SeparatedFields(fs.shortDatePattern, fs.dateSeparator);
    fs.longTimePattern = TimePatternWithoutZone(locale.timeFormat(QLocale::LongFormat));
    return fs;
}

tFormatSettings FormatSettingsForLocale(const QLocale& locale) {
    return AdjustedFormatSettings(locale, locale.dateFormat(QLocale::ShortFormat));
}

tFormatSettings CanonicalFormatSettings() {
    tFormatSettings fs;
    fs.locale = QLocale::c();
    fs.shortDatePattern = QStringLiteral("d.M.yyyy");
    fs.dateSeparator = QLatin1Char('.');
    fs.longTimePattern = QStringLiteral("H:mm:ss");
    return fs;
}

} // namespace ortolan
