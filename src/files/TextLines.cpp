#include "TextLines.h"

#include "core/Codepage.h"
#include "core/SafeFile.h"


namespace ortolan {

QString WriteEightBitLines(const QString& path, const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    QByteArray bytes = EncodeWindows1252(text);
    if (DecodeWindows1252(bytes) != text)
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return WriteFileSafely(path, bytes);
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
