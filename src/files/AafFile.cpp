/*
 * Reads and writes chart files as lists of lines, detects files that hold several charts, and
 * makes file names from person texts.
 */
#include "AafFile.h"

#include "core/Codepage.h"
#include "core/SafeFile.h"

namespace ortolan {

std::optional<QStringList> ReadAafLines(const QString& path, QString* reason) {
    const auto text = ReadTextFile(path, reason);
    if (!text)
        return std::nullopt;
    return SplitLines(*text);
}

QString WriteAafLines(const QString& path, const QStringList& lines) {
    // The UTF-8 byte-order mark opens the file, ahead of the first line.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return WriteFileSafely(path, bytes);
}

bool HasSeveralCharts(const QString& path) {
    const auto text = ReadTextFile(path);
    if (!text)
        return false;
    const int first = text->indexOf(QLatin1String("#A93"));
    // The second search starts one character after the first hit, so one "#A93" never counts
    // twice.
    return first >= 0 && text->indexOf(QLatin1String("#A93"), first + 1) >= 0;
}

QString CleanFileName(const QString& text) {
    QString name = text;
    name.remove(QLatin1Char('*'));
    // Path separators and control characters cannot stand in a file name.
    for (QChar& ch : name)
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch.unicode() < 32)
            ch = QLatin1Char('_');
    return name.trimmed();
}

} // namespace ortolan
