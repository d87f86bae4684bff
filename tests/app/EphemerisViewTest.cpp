#include "app/EphemerisPanel.h"
#include "app/MainWindow.h"
#include "app/model/Dialogs.h"
#include "app/model/EphemerisView.h"

#include "core/Clock.h"
#include "core/Ephemeris.h"

#include "ProgramFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>
#include <QWheelEvent>

using namespace ortolan;

// The ephemeris view of a chart page, driven through its widgets.
class EphemerisViewTest : public QObject {
    Q_OBJECT

private:
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(12, 0, 0), QTimeZone("Europe/Berlin"))};

    template <typename T>
    static T* Find(QWidget* parent, const char* name) {
        T* w = parent->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }

private slots:
    void showsMovesAndLoadsTheClickedMoment() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom), &dialogs);
        window.resize(1280, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* page = Find<QWidget>(&window, "PageOne");
        QTest::mouseClick(Find<QToolButton>(page, "ShowEphemeris"), Qt::LeftButton);
        auto* canvas = Find<TEphemerisCanvas>(page, "EphemerisCanvas");
        QVERIFY(canvas->isVisible());
        QVERIFY(!Find<QWidget>(page, "WheelSpace")->isVisible());
        QVERIFY(Find<QToolButton>(page, "CopyWheel")->isVisible());
        QVERIFY(!Find<QToolButton>(page, "ShowMoveButtons")->isVisible());

        // The current year, with the curves, natal lines and "now".
        const QImage shot = canvas->grab().toImage();
        QCOMPARE(shot.size(), canvas->size());
        tEphemerisView view(window.Model(), tOneTwoCo::one);
        QCOMPARE(view.First(), QDate(2024, 1, 1));
        QCOMPARE(view.Last(), QDate(2024, 12, 31));
        const tEphemerisPicture& picture = canvas->Picture();
        QVERIFY(picture.list.items.size() > 100);
        bool now = false;
        for (const tTextItem* t : picture.list.Texts())
            now = now || t->text == QStringLiteral("now");
        QVERIFY(now);
        QVERIFY(!window.Model().Slot(tOneTwoCo::one).ephemeris.events.meetings.empty());

        // Later, the mouse wheel towards the user (a longer period), the dial.
        QTest::mouseClick(Find<QToolButton>(page, "EphemerisLater"), Qt::LeftButton);
        QCOMPARE(view.First(), QDate(2025, 1, 1));
        const QPointF middle = canvas->Picture().geometry.plot.center();
        QWheelEvent wheel(middle, canvas->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &wheel);
        QCOMPARE(Find<QComboBox>(page, "EphemerisPeriod")->currentIndex(), 4);
        QCOMPARE(view.First().daysTo(view.Last()) + 1, QDate(2024, 7, 1).daysTo(QDate(2026, 7, 1)));
        QVERIFY(view.First() <= QDate(2025, 7, 1) && view.Last() >= QDate(2025, 7, 1));
        QTest::mouseClick(Find<QRadioButton>(page, "EphemerisDial90"), Qt::LeftButton);
        QCOMPARE(window.Model().Slot(tOneTwoCo::one).ephemeris.dial, 90);
        QTest::qWait(10);

        // Hover names the moment; a click loads it into chart two.
        canvas->repaint();
        const tEphemerisGeometry g = canvas->Picture().geometry;
        const QPoint at = g.plot.center().toPoint();
        QVERIFY(!view.HoverText(at).isEmpty());
        const double jd = g.Jd(at.x());
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
        const tSlotState& two = window.Model().Slot(tOneTwoCo::two);
        QVERIFY2(two.input.person.startsWith(QStringLiteral("Tr ")), qPrintable(two.input.person));
        QVERIFY2(qAbs(two.chartData.julianDay - jd) < 1.0 / 1440, qPrintable(QString::number(two.chartData.julianDay - jd)));
        // Chart one, whose lines the view shows, stays.
        QCOMPARE(window.Model().Slot(tOneTwoCo::one).input.person, QStringLiteral("Now"));
    }
};

QTEST_MAIN(EphemerisViewTest)
#include "EphemerisViewTest.moc"
