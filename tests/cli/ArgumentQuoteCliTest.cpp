// An error message repeats at most about 40 characters of an argument, on
// every option and subcommand: a 100,000-character argument must not come
// back on the terminal.
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every case must fail with a non-zero exit and a short stderr, wherever on the command line the
// long text sits.
TEST(ArgumentQuoteCli, LongArgumentsAreQuotedShortInErrors)
{
    const QString huge = QString(100000, QLatin1Char('x'));
    // Paths use a different letter, so the check can tell an echoed path from an echoed option
    // value.
    const QString hugePath = QStringLiteral("/tmp/") + QString(100000, QLatin1Char('y')) + QStringLiteral(".aaf");
    const QStringList chart{"chart", "--date", "1.1.2000", "--time", "12:00", "--tz", "1", "--lon", "13e24",
                            "--lat", "52n30"};
    // The cases cover option values, an option name itself, subcommand operands, files to read and
    // to write, and an unknown subcommand.
    const QList<QStringList> cases{
        chart + QStringList{"--house", huge},
        chart + QStringList{"--aspects", huge},
        chart + QStringList{"--lilith", huge},
        chart + QStringList{"--sidereal=" + huge},
        chart + QStringList{"--" + huge},
        QStringList{"chart", "--date", huge},
        QStringList{"chart", "--date", "1.1.2000", "--tz", huge},
        QStringList{"chart", "--date", "1.1.2000", "--tz", "1", "--lon", huge, "--lat", "52n30"},
        QStringList{"chart", hugePath},
        QStringList{"aaf", hugePath},
        QStringList{"atlas", huge, "Berlin"},
        QStringList{"zone", huge, "--date", "1.1.2000"},
        QStringList{"zone", "de", "--date", huge},
        QStringList{"zone", "de", "--date", "1.1.2000", "--time", huge},
        QStringList{"render"} + chart.mid(1) + QStringList{"-o", "/nonexistent/" + huge + ".png"},
        QStringList{"render"} + chart.mid(1) + QStringList{"--view", huge, "-o", "x.png"},
        QStringList{"search", hugePath, "--body", "Ma", "--in", "le"},
        QStringList{"analyze", hugePath, "--bodies", "So"},
        QStringList{"analyze", "/tmp", "--bodies", huge},
        QStringList{"group", "--export", hugePath, "-o", "x.qck"},
        QStringList{"group", "--import", hugePath, "-o", "x"},
        QStringList{"list"} + chart.mid(1) + QStringList{"--from", huge},
        QStringList{huge},
    };
    for (const QStringList& args : cases) {
        QProcess p;
        p.start(QStringLiteral(ORTOLAN_CLI), args);
        // ASSERT stops the test at the first run that does not finish within 60 seconds.
        ASSERT_TRUE(p.waitForFinished(60000));
        const QByteArray err = p.readAllStandardError();
        // Failure messages show only the first 80 characters of the command, so the test's own
        // output stays short.
        const std::string shown = args.join(' ').left(80).toStdString();
        EXPECT_NE(p.exitCode(), 0) << shown;
        EXPECT_FALSE(err.isEmpty()) << shown;
        // A limit of 400 bytes rules out any long echo; the absence of a run of 41 x or y checks
        // the 40-character quoting limit exactly.
        EXPECT_LT(err.size(), 400) << shown << ": " << err.left(200).toStdString();
        EXPECT_FALSE(err.contains(QByteArray(41, 'x')) || err.contains(QByteArray(41, 'y'))) << shown;
    }
}

} // namespace
