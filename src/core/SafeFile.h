#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSaveFile;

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

// The same for output written piece by piece, so that a long output need not
// be held in memory: the pieces go to a temporary file beside the target (or
// straight into a FIFO or character device), and Commit puts the complete
// file in place. Destroyed without Commit, the old file stays untouched.
// Each call returns an empty text on success, else the reason.
class tSafeFileStream {
public:
    explicit tSafeFileStream(QString path);
    ~tSafeFileStream();
    tSafeFileStream(const tSafeFileStream&) = delete;
    tSafeFileStream& operator=(const tSafeFileStream&) = delete;

    QString Open();
    QString Write(const QByteArray& bytes);
    QString Commit();

private:
    QString path_;
    std::unique_ptr<QSaveFile> file_;
    int fd_ = -1;  // a FIFO or device written straight through
};
// Writes a new file at path and never replaces anything: the complete file is
// linked into place only while no file of that name exists, so a file made
// by someone else meanwhile survives. exists (when given) is set when the
// name was taken, which is the only failure a caller may answer by choosing
// another name. Returns an empty text on success, else the reason.
QString WriteNewFileSafely(const QString& path, const QByteArray& bytes, bool* exists = nullptr);

} // namespace ortolan
