#include "SafeFile.h"

#include <QSaveFile>

namespace ortolan {

QString WriteFileSafely(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // QSaveFile buffers small writes; a failure would only surface inside
    // commit(), after the data are already lost. Flush and check first.
    const bool written = file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError;
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason.isEmpty() ? QStringLiteral("write error") : reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace ortolan
