/*
 * A Qt Test suite that drives the timing model and its window against a fixed clock. Each test
 * builds a program model from the program directory and sets chart one from fixed birth input. It
 * then computes directions, time-lord periods and the void Moon, loads results as chart two, and
 * exports them to paths queued in the recording dialogs. Exported calendars are parsed back with
 * libical and compared with the model's Julian Days. The window test clicks through the timing
 * window's tabs in English, switches the model to German, checks that the same widgets are
 * retranslated, and saves pictures.
 */
#include "app/MainWindow.h"
#include "app/TimingWindow.h"
#include "app/model/Dialogs.h"
#include "app/model/ProgramModel.h"
#include "app/model/TimingModel.h"

#include "core/Clock.h"

#include "ProgramFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

#include <libical/ical.h>

using namespace ortolan;

// The timing window and its model: directions of chart one loaded as chart
// two, time-lord periods, the void Moon searched on its worker, the exports
// read back, and the window in English and German (pictures into
// $ORTOLAN_SHOT_DIR when set).
class TimingWindowTest : public QObject {
    Q_OBJECT

private:
    // A fixed clock makes "now" the same on every run; each model and window built here is handed
    // this clock.
    tFixedClock clock_{QDateTime(QDate(2026, 12, 17), QTime(12, 0, 0), QTimeZone("Europe/Berlin"))};
    // Removed with the test object. It holds the exports and, unless the shot directory is set,
    // the pictures.
    QTemporaryDir temp_;

    // Jane Doe, born in Munich on 12 March 1950 at 14:30 (+1): 13:30 UT.
    static void SetNatal(tProgramModel& model) {
        // The input fields are strings as the entry form takes them. RefreshSlot comes last so
        // that chart one is computed from the complete input.
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        in.person = QStringLiteral("Doe, Jane");
        in.kind = 1;
        in.date = QStringLiteral("12/03/1950");  // as the British locale writes dates
        in.time = QStringLiteral("14:30");
        // The "+1" zone reappears later as OffsetSeconds() == 3600 and as chart two's tz.
        in.tz = QStringLiteral("+1");
        in.place = QStringLiteral("München");
        in.country = QStringLiteral("DE");
        in.lon = QStringLiteral("11e35");
        // "48n08" is 48°08' north. The Regiomontanus check in the window test expects the
        // Ascendant's pole to be 48 + 8/60 = 48.1333.
        in.lat = QStringLiteral("48n08");
        model.RefreshSlot(tOneTwoCo::one);
    }

    // findChild searches recursively. A missing name aborts the whole test binary through qFatal,
    // not just the current test.
    template <typename T>
    static T* Find(QWidget* parent, const char* name) {
        T* w = parent->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }

    // end stays -1 when an event has no DTEND, so a missing end fails the void-Moon comparison.
    struct tEvent {
        qint64 start = 0, end = -1;
    };
    // Returns an empty list when the file cannot be opened or its text cannot be parsed. A failed
    // export therefore shows up as a count mismatch.
    static std::vector<tEvent> Events(const QString& path) {
        QFile f(path);
        std::vector<tEvent> out;
        if (!f.open(QIODevice::ReadOnly))
            return out;
        icalcomponent* cal = icalparser_parse_string(f.readAll().constData());
        if (!cal)
            return out;
        // Visits the VEVENT components in file order, so events[i] can be matched with the model's
        // i-th entry.
        for (icalcomponent* e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
             e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
            tEvent ev;
            // Both DTSTART and DTEND are converted to Unix seconds in UTC.
            ev.start = icaltime_as_timet_with_zone(icalcomponent_get_dtstart(e), icaltimezone_get_utc_timezone());
            if (icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY))
                ev.end = icaltime_as_timet_with_zone(icalcomponent_get_dtend(e), icaltimezone_get_utc_timezone());
            out.push_back(ev);
        }
        // The parsed calendar is freed only after every event has been copied into out.
        icalcomponent_free(cal);
        return out;
    }
    // Turns a Julian Day into Unix seconds, where 2440587.5 is the Julian Day of the Unix epoch.
    // For example, JD 2440588.5 gives (1.0) × 86400 = 86400 s.
    static double Seconds(double jd) { return (jd - 2440587.5) * 86400.0; }

    // ORTOLAN_SHOT_DIR wins when set. Otherwise the pictures go to the temporary directory and
    // vanish with it.
    QString ShotPath(const QString& name) const {
        return QDir(qEnvironmentVariable("ORTOLAN_SHOT_DIR", temp_.path())).filePath(name);
    }

private slots:
    void directionsLoadAsChartTwoAndExport() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        // The British locale matches the day/month/year order of the date string in SetNatal.
        model.Initialise(BuildProgramDir(), QLocale(QLocale::English, QLocale::UnitedKingdom));
        SetNatal(model);
        // All recorded errors are joined with '|' so that a failure shows them in one message.
        QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join(QLatin1Char('|'))));
        QVERIFY(!model.Slot(tOneTwoCo::one).planets.empty());
        tTimingModel& t = model.Timing();
        // The kind is set on the model's choice before ComputeDirections, which reads it.
        t.directionChoice.kind = timing::tDirectionKind::Mundane;
        QVERIFY(t.ComputeDirections());
        QCOMPARE(int(t.Speculum().points.size()), 17);
        QVERIFY(t.Directions().size() > 50);
        // The +1 zone is stored as 1 × 3600 s.
        QCOMPARE(t.OffsetSeconds(), qint64(3600));

        // The directed moment as an event chart two, on chart one's clock.
        const timing::tDirection d = t.Directions()[10];
        QVERIFY(t.LoadDirection(10));
        const tSlotState& two = model.Slot(tOneTwoCo::two);
        QVERIFY2(qAbs(two.chartData.julianDay - d.jdUt) < 1.0 / 86400.0,
                 qPrintable(QString::number((two.chartData.julianDay - d.jdUt) * 86400.0)));
        QCOMPARE(two.input.tz, QStringLiteral("+1"));
        // An index equal to the size is one past the end and must be refused.
        QVERIFY(!t.LoadDirection(int(t.Directions().size())));

        // The export's calendar holds every direction at its moment.
        const QString ics = temp_.filePath("directions.ics");
        // Export asks the dialogs for a file name, and the recording dialogs hand out the queued
        // path.
        dialogs.saveFiles << ics;
        QVERIFY(t.Export(tTimingModel::tView::Directions));
        const auto events = Events(ics);
        // One VEVENT per direction in the same order, each start within half a second of the
        // direction's moment.
        QCOMPARE(events.size(), t.Directions().size());
        for (size_t i = 0; i < events.size(); ++i)
            QVERIFY(qAbs(double(events[i].start) - Seconds(t.Directions()[i].jdUt)) <= 0.5);
        // The path is queued without an extension, and the file read back is speculum.csv.
        dialogs.saveFiles << temp_.filePath("speculum");
        QVERIFY(t.Export(tTimingModel::tView::Speculum));
        QFile csv(temp_.filePath("speculum.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // 18 newlines means one line for each of the 17 speculum points plus one more line.
        QCOMPARE(csv.readAll().count('\n'), 18);

        // Time lords of the day chart: firdaria from the Sun.
        t.lordChoice.technique = timing::tLordTechnique::Firdaria;
        QVERIFY(t.ComputeLords());
        QCOMPARE(t.Periods().front().ruler, int(code::Sun));
        QVERIFY(dialogs.errors.isEmpty());
    }

    void voidMoonOnItsWorker() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(BuildProgramDir(), QLocale(QLocale::English, QLocale::UnitedKingdom));
        SetNatal(model);
        tTimingModel& t = model.Timing();
        t.voidFromYear = 2027;
        t.voidToYear = 2027;
        // A search over a single year; the worker starts and the call returns at once.
        QVERIFY(t.StartVoidSearch());
        // The worker owns the ephemeris: nothing else computes meanwhile.
        QVERIFY(!model.Ephemeris().Free());
        QVERIFY(!t.ComputeDirections());
        QVERIFY(!t.StartVoidSearch());
        // Waits up to 120000 ms; true means the worker finished within that time.
        QVERIFY(t.VoidSearch().Wait(120000));
        QVERIFY(model.Ephemeris().Free());
        QVERIFY(t.VoidPeriods().size() > 150);
        // Jan 1 2027 0:00 on the chart's clock (+1) lies within or before the first period's end.
        QVERIFY(t.VoidPeriods().front().endJd >= 2461406.5 - 1.0 / 24.0);

        // Loads the start of the first period as chart two.
        QVERIFY(t.LoadVoidStart(0));
        QVERIFY(qAbs(model.Slot(tOneTwoCo::two).chartData.julianDay - t.VoidPeriods()[0].startJd) < 1.0 / 86400.0);

        const QString ics = temp_.filePath("void.ics");
        dialogs.saveFiles << ics;
        QVERIFY(t.Export(tTimingModel::tView::VoidMoon));
        const auto events = Events(ics);
        // Each void period is exported with both DTSTART and DTEND, in order, each within half a
        // second.
        QCOMPARE(events.size(), t.VoidPeriods().size());
        for (size_t i = 0; i < events.size(); ++i) {
            QVERIFY(qAbs(double(events[i].start) - Seconds(t.VoidPeriods()[i].startJd)) <= 0.5);
            QVERIFY(qAbs(double(events[i].end) - Seconds(t.VoidPeriods()[i].endJd)) <= 0.5);
        }

        // A cancelled search ends early, with the ephemeris free again.
        t.voidFromYear = 2000;
        t.voidToYear = 2099;
        QVERIFY(t.StartVoidSearch());
        t.CancelVoidSearch();
        QVERIFY(t.VoidSearch().Wait(120000));
        QVERIFY(model.Ephemeris().Free());
        // One year gave more than 150 periods, so fewer than 1000 for a hundred years shows that
        // the search stopped early.
        QVERIFY(t.VoidPeriods().size() < 1000);
    }

    void theWindowInBothLanguages() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        // Any question the window asks during the test gets the answer No.
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom), &dialogs);
        window.resize(1280, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        SetNatal(window.Model());
        auto* page = Find<QWidget>(&window, "PageOne");
        // The button opens the timing window as a separate top-level window, so it is found by
        // scanning the top-level widgets; the last match wins.
        QTest::mouseClick(Find<QToolButton>(page, "ButtonTiming"), Qt::LeftButton);
        TTimingWindow* timing = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<TTimingWindow*>(w))
                timing = t;
        QVERIFY(timing);
        QVERIFY(QTest::qWaitForWindowExposed(timing));
        auto* speculum = Find<QTableWidget>(timing, "TimingSpeculumGrid");
        auto* directions = Find<QTableWidget>(timing, "TimingDirectionsGrid");
        // Same 17 speculum points as in the model test, one row each.
        QCOMPARE(speculum->rowCount(), 17);
        QVERIFY(directions->rowCount() > 20);
        QCOMPARE(speculum->item(0, 0)->text(), QStringLiteral("Sun"));
        QCOMPARE(speculum->horizontalHeaderItem(7)->text(), QStringLiteral("Pole"));

        // Regiomontanus in mundo: the Ascendant's pole is the birth latitude.
        Find<QComboBox>(timing, "TimingMethod")->setCurrentIndex(1);
        Find<QComboBox>(timing, "TimingKind")->setCurrentIndex(2);
        QTest::mouseClick(Find<QPushButton>(timing, "TimingComputeDirections"), Qt::LeftButton);
        QCOMPARE(window.Model().Timing().directionChoice.method, timing::tDirectionMethod::Regiomontanus);
        QCOMPARE(speculum->item(13, 0)->text(), QStringLiteral("Ascendant"));
        // The pole of 48°08' is shown to four decimals: 48 + 8/60 = 48.1333.
        QCOMPARE(speculum->item(13, 7)->text(), QStringLiteral("48.1333"));
        QVERIFY(timing->grab().save(ShotPath("timing-directions-en.png")));

        // A direction loaded as chart two by a double click.
        const double jd = window.Model().Timing().Directions()[3].jdUt;
        // The click point is the centre of row 3's first cell in viewport coordinates.
        const QPoint row3 = directions->visualRect(directions->model()->index(3, 0)).center();
        // An item view takes a double click as the second click on a pressed item.
        QTest::mouseClick(directions->viewport(), Qt::LeftButton, {}, row3);
        QTest::mouseDClick(directions->viewport(), Qt::LeftButton, {}, row3);
        // The double click loads that direction as chart two, to within one second.
        QVERIFY(qAbs(window.Model().Slot(tOneTwoCo::two).chartData.julianDay - jd) < 1.0 / 86400.0);

        // Time lords: releasing from Spirit with three levels, indented.
        auto* tabs = Find<QTabWidget>(timing, "TimingTabs");
        // Tab index 1 holds the time lords; its German title is checked later.
        tabs->setCurrentIndex(1);
        // Technique index 2, whose German text is checked later.
        Find<QComboBox>(timing, "TimingTechnique")->setCurrentIndex(2);
        Find<QSpinBox>(timing, "TimingLevelCount")->setValue(3);
        QTest::mouseClick(Find<QPushButton>(timing, "TimingComputeLords"), Qt::LeftButton);
        auto* periods = Find<QTableWidget>(timing, "TimingPeriodsGrid");
        QVERIFY(periods->rowCount() > 100);
        // Column 0 holds the level number. Deeper levels are indented by four spaces in column 1.
        QCOMPARE(periods->item(0, 0)->text(), QStringLiteral("1"));
        QCOMPARE(periods->item(1, 0)->text(), QStringLiteral("2"));
        QVERIFY(periods->item(2, 1)->text().startsWith(QStringLiteral("    ")));
        QVERIFY(timing->grab().save(ShotPath("timing-lords-en.png")));

        // The void Moon of a year, then everything in German.
        tabs->setCurrentIndex(2);
        Find<QSpinBox>(timing, "TimingVoidFrom")->setValue(2027);
        Find<QSpinBox>(timing, "TimingVoidTo")->setValue(2027);
        QTest::mouseClick(Find<QPushButton>(timing, "TimingVoidSearch"), Qt::LeftButton);
        // The click only starts the worker, so the test waits on the model's search before reading
        // the grid.
        QVERIFY(window.Model().Timing().VoidSearch().Wait(120000));
        auto* voids = Find<QTableWidget>(timing, "TimingVoidGrid");
        QVERIFY(voids->rowCount() > 150);
        QVERIFY(voids->item(0, 2)->text().startsWith(QStringLiteral("Moon ")));
        QVERIFY(timing->grab().save(ShotPath("timing-void-en.png")));

        // Looks for the language whose file suffix is "_de" and keeps its index.
        int german = -1;
        for (int i = 0; i < int(window.Model().Languages().size()); ++i)
            if (window.Model().Languages()[size_t(i)].suffix == QLatin1String("_de"))
                german = i;
        QVERIFY(german >= 0);
        // Switching language retranslates the already open timing window: tab titles, headers,
        // existing cells and combo entries.
        QVERIFY(window.Model().SelectLanguage(german));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Zeitherren"));
        QCOMPARE(voids->horizontalHeaderItem(0)->text(), QStringLiteral("Beginn"));
        QVERIFY(voids->item(0, 2)->text().startsWith(QStringLiteral("Mond ")));
        QVERIFY(timing->grab().save(ShotPath("timing-void-de.png")));
        // Each tab is revisited after the switch, so hidden pages must have been retranslated too.
        tabs->setCurrentIndex(1);
        QCOMPARE(Find<QComboBox>(timing, "TimingTechnique")->currentText(), QStringLiteral("Zodiakale Auslösung"));
        QVERIFY(timing->grab().save(ShotPath("timing-lords-de.png")));
        tabs->setCurrentIndex(0);
        QCOMPARE(speculum->horizontalHeaderItem(7)->text(), QStringLiteral("Pol"));
        QCOMPARE(speculum->item(13, 0)->text(), QStringLiteral("Aszendent"));
        const QImage shot = timing->grab().toImage();
        QVERIFY(shot.save(ShotPath("timing-directions-de.png")));
        // Reloading the saved file and comparing its size shows that the picture was written in
        // full.
        QCOMPARE(QImage(ShotPath("timing-directions-de.png")).size(), shot.size());
        // The timing window is closed before the main window goes out of scope.
        timing->close();
    }
};

QTEST_MAIN(TimingWindowTest)
#include "TimingWindowTest.moc"
