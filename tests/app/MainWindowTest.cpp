#include "app/MainWindow.h"

#include "core/Clock.h"

#include <QTableWidget>
#include <QTest>
#include <QTimeZone>

using namespace ortolan;

// The skeleton window: starts, fills both charts with "now", closes cleanly.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsBothChartsOfTheFirstDisplay() {
        const tFixedClock clock(QDateTime(QDate(2024, 7, 1), QTime(14, 5, 9), QTimeZone("Europe/Berlin")));
        TMainWindow window(clock, QStringLiteral(ORTOLAN_BIN_DIR), QLocale(QLocale::English, QLocale::UnitedKingdom));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const auto tables = window.findChildren<QTableWidget*>(QStringLiteral("chartTable"));
        QCOMPARE(tables.size(), 2);
        for (QTableWidget* table : tables) {
            QCOMPARE(table->rowCount(), 31);
            QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Sun"));
            QVERIFY(!table->item(0, 1)->text().isEmpty());
            QCOMPARE(table->item(19, 0)->text(), QStringLiteral("AC"));
        }
        const auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("MainPanel"));
        QVERIFY(tabs);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Chart One"));
        QVERIFY(window.close());
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
