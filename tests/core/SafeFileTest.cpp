#include "core/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace ortolan {
namespace {

// Limits the size of files this process may write, as a full disk would, and
// restores the limit afterwards. SIGXFSZ is ignored so the write fails with
// an error instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SafeFile, ReplacesTheFileWhenTheWriteSucceeds) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.aaf"));
    ASSERT_TRUE(WriteFileSafely(path, "old").isEmpty());
    ASSERT_TRUE(WriteFileSafely(path, "new text").isEmpty());
    EXPECT_EQ(ReadAll(path), QByteArray("new text"));
}

// A write cut short (here by the file-size limit, as by a full disk) is
// reported and keeps the old file, for small files that stay in the buffer
// until the end as well as for large ones.
TEST(SafeFile, AFailedWriteIsReportedAndKeepsTheOldFile) {
    for (int size : {3000, 12000, 200000}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chart.aaf"));
        const QByteArray old(500, 'o');
        ASSERT_TRUE(WriteFileSafely(path, old).isEmpty());
        QString failure;
        {
            FileSizeLimit limit(1024);
            failure = WriteFileSafely(path, QByteArray(size, 'n'));
        }
        EXPECT_FALSE(failure.isEmpty()) << size;
        EXPECT_EQ(ReadAll(path), old) << size;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << size;  // no temporary file left
    }
}

TEST(SafeFile, AFolderThatCannotBeWrittenIsReported) {
    EXPECT_FALSE(WriteFileSafely(QStringLiteral("/proc/no-such-folder/chart.aaf"), "x").isEmpty());
}

} // namespace
} // namespace ortolan
