#include "MainWindow.h"

#include "core/Clock.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace {

// The peak memory of the process so far (VmHWM), in MiB; 0 where unknown.
double PeakMemoryMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ortolan"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Ortolan, an astrology program"));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the window to <file> once it is drawn, then quit."),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("Show page <n> (0 chart one ... 4 preferences) first."),
                                  QStringLiteral("n"));
    parser.addOption(page);
    const QCommandLineOption measure(QStringLiteral("measure-startup"),
                                     QStringLiteral("Print the time to the first drawn chart and the peak memory, then quit."));
    parser.addOption(measure);
    parser.process(app);

    const ortolan::tSystemClock clock;
    ortolan::TMainWindow window(clock, QCoreApplication::applicationDirPath(), QLocale());
    window.show();

    if (parser.isSet(measure)) {
        // Runs once the first display, with both charts, has been painted.
        QTimer::singleShot(0, &window, [&sinceStart, &window] {
            window.repaint();  // the wheels are painted before the clock stops
            std::printf("first chart drawn after %lld ms, peak memory %.1f MiB\n",
                        static_cast<long long>(sinceStart.elapsed()), PeakMemoryMiB());
            QCoreApplication::exit(0);
        });
    }
    if (parser.isSet(page))
        QTimer::singleShot(200, &window, [&window, n = parser.value(page).toInt()] {
            if (auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("MainPanel")))
                tabs->setCurrentIndex(n);
        });
    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QTimer::singleShot(500, &window, [&window, file] {
            const bool saved = window.grab().save(file);
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
