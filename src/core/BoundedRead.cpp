#include "BoundedRead.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ortolan {

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* reason) {
    const auto fail = [reason](const QString& why) -> std::optional<QByteArray> {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    // Opened without blocking, then checked on the open descriptor itself, so
    // that nothing can swap a FIFO in between the check and the read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(QStringLiteral("not a regular file"));
    }
    const QString tooLarge = QStringLiteral("larger than %1 MB").arg(maxBytes / (1024 * 1024));
    if (st.st_size > maxBytes) {
        ::close(fd);
        return fail(tooLarge);
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return fail(QString::fromLocal8Bit(std::strerror(error)));
        }
        if (n == 0)
            break;
        if (bytes.size() + n > maxBytes) {  // the file grew while it was read
            ::close(fd);
            return fail(tooLarge);
        }
        bytes.append(buffer, n);
    }
    ::close(fd);
    return bytes;
}

} // namespace ortolan
