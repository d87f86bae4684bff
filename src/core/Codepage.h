#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ortolan {

// The 8-bit code page of the program's text files: Windows-1252.
QString DecodeWindows1252(const QByteArray& bytes);
// Characters outside the code page become "?".
QByteArray EncodeWindows1252(const QString& text);

// Text of a file's bytes: UTF-8 or UTF-16 by byte-order mark, else
// Windows-1252.
QString DecodeTextBytes(const QByteArray& bytes);

// Text of a file: UTF-8 or UTF-16 when it starts with the matching byte-order
// mark, otherwise 8-bit Windows-1252. std::nullopt when it cannot be read
// (also when it is no regular file or too large; see ReadRegularFile), with
// the reason in reason when given.
std::optional<QString> ReadTextFile(const QString& path, QString* reason = nullptr);

// Recovers a text that was read as 8-bit Windows-1252 but was written as
// UTF-8: when its bytes in the code page are valid UTF-8 with at least one
// byte above 127, their UTF-8 decoding; otherwise the text unchanged.
QString RepairUTF8(const QString& text);

// Splits a text into lines at CR LF, LF or CR.
QStringList SplitLines(const QString& text);

} // namespace ortolan
