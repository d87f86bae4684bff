#include "core/BoundedRead.h"
#include "core/Codepage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace ortolan {
namespace {

// Every road into a text file ends here: what is no regular file or too large
// is refused at once (no wait on a FIFO, no endless read of /dev/zero, no
// gigabytes of a sparse file in memory), with a reason.
TEST(BoundedRead, RefusesWhatIsNoSmallRegularFile) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.aaf"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString sparse = dir.filePath(QStringLiteral("huge.aaf"));
    {
        QFile f(sparse);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(3LL << 30));  // 3 GB of holes
    }
    const QString small = dir.filePath(QStringLiteral("small.aaf"));
    {
        QFile f(small);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#A93:Doe");
    }
    const struct {
        const char* what;
        QString path;
        bool read;
    } cases[] = {
        {"endless device", QStringLiteral("/dev/zero"), false},
        {"FIFO without writer", fifo, false},
        {"sparse 3 GB file", sparse, false},
        {"folder", dir.path(), false},
        {"missing file", dir.filePath(QStringLiteral("none.aaf")), false},
        {"small file", small, true},
    };
    for (const auto& c : cases) {
        QString reason;
        const auto bytes = ReadRegularFile(c.path, kMaxTextFileBytes, &reason);
        EXPECT_EQ(bytes.has_value(), c.read) << c.what;
        EXPECT_EQ(reason.isEmpty(), c.read) << c.what;
        EXPECT_EQ(ReadTextFile(c.path).has_value(), c.read) << c.what;  // the text reader takes the same road
    }
    EXPECT_EQ(ReadRegularFile(small, 8), QByteArray("#A93:Doe"));
    EXPECT_FALSE(ReadRegularFile(small, 7).has_value());
}

} // namespace
} // namespace ortolan
