#include "MainWindow.h"

#include "core/Clock.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ortolan"));
    const ortolan::tSystemClock clock;
    ortolan::TMainWindow window(clock, QCoreApplication::applicationDirPath(), QLocale());
    window.show();
    return QApplication::exec();
}
