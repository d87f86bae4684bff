// Every command that writes a file, against targets a hostile world offers:
// a full disk (a file-size limit with SIGXFSZ ignored), a FIFO nobody reads,
// /dev/full and a folder that cannot exist. Each must exit 1, keep what was
// there and leave no empty or temporary file behind.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

struct tRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool; limitBytes > 0 limits the size of every file it writes.
tRun Cli(const QStringList& args, rlim_t limitBytes = 0)
{
    QProcess p;
    if (limitBytes > 0)
        p.setChildProcessModifier([limitBytes] {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{limitBytes, limitBytes};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    p.start(QStringLiteral(ORTOLAN_CLI), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

QByteArray Chart(const char* name)
{
    return QByteArray("#: Created by Ortolan 4\r\n#A93:") + name + ",*,m,1.1.2000,12:00,Berlin,D\r\n" +
           "#B93:*,52n31,13e24,1he00,0\r\n#ZNAM:CET\r\n#LPOS:So10cp00:00,Mo01ar00:00,Ma05le12:00\r\n" +
           "#LPOS:AC00ar00:00,MC00cp00:00\r\n";
}

const QStringList kChart{"--date", "1.1.2000", "--time", "12:00", "--tz", "1", "--lon", "13e24", "--lat", "52n30"};

// A command that writes the file named last, with the extension it writes.
struct tWriter {
    const char* what;
    const char* extension;
    std::function<QStringList(const QString& data, const QString& out)> args;
};

class WriterCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = dir.filePath("data");
        Write(data + "/Ann.aaf", Chart("Ann"));
        Write(data + "/Bob.aaf", Chart("Bob"));
        Write(data + "/g.olg", "Ann.aaf\r\nBob.aaf\r\n");
        Write(data + "/two.aaf", Chart("Cy") + Chart("Dee"));
        QDir().mkpath(dir.filePath("out"));
    }

    const std::vector<tWriter> writers{
        {"chart -o", "aaf", [](const QString&, const QString& out) { return QStringList{"chart"} + kChart + QStringList{"-o", out}; }},
        {"render PNG", "png", [](const QString&, const QString& out) { return QStringList{"render"} + kChart + QStringList{"-o", out}; }},
        {"render PDF", "pdf",
         [](const QString&, const QString& out) { return QStringList{"render"} + kChart + QStringList{"--view", "sheet", "-o", out}; }},
        {"group --export QCK", "qck",
         [](const QString& d, const QString& out) { return QStringList{"group", "--export", d + "/g.olg", "--data", d, "-o", out}; }},
        {"group --export AAF", "aaf",
         [](const QString& d, const QString& out) { return QStringList{"group", "--export", d + "/g.olg", "--data", d, "-o", out}; }},
        {"analyze -o", "png",
         // The group of the two charts: the folder's file of two charts would be named as skipped (exit 1).
         [](const QString& d, const QString& out) { return QStringList{"analyze", d + "/g.olg", "--data", d, "--bodies", "So,Ma", "--kind", "signs", "-o", out}; }},
    };
    QTemporaryDir dir;
    QString data;
};

} // namespace

TEST_F(WriterCli, AFullDiskKeepsTheOldFile)
{
    for (const tWriter& w : writers) {
        const QString out = dir.filePath("out/old.") + w.extension;
        Write(out, "old");
        const tRun r = Cli(w.args(data, out), 100);
        EXPECT_EQ(r.exitCode, 1) << w.what << ": " << r.out.toStdString() << r.err.toStdString();
        EXPECT_FALSE(r.out.contains("written") || r.out.contains("exported")) << w.what;
        EXPECT_EQ(Read(out), QByteArray("old")) << w.what;
        EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Hidden).size(), 1) << w.what;
        // Without the limit the same command writes the file (the table is no vacuous failure).
        EXPECT_EQ(Cli(w.args(data, out)).exitCode, 0) << w.what;
        EXPECT_GT(QFileInfo(out).size(), 3) << w.what;
        QFile::remove(out);
    }
}

TEST_F(WriterCli, TargetsThatAreNoRegularFileAreNeverReplaced)
{
    const QString fifo = dir.filePath("out/pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Write(dir.filePath("out/plain"), "a file, no folder");
    for (const tWriter& w : writers) {
        const struct {
            const char* target;
            QString path;
        } targets[] = {
            {"a FIFO nobody reads", fifo},
            {"/dev/full", QStringLiteral("/dev/full")},
            {"below a file", dir.filePath("out/plain/x.") + w.extension},
        };
        for (const auto& t : targets) {
            const tRun r = Cli(w.args(data, t.path));
            EXPECT_EQ(r.exitCode, 1) << w.what << " into " << t.target << ": " << r.err.toStdString();
            EXPECT_FALSE(r.err.isEmpty()) << w.what << " into " << t.target;
        }
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << w.what;
        EXPECT_EQ(Read(dir.filePath("out/plain")), QByteArray("a file, no folder")) << w.what;
        EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2) << w.what;
    }
}

// A pipe is written straight through: "-o /dev/stdout" puts the file on the
// tool's output.
TEST_F(WriterCli, StandardOutputIsAWritableTarget)
{
    const struct {
        const tWriter* writer;
        QByteArray start;
    } cases[] = {
        {&writers[0], "\xEF\xBB\xBF#: "},
        {&writers[1], "\x89PNG"},
        {&writers[3], ""},
        {&writers[5], "\x89PNG"},
    };
    for (const auto& c : cases) {
        const tRun r = Cli(c.writer->args(data, QStringLiteral("/dev/stdout")));
        EXPECT_EQ(r.exitCode, 0) << c.writer->what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(c.start)) << c.writer->what;
        EXPECT_GT(r.out.size(), 100) << c.writer->what;
    }
}

// Importing writes one chart file each: on a full disk the import stops with
// exit 1, the chart written before stays, none is left empty.
TEST_F(WriterCli, ImportOnAFullDiskLeavesNoEmptyChartFile)
{
    const QString target = dir.filePath("imported");
    Write(target + "/Cy.aaf", "old Cy");
    const tRun r = Cli({"group", "--import", data + "/two.aaf", "-o", target}, 100);
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString() << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("written"));
    EXPECT_EQ(Read(target + "/Cy.aaf"), QByteArray("old Cy"));
    for (const QFileInfo& f : QDir(target).entryInfoList(QDir::Files | QDir::Hidden))
        EXPECT_GT(f.size(), 0) << f.fileName().toStdString();
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList{"Cy.aaf"});
    // A target folder that cannot be made is an output error too.
    Write(dir.filePath("plain"), "x");
    EXPECT_EQ(Cli({"group", "--import", data + "/two.aaf", "-o", dir.filePath("plain/sub")}).exitCode, 1);
}

// Inputs that never end or are far too large end with a clear error (exit 2),
// never an abort or a hang, on every road a chart file is read.
TEST_F(WriterCli, HugeOrEndlessInputsAreRefused)
{
    const QString fifo = dir.filePath("pipe.aaf");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString sparse = dir.filePath("huge.aaf");
    {
        QFile f(sparse);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(3LL << 30));
    }
    Write(dir.filePath("bad.olg"), QByteArray("/dev/zero\r\n") + fifo.toUtf8() + "\r\n" + sparse.toUtf8() + "\r\n");
    const QString out = dir.filePath("out/x");
    for (const QString& input : {QStringLiteral("/dev/zero"), fifo, sparse}) {
        for (const QStringList& args : {QStringList{"chart", input, "--json"}, QStringList{"aaf", input},
                                        QStringList{"group", "--import", input, "-o", out},
                                        QStringList{"group", "--export", input, "-o", out + ".qck"}}) {
            const tRun r = Cli(args);
            EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString() << ": " << r.err.toStdString();
            EXPECT_TRUE(r.err.startsWith("ortolan-cli: ")) << args.join(' ').toStdString() << r.err.toStdString();
        }
    }
    // A group naming them: the export stops with an error, the searches pass them over.
    EXPECT_EQ(Cli({"group", "--export", dir.filePath("bad.olg"), "-o", out + ".qck"}).exitCode, 2);
    const tRun search = Cli({"search", dir.filePath("bad.olg"), "--body", "Ma", "--in", "le"});
    // Each is named as skipped, and the exit status says so.
    EXPECT_EQ(search.exitCode, 1) << search.err.toStdString();
    for (const QString& input : {QStringLiteral("/dev/zero"), fifo, sparse})
        EXPECT_TRUE(search.err.contains(input.toUtf8())) << search.err.toStdString();
    EXPECT_FALSE(QFile::exists(out + ".qck"));
}
