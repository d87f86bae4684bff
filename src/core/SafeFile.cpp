#include "SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ortolan {

namespace {

QString ErrnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Opens a FIFO or character device for writing. A FIFO is opened without
// blocking first so that one without a reader is an error, not a hang.
int OpenStraightThrough(const QByteArray& name, bool fifo, QString& error) {
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (fifo ? O_NONBLOCK : 0));
    if (fd < 0) {
        error = errno == ENXIO ? QStringLiteral("nobody reads the pipe") : ErrnoText(errno);
        return -1;
    }
    if (fifo)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Writes all bytes to fd; the cause of a failure, else an empty text.
QString WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return ErrnoText(n < 0 ? errno : EIO);
        done += n;
    }
    return {};
}

// Writes to a FIFO or character device as it is.
QString WriteStraightThrough(const QByteArray& name, bool fifo, const QByteArray& bytes) {
    QString error;
    const int fd = OpenStraightThrough(name, fifo, error);
    if (fd < 0)
        return error;
    if (error = WriteAll(fd, bytes); !error.isEmpty()) {
        ::close(fd);
        return error;
    }
    if (::close(fd) != 0 && errno != EINTR)
        return ErrnoText(errno);
    return {};
}

} // namespace

QString WriteNewFileSafely(const QString& path, const QByteArray& bytes, bool* exists) {
    if (exists)
        *exists = false;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0) {
        if (exists)
            *exists = true;
        return QStringLiteral("the file exists");
    }
    // Created with O_EXCL under a fresh name, so the umask gives the usual rights.
    const QString dir = QFileInfo(path).absolutePath() + QStringLiteral("/.new-");
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = QFile::encodeName(dir + QString::number(QRandomGenerator::global()->generate64(), 36));
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST)
            return ErrnoText(errno);
    }
    if (fd < 0)
        return ErrnoText(EEXIST);
    QString error = WriteAll(fd, bytes);
    if (error.isEmpty() && ::fsync(fd) != 0)
        error = ErrnoText(errno);
    if (::close(fd) != 0 && error.isEmpty() && errno != EINTR)
        error = ErrnoText(errno);
    // link() fails rather than replace, in one step.
    if (error.isEmpty() && ::link(temp.constData(), name.constData()) != 0) {
        if (errno == EEXIST && exists)
            *exists = true;
        error = errno == EEXIST ? QStringLiteral("the file exists") : ErrnoText(errno);
    }
    ::unlink(temp.constData());
    return error;
}

QString WriteFileSafely(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))
            return WriteStraightThrough(name, S_ISFIFO(st.st_mode), bytes);
        return QStringLiteral("not a regular file");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // QSaveFile buffers small writes; a failure would only surface inside
    // commit(), after the data are already lost. Flush and check first.
    // A write cut short after some bytes (the disk filled up, the size limit
    // was met) fails without a cause; the next attempt fails at once and
    // names it, so each part is written again until nothing more goes.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += qsizetype(n);
    }
    bool written = done == bytes.size() && file.error() == QFileDevice::NoError;
    if (written && !file.flush())
        written = file.flush() && file.error() == QFileDevice::NoError;  // the second try names the cause
    if (!written) {
        QString reason = file.error() == QFileDevice::NoError ? QString() : file.errorString();
        file.cancelWriting();
        if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
            reason = QStringLiteral("the data could not all be written");
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

tSafeFileStream::tSafeFileStream(QString path) : path_(std::move(path)) {}

tSafeFileStream::~tSafeFileStream() {
    if (file_)
        file_->cancelWriting();
    if (fd_ >= 0)
        ::close(fd_);
}

QString tSafeFileStream::Open() {
    const QByteArray name = QFile::encodeName(path_);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (!S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode))
            return QStringLiteral("not a regular file");
        QString error;
        fd_ = OpenStraightThrough(name, S_ISFIFO(st.st_mode), error);
        return error;
    }
    file_ = std::make_unique<QSaveFile>(path_);
    if (!file_->open(QIODevice::WriteOnly)) {
        const QString reason = file_->errorString();
        file_.reset();
        return reason;
    }
    return {};
}

QString tSafeFileStream::Write(const QByteArray& bytes) {
    if (fd_ >= 0)
        return WriteAll(fd_, bytes);
    if (!file_)
        return QStringLiteral("not open");
    if (file_->write(bytes) != bytes.size() || file_->error() != QFileDevice::NoError) {
        const QString reason = file_->errorString();
        return reason.isEmpty() ? QStringLiteral("write error") : reason;
    }
    return {};
}

QString tSafeFileStream::Commit() {
    if (fd_ >= 0) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR)
            return ErrnoText(errno);
        return {};
    }
    if (!file_)
        return QStringLiteral("not open");
    // As above: a failure must surface before the old file is replaced.
    if (!file_->flush() || file_->error() != QFileDevice::NoError) {
        const QString reason = file_->errorString();
        file_->cancelWriting();
        file_.reset();
        return reason.isEmpty() ? QStringLiteral("write error") : reason;
    }
    const bool committed = file_->commit();
    const QString reason = file_->errorString();
    file_.reset();
    return committed ? QString() : reason;
}

} // namespace ortolan
