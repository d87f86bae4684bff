#pragma once

#include <QByteArray>
#include <QString>

namespace ortolan {

// Replaces the file at path with bytes, or leaves the old file untouched.
// The data go to a temporary file beside it, are flushed and checked, and
// only a complete file takes the old one's place: a full disk or a write cut
// short is reported, never a half-written file.
//
// A FIFO or a character device (a pipe, /dev/stdout, a terminal) cannot be
// replaced: the bytes are written straight through, every write checked, and
// a FIFO nobody reads fails at once instead of blocking. Any other target that
// is not a regular file (a folder, a socket, a block device) is refused.
// Returns an empty text on success, else the reason.
QString WriteFileSafely(const QString& path, const QByteArray& bytes);

// Writes a new file at path and never replaces anything: the complete file is
// linked into place only while no file of that name exists, so a file made
// by someone else meanwhile survives. exists (when given) is set when the
// name was taken, which is the only failure a caller may answer by choosing
// another name. Returns an empty text on success, else the reason.
QString WriteNewFileSafely(const QString& path, const QByteArray& bytes, bool* exists = nullptr);

} // namespace ortolan
