/*
 * Converts between bytes and text for the program's files. DecodeTextBytes picks UTF-8 or UTF-16
 * by byte-order mark and otherwise reads Windows-1252 through DecodeWindows1252, which
 * EncodeWindows1252 reverses. RepairUTF8 re-encodes an 8-bit reading and decodes it as UTF-8 when
 * that works. SplitLines breaks decoded text into lines.
 */
#include "Codepage.h"

#include "BoundedRead.h"

#include <QFile>
#include <QStringDecoder>

#include <array>

namespace ortolan {

namespace {

// Windows-1252 bytes 0x80-0x9F; the five undefined ones map to themselves.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString DecodeWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Only bytes 0x80–0x9F go through the table; every other byte becomes the character with
        // the same code. Decoding therefore never fails and gives one character per byte.
        text.append(b >= 0x80 && b <= 0x9F ? QChar(kHighControls[b - 0x80]) : QChar(b));
    }
    return text;
}

QByteArray EncodeWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // These are the characters that decode from the byte of their own code.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(char(u));
            continue;
        }
        // Anything else is searched in the table, and a character not found there becomes '?'.
        char out = '?';
        for (int i = 0; i < int(kHighControls.size()); ++i)
            if (kHighControls[i] == u)
                out = char(0x80 + i);
        bytes.append(out);
    }
    return bytes;
}

std::optional<QString> ReadTextFile(const QString& path, QString* reason) {
    const auto bytes = ReadRegularFile(path, kMaxTextFileBytes, reason);
    if (!bytes)
        return std::nullopt;
    return DecodeTextBytes(*bytes);
}

QString DecodeTextBytes(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decode(QStringDecoder::Utf16LE);
        return QString(decode(bytes.mid(2)));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decode(QStringDecoder::Utf16BE);
        return QString(decode(bytes.mid(2)));
    }
    // Without a mark, UTF-8 text is read as 8-bit here; RepairUTF8 can recover it afterwards.
    return DecodeWindows1252(bytes);
}

QString RepairUTF8(const QString& text) {
    // A round trip through the code page shows whether every character came from a single byte.
    const QByteArray bytes = EncodeWindows1252(text);
    if (DecodeWindows1252(bytes) != text)
        return text;  // holds characters no 8-bit reading can give: read correctly
    bool high = false;
    for (char c : bytes)
        high = high || static_cast<unsigned char>(c) > 127;
    // Bytes that are all ASCII decode the same either way.
    if (!high)
        return text;
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decode(bytes);
    // Any UTF-8 decoding error keeps the text as it was read.
    return decode.hasError() ? text : decoded;
}

QStringList SplitLines(const QString& text) {
    // One pass over the text: CR LF, CR and LF each end a line.
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A final line without an ending is kept, and a trailing ending adds no empty line. So
    // "a\r\nb\n" gives a and b, and an empty text gives no lines.
    if (start < n)
        lines << text.mid(start);
    return lines;
}

} // namespace ortolan
