#include "TextPattern.h"

#include "Clock.h"

namespace ortolan {

namespace {

// The text a piece of pattern stands for: quotes dropped, "''" is one quote.
QString LiteralText(QStringView part) {
    QString out;
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (part[i] != QLatin1Char('\'')) {
            out += part[i];
        } else if (i + 1 < part.size() && part[i + 1] == QLatin1Char('\'')) {
            out += QLatin1Char('\'');
            ++i;
        }
    }
    return out;
}

} // namespace

QDateTime TextNow(const tTextContext& ctx) {
    if (ctx.clock != nullptr)
        return ctx.clock->Now();
    return tSystemClock().Now();
}

QString PlainDigitsText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Format)
            continue;
        if (c.isDigit() && c.digitValue() >= 0)
            out += QLatin1Char(char('0' + c.digitValue()));
        else
            out += c;
    }
    return out;
}

bool ReadUnsignedField(const QString& field, int maxDigits, int& value) {
    const QString digits = field.trimmed();
    if (digits.isEmpty() || digits.size() > maxDigits)
        return false;
    for (const QChar c : digits) {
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

QString StripPatternAffixes(const QString& text, const QString& pattern,
                            const QString& tokenLetters) {
    qsizetype first = -1;
    qsizetype last = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && tokenLetters.contains(c)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    QString out = text.trimmed();
    if (first < 0)
        return out;

    const QString prefix = LiteralText(QStringView(pattern).left(first)).trimmed();
    const QString suffix = LiteralText(QStringView(pattern).mid(last + 1)).trimmed();
    if (!prefix.isEmpty() && out.startsWith(prefix, Qt::CaseInsensitive))
        out = out.mid(prefix.size()).trimmed();
    if (!suffix.isEmpty() && out.endsWith(suffix, Qt::CaseInsensitive))
        out = out.chopped(suffix.size()).trimmed();
    return out;
}

QChar TimeSeparator(const QString& timePattern) {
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
