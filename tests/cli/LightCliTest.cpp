// The tool starts on Qt Core: only a command that draws loads Qt Gui, through
// the drawing module, and a missing module is reported, not a crash.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct tRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

tRun RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

const QStringList kChart{"--date", "12.3.1950", "--time", "14:30", "--tz", "+1", "--lon", "13e24", "--lat", "52n31"};

TEST(LightCli, OnlyCommandsThatDrawLoadQtGui) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("wheel.png"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The dynamic loader names every library it loads.
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    const struct {
        QStringList args;
        bool gui;
    } cases[] = {
        {QStringList{"chart"} + kChart + QStringList{"--json"}, false},
        {QStringList{"list"} + kChart + QStringList{"--moving", "Sa", "--natal", "0", "--from", "2000", "--to", "2001", "--json"}, false},
        {QStringList{"ephemeris"} + kChart + QStringList{"--from", "1.1.2000", "--to", "1.2.2000", "--json"}, false},
        {QStringList{"analyze", dir.path(), "--bodies", "So", "--json"}, false},  // the chart written below
        {QStringList{"version"}, false},
        {QStringList{"render"} + kChart + QStringList{"-o", png}, true},
    };
    // An analysis of no chart is refused: give it one.
    ASSERT_EQ(RunProgram(QStringLiteral(ORTOLAN_CLI),
                         QStringList{"chart"} + kChart + QStringList{"-o", dir.filePath(QStringLiteral("one.aaf"))},
                         QProcessEnvironment::systemEnvironment())
                  .exitCode,
              0);
    for (const auto& c : cases) {
        const tRun r = RunProgram(QStringLiteral(ORTOLAN_CLI), c.args, env);
        EXPECT_EQ(r.exitCode, 0) << c.args.join(' ').toStdString() << "\n" << r.err.right(2000).toStdString();
        // The check would pass on a run that loads nothing: the loader must be heard.
        ASSERT_TRUE(r.err.contains("libQt6Core.so")) << c.args.first().toStdString();
        EXPECT_EQ(r.err.contains("libQt6Gui.so"), c.gui) << c.args.join(' ').toStdString();
        if (!c.gui) {
            for (const char* library : {"libQt6PrintSupport.so", "libQt6Widgets.so", "libQt6Network.so"})
                EXPECT_FALSE(r.err.contains(library)) << c.args.first().toStdString() << " loads " << library;
        }
    }
    EXPECT_EQ(QImage(png).size(), QSize(1048, 1016));
}

} // namespace

TEST(LightCli, DrawingWithoutItsModuleFailsWithAMessage) {
    // The tool alone in a folder: no module beside it, no installed layout.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cli = dir.filePath(QStringLiteral("ortolan-cli"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORTOLAN_CLI), cli));
    const QString png = dir.filePath(QStringLiteral("out.png"));
    const QStringList commands[] = {
        QStringList{"render"} + kChart + QStringList{"-o", png},
        {"analyze", dir.path(), "--bodies", "So", "-o", png},
        {"analyze", dir.path(), "--bodies", "So", "--o=" + png},
    };
    for (const QStringList& args : commands) {
        const tRun r = RunProgram(cli, args, QProcessEnvironment::systemEnvironment());
        EXPECT_EQ(r.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("ortolan-cli: cannot draw: the drawing module ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("libortolan-clidraw.so")) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(png));
    }
}
