#include "QuickPositions.h"

#include "core/BoundedRead.h"
#include "core/Codepage.h"

#include <QFileInfo>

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

tQuickChart ReadQuickChart(const QString& path) {
    tQuickChart chart;
    const auto bytes = ReadRegularFile(path);
    if (!bytes) {
        chart.status = QFileInfo::exists(path) ? tQuickChart::tStatus::Unreadable : tQuickChart::tStatus::Missing;
        return chart;
    }
    const QString text = DecodeTextBytes(*bytes);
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
