#include "GeoForm.h"
#include "MainWindow.h"

#include "core/Clock.h"
#include "core/Directories.h"
#include "core/Lang.h"
#include "core/ProgramVersion.h"
#include "core/SafeFile.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <string_view>

#include <unistd.h>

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

// The resident memory of this process and all its descendants (the map's
// browser runs in helper processes), in MiB.
double TreeMemoryMiB() {
    QMap<qint64, qint64> parentOf;
    QMap<qint64, double> rssOf;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("PPid:"))
                parentOf[pid] = line.mid(5).trimmed().toLongLong();
            else if (line.startsWith("VmRSS:"))
                rssOf[pid] = line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    const qint64 self = QCoreApplication::applicationPid();
    double total = 0;
    for (auto it = rssOf.cbegin(); it != rssOf.cend(); ++it) {
        for (qint64 p = it.key(); p > 1; p = parentOf.value(p, 0))
            if (p == self) {
                total += it.value();
                break;
            }
    }
    return total;
}

// --help and --version need no display: they are answered before the GUI
// application exists, by a plain core application.
bool AsksForTextOnly(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--")
            break;
        if (arg == "--help" || arg == "-h" || arg == "-?" || arg == "--help-all" || arg == "--version" || arg == "-v")
            return true;
    }
    return false;
}

// The message when the folders of dirs.ini need a HOME that is not usable,
// in the language of the system; empty when all is well.
QString UserFolderProblem() {
    ortolan::tDirectories dirs = ortolan::BaseDirectories(QCoreApplication::applicationDirPath());
    ortolan::ReadDirsIni(dirs);
    if (dirs.userFolderProblem.isEmpty())
        return {};
    ortolan::tLangData lang;
    const bool german = QLocale().language() == QLocale::German;
    lang.LoadLangFile(dirs.CurrDir + (german ? "res_de.lng" : "res.lng"));
    return ortolan::LangText(lang, QStringLiteral("HomeUnusable")) + "\n" + dirs.userFolderProblem;
}

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Ortolan, an astrology program"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A chart file (.aaf) to open into chart one; a second one opens into chart two."),
                                 QStringLiteral("[file.aaf [file.aaf]]"));
    const QCommandLineOption two(QStringLiteral("two"), QStringLiteral("Open the chart file <file> into chart two."),
                                 QStringLiteral("file"));
    parser.addOption(two);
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
    const QCommandLineOption measureMap(QStringLiteral("measure-map"),
                                        QStringLiteral("Open the map of chart one, print the time until its page is drawn and "
                                                       "the memory of the program with its browser, then quit."));
    parser.addOption(measureMap);
    if (AsksForTextOnly(argc, argv)) {
        QCoreApplication textOnly(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("ortolan"));
        QCoreApplication::setApplicationVersion(ortolan::ProgramVersion());
        parser.process(textOnly);  // prints and exits
        return 0;
    }

    // Chromium refuses to start its sandbox for root; the map shows only the
    // program's own local files, so it runs without one there.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ortolan"));
    QApplication::setApplicationVersion(ortolan::ProgramVersion());
    QApplication::setDesktopFileName(QStringLiteral("invalid.ortolan.Ortolan"));
    parser.process(app);

    // Files named on the command line, read from the working folder.
    QString fileOne, fileTwo;
    QStringList files;
    for (const QString& name : parser.positionalArguments())
        files << QFileInfo(name).absoluteFilePath();
    if (parser.isSet(two))
        fileTwo = QFileInfo(parser.value(two)).absoluteFilePath();
    if (!files.isEmpty())
        fileOne = files.takeFirst();
    if (!files.isEmpty() && fileTwo.isEmpty())
        fileTwo = files.takeFirst();

    // An installed program keeps the user's folders below HOME: without an
    // absolute HOME they would be made at the root or below the working folder.
    if (const QString problem = UserFolderProblem(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
        QMessageBox::critical(nullptr, QStringLiteral("Ortolan"), problem);
        return 1;
    }

    const ortolan::tSystemClock clock;
    ortolan::TMainWindow window(clock, QCoreApplication::applicationDirPath(), QLocale());
    window.show();
    if (!fileOne.isEmpty() || !fileTwo.isEmpty())
        QTimer::singleShot(0, &window, [&window, fileOne, fileTwo] { window.OpenFiles(fileOne, fileTwo); });

    if (parser.isSet(measure)) {
        // Runs once the first display, with both charts, has been painted.
        QTimer::singleShot(0, &window, [&sinceStart, &window] {
            window.repaint();  // the wheels are painted before the clock stops
            std::printf("first chart drawn after %lld ms, peak memory %.1f MiB\n",
                        static_cast<long long>(sinceStart.elapsed()), PeakMemoryMiB());
            QCoreApplication::exit(0);
        });
    }
    if (parser.isSet(measureMap)) {
        QTimer::singleShot(0, &window, [&sinceStart, &window] {
            std::printf("first chart drawn after %lld ms, memory %.1f MiB\n",
                        static_cast<long long>(sinceStart.elapsed()), TreeMemoryMiB());
            QElapsedTimer sinceOpen;
            sinceOpen.start();
            auto* form = new ortolan::TGeoForm(window.Model(), &window);
            form->show();
            QObject::connect(form, &ortolan::TGeoForm::PageLoaded, form, [form, sinceOpen] {
                // Let the map draw its first frame before measuring.
                QTimer::singleShot(300, form, [sinceOpen] {
                    std::printf("map shown after %lld ms, memory with the map's browser %.1f MiB\n",
                                static_cast<long long>(sinceOpen.elapsed()), TreeMemoryMiB());
                    QCoreApplication::exit(0);
                });
            });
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
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            const bool saved = window.grab().save(&buffer, "PNG") && ortolan::WriteFileSafely(file, png).isEmpty();
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
