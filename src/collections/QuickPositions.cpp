#include "QuickPositions.h"

#include "core/BoundedRead.h"
#include "core/Codepage.h"

#include <QFileInfo>

#include <algorithm>

namespace ortolan {

namespace {

bool NeedsQuotes(const QString& line) {
    if (line.isEmpty())
        return true;
    for (QChar ch : line)
        if (ch.unicode() <= 32 || ch == QLatin1Char(',') || ch == QLatin1Char('"'))
            return true;
    return false;
}

} // namespace

QString JoinCommaText(const QStringList& lines) {
    QString text;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 3;
    text.reserve(size);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        const QString& line = lines[i];
        if (!NeedsQuotes(line)) {
            text += line;
            continue;
        }
        text += QLatin1Char('"');
        for (QChar ch : line) {
            if (ch == QLatin1Char('"'))
                text += QLatin1Char('"');
            text += ch;
        }
        text += QLatin1Char('"');
    }
    return text;
}

QString QuickRecord(const QString& commaText, QStringView tag) {
    const qsizetype at = commaText.indexOf(tag);
    if (at < 0)
        return {};
    QString result;
    qsizetype from = at + tag.size() + 1;
    while (from < commaText.size()) {
        const qsizetype hash = commaText.indexOf(QLatin1Char('#'), from);
        if (hash < 0) {
            result += QStringView(commaText).mid(from);
            break;
        }
        result += QStringView(commaText).mid(from, hash - from);
        if (QStringView(commaText).mid(hash + 1, tag.size()) != tag)
            break;
        from = hash + 2 + tag.size();  // a continuation: drop "#", the tag and its separator
    }
    return result;
}

namespace {

// Where the record of `tag` that QuickRecord would read ends in the bytes:
// at the first "#" after its first occurrence (at or after `from`) that does
// not continue it; -1 when the tag does not occur.
qsizetype RecordEnd(const QByteArray& bytes, qsizetype from, const char* tag) {
    qsizetype at = bytes.indexOf(tag, from);
    if (at < 0)
        return -1;
    for (;;) {
        const qsizetype hash = bytes.indexOf('#', at + 5);  // past the tag and its separator
        if (hash < 0)
            return bytes.size();
        if (bytes.mid(hash + 1, 4) != tag)
            return hash;
        at = hash + 1;
    }
}

qsizetype LineStart(const QByteArray& bytes, qsizetype at) {
    while (at > 0 && bytes[at - 1] != '\r' && bytes[at - 1] != '\n')
        --at;
    return at;
}

qsizetype LineEnd(const QByteArray& bytes, qsizetype at) {
    while (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n')
        ++at;
    return at;
}

} // namespace

tQuickChart ReadQuickChart(const QString& path) {
    tQuickChart chart;
    // One status call on the open file; a FIFO, device or huge file is refused.
    const auto read = ReadRegularFile(path);
    if (!read) {
        chart.status = QFileInfo::exists(path) ? tQuickChart::tStatus::Unreadable : tQuickChart::tStatus::Missing;
        return chart;
    }
    const QByteArray& bytes = *read;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QuickChartOfText(DecodeTextBytes(bytes));
    // The tags and the separators are ASCII and mean the same in UTF-8 and
    // Windows-1252 bytes: only the lines holding the two records are decoded.
    const qsizetype first = bytes.indexOf("#A93");
    if (first < 0 || bytes.indexOf("#A93", first + 1) >= 0) {
        chart.status = tQuickChart::tStatus::NotOneChart;
        return chart;
    }
    const qsizetype l = bytes.indexOf("LPOS"), h = bytes.indexOf("HPOS");
    if (l < 0 && h < 0) {
        chart.status = tQuickChart::tStatus::NoPositions;
        return chart;
    }
    const qsizetype from = LineStart(bytes, l < 0 ? h : h < 0 ? l : std::min(l, h));
    const qsizetype to = LineEnd(bytes, std::max(RecordEnd(bytes, from, "LPOS"), RecordEnd(bytes, from, "HPOS")));
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF");
    const qsizetype start = std::max(from, utf8 ? qsizetype(3) : qsizetype(0));
    const QByteArray part = bytes.mid(start, to - start);
    const QString text = utf8 ? QString::fromUtf8(part) : DecodeWindows1252(part);
    const QString joined = JoinCommaText(SplitLines(text));
    chart.bodies = QuickRecord(joined, u"LPOS");
    chart.houses = QuickRecord(joined, u"HPOS");
    chart.status = chart.bodies.isEmpty() ? tQuickChart::tStatus::NoPositions : tQuickChart::tStatus::Ok;
    return chart;
}

tQuickChart QuickChartOfText(const QString& text) {
    tQuickChart chart;
    const qsizetype first = text.indexOf(QLatin1String("#A93"));
    if (first < 0 || text.indexOf(QLatin1String("#A93"), first + 1) >= 0) {
        chart.status = tQuickChart::tStatus::NotOneChart;
        return chart;
    }
    // A comma between lines keeps a tag from straddling two lines, so the
    // joined text can start at the first line holding either tag.
    const QStringList lines = SplitLines(text);
    qsizetype from = 0;
    while (from < lines.size() && !lines[from].contains(QLatin1String("LPOS")) &&
           !lines[from].contains(QLatin1String("HPOS")))
        ++from;
    const QString joined = JoinCommaText(lines.mid(from));
    chart.bodies = QuickRecord(joined, u"LPOS");
    chart.houses = QuickRecord(joined, u"HPOS");
    chart.status = chart.bodies.isEmpty() ? tQuickChart::tStatus::NoPositions : tQuickChart::tStatus::Ok;
    return chart;
}

} // namespace ortolan
