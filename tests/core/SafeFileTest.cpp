#include "core/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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
        // The cause is named, whichever write met the limit.
        EXPECT_EQ(failure, QString::fromLocal8Bit(std::strerror(EFBIG))) << size;
        EXPECT_EQ(ReadAll(path), old) << size;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << size;  // no temporary file left
    }
}

// A target that is no regular file is never replaced by a regular file: a
// FIFO or character device is written straight through with every error
// reported, anything else is refused.
TEST(SafeFile, TargetsThatAreNoRegularFileStayWhatTheyAre) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        const char* what;
        QString path;
        bool ok;
        mode_t type;  // what stands at the path afterwards
    } cases[] = {
        {"FIFO nobody reads: an error, not a wait", fifo, false, S_IFIFO},
        {"a device that takes everything", QStringLiteral("/dev/null"), true, S_IFCHR},
        {"a full device", QStringLiteral("/dev/full"), false, S_IFCHR},
        {"a folder", folder, false, S_IFDIR},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WriteFileSafely(c.path, QByteArray(100000, 'x')).isEmpty(), c.ok) << c.what;
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(c.path).constData(), &st), 0) << c.what;
        EXPECT_EQ(st.st_mode & S_IFMT, c.type) << c.what;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 1);  // only the FIFO, no temporary file
}

TEST(SafeFile, AFifoWithAReaderGetsTheBytes) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The reader end is open first, so the write goes straight into the pipe.
    const int reader = open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(WriteFileSafely(fifo, "through the pipe"), QString());
    char buffer[64] = {};
    EXPECT_EQ(read(reader, buffer, sizeof buffer), 16);
    EXPECT_EQ(QByteArray(buffer), QByteArray("through the pipe"));
    close(reader);
}

TEST(SafeFile, AFolderThatCannotBeWrittenIsReported) {
    EXPECT_FALSE(WriteFileSafely(QStringLiteral("/proc/no-such-folder/chart.aaf"), "x").isEmpty());
}

} // namespace
} // namespace ortolan
