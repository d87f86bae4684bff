#include "AafScanner.h"

#include <algorithm>

namespace ortolan {

namespace {

constexpr char16_t kQuote = u'{';
constexpr char16_t kDelimiter = u',';

bool NeedsQuotes(const QString& line) {
    return std::any_of(line.begin(), line.end(), [](QChar c) {
        return c.unicode() <= 32 || c == QLatin1Char(',') || c == QLatin1Char('{');
    });
}

bool IsBlankOrControl(QChar c) { return c.unicode() <= 32; }

QStringView Trimmed(QStringView text) {
    while (!text.isEmpty() && IsBlankOrControl(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && IsBlankOrControl(text.back()))
        text.chop(1);
    return text;
}

// The text of a field: every doubled quote of an enclosed line stands for
// one "{" (JoinAafLines doubles them).
QString UnquotedText(QStringView text) {
    QString result = text.toString();
    result.replace(QStringLiteral("{{"), QStringLiteral("{"));
    return result;
}

} // namespace

QString JoinAafLines(const QStringList& lines) {
    if (lines.size() == 1 && lines.first().isEmpty())
        return QStringLiteral("{{");
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 3;
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (i > 0)
            text += kDelimiter;
        if (!NeedsQuotes(line)) {
            text += line;
            continue;
        }
        text += kQuote;
        for (QChar c : line) {
            text += c;
            if (c.unicode() == kQuote)
                text += kQuote;
        }
        text += kQuote;
    }
    return text;
}

tAafScanner::tAafScanner(QString text) : text_(std::move(text)) {}

bool tAafScanner::Ends(qsizetype pos, tAafSeparators separators) const {
    if (pos < 1 || pos > text_.size())
        return false;
    const char16_t c = text_[pos - 1].unicode();
    switch (separators) {
    case tAafSeparators::Comma:
        return c == u',';
    case tAafSeparators::Brace:
        return c == u'{';
    case tAafSeparators::PunctOrH:
        if (c == u'h')
            return true;
        [[fallthrough]];
    case tAafSeparators::Punct:
        return c == u',' || c == u':' || c == u'.' || c == u'{';
    }
    return false;
}

QStringView tAafScanner::Between(qsizetype from, qsizetype to) const {
    const qsizetype first = std::max<qsizetype>(from + 1, 1);
    const qsizetype last = std::min<qsizetype>(to - 1, text_.size());
    if (last < first)
        return {};
    return QStringView(text_).mid(first - 1, last - first + 1);
}

QString tAafScanner::ScanAAFField(tAafSeparators separators) {
    if (atEnd_)
        return {};
    QString field;
    for (;;) {
        qsizetype s = p_;
        for (;;) {
            if (Is(p_, u'#')) {
                // The character after a "#" never ends a field; "#:" starts a
                // comment that the field does not include.
                ++p_;
                if (Is(p_, u':')) {
                    do
                        ++p_;
                    while (p_ <= text_.size() && !Is(p_, u'#'));
                    s = p_;
                }
                continue;
            }
            ++p_;
            if (p_ > text_.size()) {
                atEnd_ = true;
                break;
            }
            if (Is(p_, kQuote) && Is(p_ + 1, kQuote)) {
                // A doubled quote inside an enclosed line is a "{" of the text.
                ++p_;
                continue;
            }
            if (Ends(p_, separators))
                break;
        }
        field = UnquotedText(Trimmed(Between(s, p_)));
        fieldEnd_ = atEnd_ || Is(p_, u',') || Is(p_, u'{');
        if (!field.isEmpty() || atEnd_)
            break;
    }
    if (separators == tAafSeparators::Brace && field.endsWith(QLatin1Char(',')))
        field.chop(1);
    return field;
}

char16_t tAafScanner::CommentDelimiter() {
    if (Is(p_, u'{'))
        return u'{';
    if (Is(p_, u','))
        return u',';
    // The character in front of the record's "#": "{" for an enclosed line,
    // "," for a bare one. p only moves forward, so the scan resumes.
    for (; delimScan_ < p_ && delimScan_ <= text_.size(); ++delimScan_)
        if (Is(delimScan_, u'{') || Is(delimScan_, u','))
            lastDelim_ = text_[delimScan_ - 1].unicode();
    return lastDelim_;
}

tAafCommentLine tAafScanner::ReadAAFComment() {
    tAafCommentLine line;
    if (atEnd_) {
        line.ended = true;
        return line;
    }
    const char16_t d = CommentDelimiter();
    const qsizetype start = p_;
    do {
        ++p_;
        if (Is(p_, kQuote) && Is(p_ + 1, kQuote))
            ++p_;  // a "{" of the text, not the end of the line
        else if (Is(p_, d) || Is(p_, u'#'))
            break;
    } while (p_ <= text_.size());
    line.text = UnquotedText(Between(start, p_));
    if (Is(p_, u'{')) {
        // The closing quote of an enclosed line: on to the line's end.
        do
            ++p_;
        while (p_ <= text_.size() && !Is(p_, u',') && !Is(p_, u'#'));
    }
    if (Is(p_, u',') && Is(p_ + 1, u'{'))
        ++p_;
    if (p_ > text_.size())
        atEnd_ = true;
    line.ended = atEnd_ || Is(p_, u'#') || Is(p_ + 1, u'#');
    return line;
}

} // namespace ortolan
