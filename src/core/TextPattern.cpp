/*
 * Text helpers that the date and time readers build on: the current time through an optional
 * clock, removal of format marks and conversion of digits, strict digit fields, and scanning of
 * locale patterns for their literal texts and time separator. PatternLiterals and TimeSeparator
 * both treat letters inside single quotes as literal text rather than pattern fields.
 */
#include "TextPattern.h"

#include "Clock.h"

namespace ortolan {

QDateTime TextNow(const tTextContext& ctx) {
    if (ctx.clock != nullptr)
        return ctx.clock->Now();
    // Without a clock, a fresh system clock supplies the time.
    return tSystemClock().Now();
}

QString PlainDigitsText(const QString& text) {
    QString out;
    out.reserve(text.size());
    // By code point: some scripts have their digits outside the BMP.
    for (const char32_t c : text.toUcs4()) {
        // Format characters such as direction marks are dropped entirely.
        if (QChar::category(c) == QChar::Other_Format)
            continue;
        // Any script's decimal digit maps to its ASCII counterpart by digit value; every other
        // code point is kept as it is.
        const int digit = QChar::isDigit(c) ? QChar::digitValue(c) : -1;
        if (digit >= 0)
            out += QLatin1Char(char('0' + digit));
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

bool ReadUnsignedField(const QString& field, int maxDigits, int& value) {
    const QString digits = field.trimmed();
    // The length check comes before conversion, so maxDigits also bounds the value: 2 digits allow
    // at most 99. A field that is blank or empty after trimming fails.
    if (digits.isEmpty() || digits.size() > maxDigits)
        return false;
    for (const QChar c : digits) {
        // Only ASCII digits pass, so a sign or a non-Latin digit fails; ReadTime runs
        // PlainDigitsText first so that such digits arrive converted.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const int n = digits.toInt(&ok);
    if (!ok)
        return false;
    value = n;
    return true;
}

tPatternLiterals PatternLiterals(const QString& pattern, const QString& numberLetters,
                                 const QString& markerLetters) {
    enum class tField { none, number, marker };
    tPatternLiterals literals;
    QString literal;
    tField previous = tField::none;
    bool quoted = false;

    // flush files the literal gathered since the last field by its neighbours. Text before the
    // first field is the prefix, text after the last is the suffix, and text between two number
    // fields goes to betweenNumbers. For example, "h:mm:ss AP" gives ":" twice between numbers,
    // and the blank before AP trims to nothing and is dropped.
    const auto flush = [&](tField next) {
        const QString text = literal.trimmed();
        literal.clear();
        if (text.isEmpty())
            return;
        if (previous == tField::none)
            literals.prefix = text;
        else if (next == tField::none)
            literals.suffix = text;
        else if (previous == tField::number && next == tField::number)
            literals.betweenNumbers.append(text);
        else
            literals.others.append(text);
    };

    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        // A doubled quote adds one literal quote; a single quote toggles quoting and is itself
        // dropped.
        if (c == QLatin1Char('\'')) {
            if (i + 1 < pattern.size() && pattern[i + 1] == QLatin1Char('\'')) {
                literal += c;
                i += 2;
            } else {
                quoted = !quoted;
                ++i;
            }
            continue;
        }
        // While quoted, every letter is literal text.
        const tField field = quoted                       ? tField::none
                             : numberLetters.contains(c)  ? tField::number
                             : markerLetters.contains(c) ? tField::marker
                                                          : tField::none;
        if (field == tField::none) {
            literal += c;
            ++i;
            continue;
        }
        flush(field);
        previous = field;
        // A run of the same letter, such as "mm", is one field.
        while (i < pattern.size() && pattern[i] == c)
            ++i;
    }
    // What follows the last field becomes the suffix; a pattern with no field at all gives its
    // whole text as the prefix.
    flush(tField::none);
    return literals;
}

QString StripAffixes(const QString& text, const tPatternLiterals& literals) {
    QString out = text.trimmed();
    // Each affix is removed at most once, and only from its own end.
    if (!literals.prefix.isEmpty() && out.startsWith(literals.prefix, Qt::CaseInsensitive))
        out = out.mid(literals.prefix.size()).trimmed();
    if (!literals.suffix.isEmpty() && out.endsWith(literals.suffix, Qt::CaseInsensitive))
        out = out.chopped(literals.suffix.size()).trimmed();
    return out;
}

QChar TimeSeparator(const QString& timePattern) {
    // Finds the first unquoted h or H and skips its run, then returns the next character that is
    // neither a letter nor a format mark, jumping over quoted texts. For example, "HH.mm" gives
    // '.' and "HH'h'mm" gives ':' by default.
    qsizetype i = 0;
    bool quoted = false;
    for (; i < timePattern.size(); ++i) {
        const QChar c = timePattern[i];
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('h') || c == QLatin1Char('H')))
            break;
    }
    while (i < timePattern.size()
           && (timePattern[i] == QLatin1Char('h') || timePattern[i] == QLatin1Char('H')))
        ++i;
    for (; i < timePattern.size(); ++i) {
        const QChar c = timePattern[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype close = timePattern.indexOf(QLatin1Char('\''), i + 1);
            // An unclosed quote ends the search, so ':' is returned.
            if (close < 0)
                break;
            i = close;
        } else if (!c.isLetter() && c.category() != QChar::Other_Format) {
            return c;
        }
    }
    return QLatin1Char(':');
}

} // namespace ortolan
