#include "app/MainWindow.h"

#include "app/model/Dialogs.h"
#include "core/Clock.h"

#include "app/DisplayListView.h"
#include <QTest>
#include <QTimeZone>

using namespace ortolan;

// The skeleton window: starts, fills both charts with "now", closes cleanly.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsBothChartsOfTheFirstDisplay() {
        const tFixedClock clock(QDateTime(QDate(2024, 7, 1), QTime(14, 5, 9), QTimeZone("Europe/Berlin")));
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;  // leave the "now" charts unsaved on closing
        TMainWindow window(clock, QStringLiteral(ORTOLAN_BIN_DIR), QLocale(QLocale::English, QLocale::UnitedKingdom),
                           &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const auto wheels = window.findChildren<TDisplayListView*>(QStringLiteral("WheelSpace"));
        QCOMPARE(wheels.size(), 2);
        for (tOneTwoCo slot : {tOneTwoCo::one, tOneTwoCo::two}) {
            const tChartPicture& p = window.Model().Slot(slot).picture;
            QCOMPARE(int(window.Model().Slot(slot).planets.size()), 31);
            QVERIFY(p.wheel.items.size() > 400);  // scale ticks, signs, glyphs
            QVERIFY(!p.labels.empty());
            QVERIFY(!p.text.Texts().empty());
        }
        // The wheel is painted, not blank.
        const auto* visibleWheel = window.findChild<QWidget*>(QStringLiteral("PageOne"))->findChild<TDisplayListView*>(QStringLiteral("WheelSpace"));
        const QImage shot = const_cast<TDisplayListView*>(visibleWheel)->grab().toImage();
        QVERIFY2(shot.width() > 200, qPrintable(QStringLiteral("%1x%2 window %3").arg(shot.width()).arg(shot.height()).arg(window.width())));
        int inked = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                inked += qGray(shot.pixel(x, y)) < 200;
        QVERIFY2(inked > shot.width() * shot.height() / 100, qPrintable(QString::number(inked)));
        const auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("MainPanel"));
        QVERIFY(tabs);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Chart One"));
        QVERIFY(window.close());
        QCOMPARE(dialogs.confirmations.size(), 2);  // both "now" charts count as changed
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
