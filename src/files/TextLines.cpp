/*
 * Turns lines into file bytes, ending each with CR LF, and hands them to the safe-write helpers.
 * It also strips from a name the characters that a file name cannot contain.
 */
#include "TextLines.h"

#include "core/Codepage.h"
#include "core/SafeFile.h"


namespace ortolan {

namespace {

QByteArray EightBitBytes(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    QByteArray bytes = EncodeWindows1252(text);
    // Decoding must give back the same text. Any character the code page lacks makes the round
    // trip differ, and the whole file is then written as UTF-8 with a byte-order mark.
    if (DecodeWindows1252(bytes) != text)
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return bytes;
}

} // namespace

QString WriteEightBitLines(const QString& path, const QStringList& lines) {
    return WriteFileSafely(path, EightBitBytes(lines));
}

QString WriteNewEightBitLines(const QString& path, const QStringList& lines, bool* exists) {
    return WriteNewFileSafely(path, EightBitBytes(lines), exists);
}

QString CleanCollectionFileName(const QString& name) {
    QString clean;
    clean.reserve(name.size());
    for (QChar ch : name) {
        // Control characters, too: they cannot stand in a file name either.
        if (QStringView(u"<>:;?/\"*\\|").contains(ch) || ch.unicode() < 32)
            continue;
        clean += ch;
    }
    return clean;
}

} // namespace ortolan
