#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ortolan {

// The lines of a chart file (UTF-8 or UTF-16 by byte-order mark, else
// Windows-1252); std::nullopt when it cannot be read (no regular file, too
// large, unreadable), with the reason in reason when given.
std::optional<QStringList> ReadAafLines(const QString& path, QString* reason = nullptr);

// Writes chart-file lines as UTF-8 with a byte-order mark, every line ended
// by CR LF. The old file is replaced only when the new one is complete, so a
// failure keeps it. Returns an empty text on success, else the reason.
QString WriteAafLines(const QString& path, const QStringList& lines);

// True when the file exists and its text holds "#A93" at two places: a
// collection of charts, read through the group dialog.
bool HasSeveralCharts(const QString& path);

// A file name from a person text: every "*" removed, trimmed. Characters a
// file name cannot hold are replaced by "_".
QString CleanFileName(const QString& text);

} // namespace ortolan
