/*
 * Tests the derived-chart and composite features of the main window by clicking its buttons, found
 * by object name, while reading the results from the window's program model. The test fills in the
 * inputs of both charts, calculates them, and then runs progression, overlay, direction, return to
 * radix and the composite page in a fixed order. Each step depends on the state the step before it
 * left behind. Shoot checks what is actually drawn: it saves the window as a PNG, loads the file
 * back and counts the pixels of one colour.
 */
#include "app/MainWindow.h"
#include "app/model/Dialogs.h"

#include "core/Clock.h"

#include "ProgramFolder.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

using namespace ortolan;

// The calculation buttons, the overlay switches and the composite page
// driven through their widgets; the pictures of the window are saved
// (into $ORTOLAN_SHOT_DIR when set) and read back.
class DerivedChartsWindowTest : public QObject {
    Q_OBJECT

private:
    // A fixed clock keeps any use of the current moment the same from run to run.
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(12, 0, 0), QTimeZone("Europe/Berlin"))};
    // Fallback folder for the screenshots; it exists only as long as the test object does.
    QTemporaryDir temp_;

    // qFatal ends the whole run when an object name is missing, so a renamed widget fails loudly
    // instead of causing a null dereference later.
    template <typename T>
    static T* Find(QWidget* parent, const char* name) {
        T* w = parent->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }

    QString ShotPath(const QString& name) const {
        // Without ORTOLAN_SHOT_DIR the shots go into the temporary folder.
        const QString dir = qEnvironmentVariable("ORTOLAN_SHOT_DIR", temp_.path());
        return QDir(dir).filePath(name);
    }

    // Saves the window, reads the file back and counts the pixels of a colour.
    int Shoot(TMainWindow& window, const QString& name, QRgb colour) {
        // Lets pending paint events run, so the grab shows the state reached by the last click.
        QTest::qWait(50);
        const QString path = ShotPath(name);
        // A failed save returns -1, which fails every caller's check of more than 300 or more than
        // 20 pixels.
        if (!window.grab().save(path))
            return -1;
        const QImage image(path);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }

    // Sets only these seven input fields; all other fields of the input keep their values.
    static void Set(tChartInput& in, const QString& person, int kind, const QString& date, const QString& time,
                    const QString& tz, const QString& lon, const QString& lat) {
        in.person = person;
        in.kind = kind;
        in.date = date;
        in.time = time;
        in.tz = tz;
        in.lon = lon;
        in.lat = lat;
    }

private slots:
    void derivedChartsAndCompositeOnTheirPages() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        // Every question the window asks through the recording dialogs is answered No.
        dialogs.answer = tDialogs::No;
        // With the UK English locale, dates are entered as day/month/year, and derived names take
        // that form too, such as "Pr 02/07/2010".
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom), &dialogs);
        // A fixed window size keeps the pixel thresholds of the shots comparable between runs.
        window.resize(1400, 860);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tProgramModel& model = window.Model();
        auto* tabs = Find<QTabWidget>(&window, "MainPanel");
        auto* pageOne = Find<QWidget>(&window, "PageOne");
        auto* pageTwo = Find<QWidget>(&window, "PageTwo");
        auto* pageComp = Find<QWidget>(&window, "PageComp");

        // Chart one is entered with kind 1 and chart two as an event. Both must be calculated
        // before the progression button is used.
        Set(model.Slot(tOneTwoCo::one).input, QStringLiteral("Anna Example"), 1, QStringLiteral("01/01/2000"),
            QStringLiteral("13:00"), QStringLiteral("+1"), QStringLiteral("13°24 E"), QStringLiteral("52°30 N"));
        Set(model.Slot(tOneTwoCo::two).input, QStringLiteral("Move to Hamburg"), tChartInput::kEventKind,
            QStringLiteral("02/07/2010"), QStringLiteral("13:02"), QStringLiteral("0"), QStringLiteral("10°00 E"),
            QStringLiteral("53°33 N"));
        // Chart two is calculated from its own page first, then chart one from page one.
        QTest::mouseClick(Find<QToolButton>(pageTwo, "ButtonRadix"), Qt::LeftButton);
        tabs->setCurrentIndex(0);
        QTest::mouseClick(Find<QToolButton>(pageOne, "ButtonRadix"), Qt::LeftButton);

        // Progression: the event chart on page two becomes the progressed chart;
        // laid over the radix on page one it is drawn in green.
        QTest::mouseClick(Find<QToolButton>(pageOne, "ButtonProgr"), Qt::LeftButton);
        // The progression result lands in chart two, so the window switches to page two (tab index
        // 1).
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(model.Slot(tOneTwoCo::two).input.person, QStringLiteral("Pr 02/07/2010"));
        // The derived chart cannot be saved, so both save buttons are disabled.
        QVERIFY(!Find<QToolButton>(pageTwo, "ButtonSave")->isEnabled());
        QVERIFY(!Find<QPushButton>(pageTwo, "ButtonSaveEvent")->isEnabled());
        tabs->setCurrentIndex(0);
        // The first click lays chart two over chart one and the page stays on tab 0. The second
        // click below removes the overlay again before the direction step.
        QTest::mouseClick(Find<QToolButton>(pageOne, "SynButtonOne"), Qt::LeftButton);
        QVERIFY(model.Slot(tOneTwoCo::one).hasSyn);
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(Shoot(window, "progressed-over-radix.png", colour::Progressed) > 300);
        QTest::mouseClick(Find<QToolButton>(pageOne, "SynButtonOne"), Qt::LeftButton);

        // Direction, shown on its own page in blue.
        QTest::mouseClick(Find<QToolButton>(pageOne, "ButtonDir"), Qt::LeftButton);
        QCOMPARE(tabs->currentIndex(), 1);
        // After ButtonDir, chart two's calculation mode is 3.
        QCOMPARE(model.Slot(tOneTwoCo::two).calcWhat, 3);
        QVERIFY(Shoot(window, "directed.png", colour::Directed) > 300);
        // Radix on page two turns the derived chart back into a plain one. Its name prefix becomes
        // "Tr" and saving is allowed again.
        QTest::mouseClick(Find<QToolButton>(pageTwo, "ButtonRadix"), Qt::LeftButton);
        QCOMPARE(model.Slot(tOneTwoCo::two).input.person, QStringLiteral("Tr 02/07/2010"));
        QVERIFY(Find<QToolButton>(pageTwo, "ButtonSave")->isEnabled());
        QVERIFY(Find<QPushButton>(pageTwo, "ButtonSaveEvent")->isEnabled());

        // The composite with chart two around it; its panel shows the
        // combination chart, whose load button locks the composite.
        tabs->setCurrentIndex(2);
        // On the composite page (tab index 2) this button places chart two around the composite,
        // which sets compSyn to 2.
        QTest::mouseClick(Find<QToolButton>(pageComp, "SynButtonCompTwo"), Qt::LeftButton);
        QCOMPARE(model.Slot(tOneTwoCo::co).compSyn, 2);
        QVERIFY(Find<QToolButton>(pageComp, "SynButtonCompTwo")->isChecked());
        QVERIFY(!Find<QLineEdit>(pageComp, "date")->text().isEmpty());
        QCOMPARE(Find<QLineEdit>(pageComp, "tz")->text(), QStringLiteral("0"));
        QVERIFY(Shoot(window, "composite-with-partner.png", colour::Partner) > 300);

        // Loads the combination chart into chart two and locks the composite. The window then
        // shows page two, so the test switches back to tab 2 to photograph the lock button.
        QTest::mouseClick(Find<QToolButton>(pageComp, "ButtonGen2"), Qt::LeftButton);
        QVERIFY(model.CompositeLocked);
        QVERIFY(Find<QToolButton>(pageComp, "LockComp")->isChecked());
        QCOMPARE(model.Slot(tOneTwoCo::two).input.person, model.Text(QStringLiteral("Davison")));
        QCOMPARE(tabs->currentIndex(), 1);
        tabs->setCurrentIndex(2);
        // The closed lock is drawn in red on the lock button.
        QVERIFY(Shoot(window, "composite-locked.png", 0xFFC0392B) > 20);
        // A second click on the lock unlocks the composite.
        QTest::mouseClick(Find<QToolButton>(pageComp, "LockComp"), Qt::LeftButton);
        QVERIFY(!model.CompositeLocked);
    }
};

QTEST_MAIN(DerivedChartsWindowTest)
#include "DerivedChartsWindowTest.moc"
