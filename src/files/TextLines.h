#pragma once

#include <QString>
#include <QStringList>

namespace ortolan {

// Writes lines ended by CR LF in the program's 8-bit code page (group files,
// converted charts, exports). A text with a character the code page lacks is
// written as UTF-8 with a byte-order mark instead, so nothing is lost; the
// readers detect either form. The old file is replaced only when the new one
// is complete. Returns an empty text on success, else the reason.
QString WriteEightBitLines(const QString& path, const QStringList& lines);
// The same for a new file that replaces nothing (WriteNewFileSafely): exists
// is set when a file of that name is there.
QString WriteNewEightBitLines(const QString& path, const QStringList& lines, bool* exists);

// Removes the characters < > : ; ? / " * \ | that a file name cannot hold.
QString CleanCollectionFileName(const QString& name);

} // namespace ortolan
