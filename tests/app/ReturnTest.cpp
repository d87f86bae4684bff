/*
 * Drives the return commands through the program model, and in the last test through the main
 * window as well. A natal chart is set in chart one, and a return of the Sun, Moon or Mars is cast
 * into chart two. The tests then check the return's name, place, zone and instant, and compare the
 * body's longitude with the natal one. Each test builds its own model on a fixed clock with
 * dialogs that record what they would show, so errors and confirmations can be counted afterwards.
 * Step and CanStep move between returns only while chart two still holds the return last cast.
 */
#include "app/MainWindow.h"
#include "app/model/ChartFileCommands.h"
#include "app/model/Dialogs.h"
#include "app/model/ProgramModel.h"
#include "app/model/ReturnCommands.h"

#include "core/Clock.h"
#include "core/Ephemeris.h"
#include "core/ZoneText.h"

#include "ProgramFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>

using namespace ortolan;

// The Return command: the return chart in chart two around the natal chart,
// at the birth place or another one with that place's clock, stepping
// through returns and passes; the dialog and the pictures of the window
// (saved into $ORTOLAN_SHOT_DIR when set, and read back).
class ReturnTest : public QObject {
    Q_OBJECT

private:
    // A fixed clock keeps the model's present at one moment in Berlin, so anything derived from
    // the clock is the same on every run.
    tFixedClock clock_{QDateTime(QDate(2026, 12, 17), QTime(12, 0, 0), QTimeZone("Europe/Berlin"))};
    // Locale handed to Initialise; the language the program shows is chosen separately through
    // SelectLanguage.
    const QLocale german_{QLocale::German, QLocale::Germany};
    // Receives the saved chart, and the pictures too when the shot variable is unset; it is
    // removed with the test object.
    QTemporaryDir temp_;

    // Tests that need a country's place atlas skip when its database file was not built next to
    // the binaries.
    static bool AtlasBuilt(const char* country) {
        return QFile::exists(QStringLiteral(ORTOLAN_BIN_DIR "/atlas/places_%1.db3").arg(QLatin1String(country)));
    }

    // Jane Doe, born in Munich on 12 March 1950 at 14:30 (+1).
    static void SetNatal(tProgramModel& model, tOneTwoCo slot = tOneTwoCo::one) {
        // Fills the chart's texts as a user would type them; RefreshSlot then casts the chart from
        // these texts, so every field must be set before that call.
        tChartInput& in = model.Slot(slot).input;
        in.person = QStringLiteral("Doe, Jane");
        in.kind = 1;
        in.date = QStringLiteral("12.03.1950");
        in.time = QStringLiteral("14:30");
        in.tz = QStringLiteral("+1");
        in.place = QStringLiteral("München");
        in.country = QStringLiteral("DE");
        in.lon = QStringLiteral("11e35");  // the file form reads in every language
        in.lat = QStringLiteral("48°08 N");
        model.RefreshSlot(slot);
    }

    // Looks the body up by its number among the slot's planets and returns its longitude, or -1
    // when the body is not in the list.
    static double Sun(const tProgramModel& model, tOneTwoCo slot, int body = code::Sun) {
        for (const tPlanet& p : model.Slot(slot).planets)
            if (p.PlanetNo == body)
                return p.PlanetPos;
        return -1;
    }

    // Shortest angular distance in degrees: remainder brings the difference into -180..180, so
    // 359.9 and 0.1 give 0.2 rather than 359.8.
    static double Apart(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

    template <typename T>
    static T* Find(QWidget* parent, const char* name) {
        // Searches every widget below parent by object name and aborts the whole run when none
        // matches, so callers never dereference null.
        T* w = parent->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }

    QString ShotPath(const QString& name) const {
        // Pictures go to the folder named by ORTOLAN_SHOT_DIR, or to the temporary folder, so a
        // run without the variable still writes and reads a real file.
        return QDir(qEnvironmentVariable("ORTOLAN_SHOT_DIR", temp_.path())).filePath(name);
    }

    // Saves a picture of the window and counts the pixels whose RGB equals the colour, with alpha
    // masked off by 0xFFFFFF; returns -1 when saving fails. The short wait lets pending paints
    // land first.
    int Shoot(TMainWindow& window, const QString& name, QRgb colour) {
        QTest::qWait(50);
        const QString path = ShotPath(name);
        if (!window.grab().save(path))
            return -1;
        // Reads the saved file back instead of using the grab directly, so the count covers what
        // was actually written to disk.
        const QImage image(path);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }

private slots:
    void solarReturnAroundTheNatalChart() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(BuildProgramDir(), german_);
        SetNatal(model);
        // For a natal chart the default body is the Sun; only the start date is changed, so the
        // place stays the birth place.
        tReturnChoice c = tReturnCommands(model).DefaultChoice(tOneTwoCo::one);
        QCOMPARE(c.body, int(code::Sun));
        c.afterDate = QStringLiteral("01.01.2027");
        // Cast writes the return into chart two, lays it over chart one (hasSyn) and leaves chart
        // one active, as the next checks show.
        QVERIFY(tReturnCommands(model).Cast(tOneTwoCo::one, c));
        QVERIFY(dialogs.errors.isEmpty());

        const tSlotState& ret = model.Slot(tOneTwoCo::two);
        QCOMPARE(ret.input.person, QStringLiteral("Solar return 2027 \u2014 Doe, Jane"));
        QVERIFY(ret.input.IsEvent());
        QCOMPARE(ret.input.place, QStringLiteral("München"));
        QVERIFY(model.Slot(tOneTwoCo::one).hasSyn);
        QCOMPARE(model.ActiveSlot(), tOneTwoCo::one);
        // The chart cast from its own texts (time to the second) has the Sun
        // where it was at birth.
        QVERIFY2(Apart(Sun(model, tOneTwoCo::two), Sun(model, tOneTwoCo::one)) < 1e-4,
                 qPrintable(QString::number(Sun(model, tOneTwoCo::two), 'f', 6)));
        // The chart cast from the texts must match the instant the search found to within one
        // second, so writing the time into texts loses no more than that.
        QVERIFY(std::abs(ret.chartData.julianDay - model.Returns().shown.jdUt) < 1.0 / 86400.0);
        // A solar return falls near the birthday, so the first one after the start date is in
        // March of that year.
        QVERIFY(ret.input.date.endsWith(QStringLiteral(".03.2027")));

        // A year on, and back again.
        QVERIFY(tReturnCommands(model).CanStep(tOneTwoCo::one));
        // Each Step moves one return forward or back; going back twice from the following year
        // lands one year before the first return cast.
        QVERIFY(tReturnCommands(model).Step(true));
        QCOMPARE(model.Slot(tOneTwoCo::two).input.person, QStringLiteral("Solar return 2028 \u2014 Doe, Jane"));
        QVERIFY(tReturnCommands(model).Step(false));
        QVERIFY(tReturnCommands(model).Step(false));
        QCOMPARE(model.Slot(tOneTwoCo::two).input.person, QStringLiteral("Solar return 2026 \u2014 Doe, Jane"));
        QVERIFY(dialogs.confirmations.isEmpty());  // the return shown before is simply replaced

        // A chart the user changed is no longer stepped.
        model.Slot(tOneTwoCo::two).input.person = QStringLiteral("Someone else");
        QVERIFY(!tReturnCommands(model).CanStep(tOneTwoCo::one));
        QVERIFY(!tReturnCommands(model).Step(true));
    }

    // The Moon comes back about monthly, so fourteen steps cover more than a year and cross both
    // daylight-saving changes at the birth place.
    void lunarReturnsFollowThePlacesDaylightSaving() {
        if (!AtlasBuilt("de"))
            QSKIP("no atlas");
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(BuildProgramDir(), german_);
        SetNatal(model);
        tReturnChoice c = tReturnCommands(model).DefaultChoice(tOneTwoCo::one);
        c.body = code::Moon;
        c.afterDate = QStringLiteral("01.01.2027");
        QVERIFY(tReturnCommands(model).Cast(tOneTwoCo::one, c));
        const QTimeZone berlin("Europe/Berlin");
        int summer = 0, winter = 0;
        for (int i = 0; i < 14; ++i) {
            const tSlotState& ret = model.Slot(tOneTwoCo::two);
            const double jd = model.Returns().shown.jdUt;
            // Converts the Julian day to Unix seconds: 2440587.5 is the Julian day of the Unix
            // epoch, and each day has 86400 seconds.
            const QDateTime utc = QDateTime::fromSecsSinceEpoch(qint64(std::llround((jd - 2440587.5) * 86400.0)), Qt::UTC);
            const bool dst = berlin.isDaylightTime(utc);
            // Zone text and daylight flag must follow the place's rule at that very instant; the
            // code given to FormatZoneText is 200 under daylight saving and 100 otherwise.
            QCOMPARE(ret.input.tz, FormatZoneText(dst ? 200 : 100));
            QCOMPARE(ret.input.dstState, dst ? 1 : 0);
            // The written local time must be the UTC instant seen in Berlin, compared to the
            // minute.
            QCOMPARE(ret.input.time.left(5), utc.toTimeZone(berlin).time().toString(QStringLiteral("HH:mm")));
            QVERIFY2(Apart(Sun(model, tOneTwoCo::two, code::Moon), Sun(model, tOneTwoCo::one, code::Moon)) < 1e-4,
                     qPrintable(ret.input.date + " " + ret.input.time));
            (dst ? summer : winter)++;
            QVERIFY(tReturnCommands(model).Step(true));
        }
        // Both counts must be well above zero, so a zone stuck on one offset for the whole year
        // fails.
        QVERIFY(summer >= 6 && winter >= 4);
    }

    // Casts the same solar return twice, once at the birth place and once in New York: the place
    // changes houses and zone but not the instant.
    void relocatedReturnSameInstantOtherHousesSavedWithItsPlace() {
        if (!AtlasBuilt("us"))
            QSKIP("no atlas of the United States");
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(BuildProgramDir(), german_);
        SetNatal(model);
        tReturnChoice c = tReturnCommands(model).DefaultChoice(tOneTwoCo::one);
        c.afterDate = QStringLiteral("01.01.2027");
        QVERIFY(tReturnCommands(model).Cast(tOneTwoCo::one, c));
        const double atBirthPlace = model.Slot(tOneTwoCo::two).chartData.julianDay;
        const double ascAtBirthPlace = model.Slot(tOneTwoCo::two).houses.cusps[1];

        // Another place supplies name, country, both coordinate texts and the same coordinates as
        // numbers in degrees, with west negative.
        c.place = tReturnChoice::tPlace::Other;
        c.other = {QStringLiteral("New York City"), QStringLiteral("US"), QStringLiteral("74°00 W"),
                   QStringLiteral("40°43 N"), -74.0, 40.7167};
        QVERIFY(tReturnCommands(model).Cast(tOneTwoCo::one, c));
        const tSlotState& ret = model.Slot(tOneTwoCo::two);
        // A second and a half of slack, because both instants come from times written to the
        // second.
        QVERIFY(std::abs(ret.chartData.julianDay - atBirthPlace) < 1.5 / 86400.0);
        // New York lies far from Munich in longitude, so the first cusp must move by more than ten
        // degrees.
        QVERIFY(Apart(ret.houses.cusps[1], ascAtBirthPlace) > 10.0);
        QCOMPARE(ret.input.place, QStringLiteral("New York City"));
        // March 2027 after the 14th: Eastern daylight time.
        const bool dst = QTimeZone("America/New_York").isDaylightTime(
            QDateTime::fromSecsSinceEpoch(qint64((atBirthPlace - 2440587.5) * 86400.0), Qt::UTC));
        // The code is -400 under Eastern daylight time and -500 otherwise, the same scheme as the
        // Berlin pair in the lunar test.
        QCOMPARE(ret.input.tz, FormatZoneText(dst ? -400 : -500));
        QVERIFY(Apart(Sun(model, tOneTwoCo::two), Sun(model, tOneTwoCo::one)) < 1e-4);

        // Saved, the file holds the place of the return.
        const QString path = temp_.filePath(QStringLiteral("return.aaf"));
        // The recording dialogs hand this path to the save dialog, so saving needs no user.
        dialogs.saveFiles << path;
        // Save works on the active chart, and Cast left chart one active.
        model.SetActiveSlot(tOneTwoCo::two);
        QVERIFY(tChartFileCommands(model).SaveCommand());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString saved = QString::fromUtf8(f.readAll());
        QVERIFY(saved.contains(QStringLiteral("New York City")));
        QVERIFY(saved.contains(QStringLiteral("Solar return 2027")));
        // The longitude is stored in the file's own form; either case of the hemisphere letter is
        // accepted.
        QVERIFY(saved.contains(QStringLiteral("74w00")) || saved.contains(QStringLiteral("74W00")));
    }

    // Mars can cross its natal longitude three times in one retrograde loop; each crossing is cast
    // as its own chart and named with its pass number.
    void eachPassOfAMarsReturnIsItsOwnChart() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(BuildProgramDir(), german_);
        // Mars at 21 degrees Cancer, in its loop of December 2024 to February 2025.
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        in.person = QStringLiteral("Doe, John");
        in.date = QStringLiteral("05.05.2023");
        in.time = QStringLiteral("02:00");
        in.tz = QStringLiteral("+2");
        in.lon = QStringLiteral("13°24 E");
        in.lat = QStringLiteral("52°31 N");
        model.RefreshSlot(tOneTwoCo::one);
        tReturnChoice c = tReturnCommands(model).DefaultChoice(tOneTwoCo::one);
        c.body = code::Mars;
        c.afterDate = QStringLiteral("01.06.2023");
        QVERIFY(tReturnCommands(model).Cast(tOneTwoCo::one, c));
        QStringList names;
        // Records each pass's name and checks that Mars sits on its natal longitude in each before
        // stepping on.
        for (int i = 0; i < 3; ++i) {
            names << model.Slot(tOneTwoCo::two).input.person;
            QVERIFY(Apart(Sun(model, tOneTwoCo::two, code::Mars), Sun(model, tOneTwoCo::one, code::Mars)) < 1e-4);
            QVERIFY(tReturnCommands(model).Step(true));
        }
        QCOMPARE(names, (QStringList{QStringLiteral("Mars return 2024 (pass 1 of 3) \u2014 Doe, John"),
                                     QStringLiteral("Mars return 2025 (pass 2 of 3) \u2014 Doe, John"),
                                     QStringLiteral("Mars return 2025 (pass 3 of 3) \u2014 Doe, John")}));
        // The loop's last Step went past the third pass; one step back shows that pass again, and
        // its direction field reads 1.
        QVERIFY(tReturnCommands(model).Step(false));
        QCOMPARE(model.Slot(tOneTwoCo::two).input.person, names.last());
        QCOMPARE(model.Returns().shown.direction, 1);
    }

    void aPageWithoutANatalChartIsRefused() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(BuildProgramDir(), german_);
        // With no natal chart on the page, Cast fails and reports the text keyed RetNoNatal
        // exactly once; stepping stays unavailable.
        QVERIFY(!tReturnCommands(model).Cast(tOneTwoCo::one, tReturnChoice{}));
        QCOMPARE(dialogs.errors, QStringList{model.Text(QStringLiteral("RetNoNatal"))});
        QVERIFY(!tReturnCommands(model).CanStep(tOneTwoCo::one));
    }

    // Runs the dialog and window test once per language, each row with the name the lunar return
    // must get in that language.
    void theDialogAndTheWindowInBothLanguages_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("english") << QStringLiteral("_en") << QStringLiteral("Lunar return 2027 \u2014 Doe, Jane");
        QTest::newRow("german") << QStringLiteral("_de") << QStringLiteral("Mondwiederkehr 2027 \u2014 Doe, Jane");
    }

    void theDialogAndTheWindowInBothLanguages() {
        QFETCH(QString, language);
        QFETCH(QString, name);
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        // Any confirmation the window asks during the test is answered No.
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), german_, &dialogs);
        window.resize(1400, 860);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < int(window.Model().Languages().size()); ++i)
            if (window.Model().Languages()[size_t(i)].suffix == language)
                QVERIFY(window.Model().SelectLanguage(i));
        // English is the default language, so its suffix reads back as empty; any other keeps its
        // suffix.
        QCOMPARE(window.Model().LanSuffix(), language == QLatin1String("_en") ? QString() : language);
        tProgramModel& model = window.Model();
        SetNatal(model);
        auto* pageOne = Find<QWidget>(&window, "PageOne");
        // Before any return is cast, the button that steps back is off.
        QVERIFY(!Find<QToolButton>(pageOne, "ButtonReturnPrev")->isEnabled());

        // The dialog: the Moon, the next after 1 January 2027.
        bool answered = false;
        // The dialog is modal, so the click below blocks until it closes; this zero-delay timer
        // runs inside the dialog's own event loop, fills the dialog in, takes its picture and
        // accepts it.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* body = Find<QComboBox>(dialog, "ReturnBody");
            // Index 1 is the Moon, as the expected name shows; for the Moon the by-year choice is
            // disabled.
            body->setCurrentIndex(1);
            QVERIFY(!Find<QRadioButton>(dialog, "ReturnByYear")->isEnabled());
            QVERIFY(Find<QComboBox>(dialog, "ReturnKind")->isEnabled());
            QVERIFY(!Find<QRadioButton>(dialog, "ReturnPlaceOther")->isEnabled());  // until the atlas names one
            QVERIFY(Find<QRadioButton>(dialog, "ReturnPlaceBirth")->isChecked());
            QVERIFY(Find<QRadioButton>(dialog, "ReturnAfter")->isChecked());
            Find<QLineEdit>(dialog, "ReturnDate")->setText(QStringLiteral("01.01.2027"));
            const QString shot = ShotPath("return-dialog-" + language + ".png");
            QVERIFY(dialog->grab().save(shot));
            QVERIFY(QImage(shot).width() > 200);
            answered = true;
            dialog->accept();
        });
        QTest::mouseClick(Find<QToolButton>(pageOne, "ButtonReturn"), Qt::LeftButton);
        // The click returns only after the dialog closed, so answered tells whether the timer
        // found and filled it.
        QVERIFY(answered);
        QCOMPARE(model.Slot(tOneTwoCo::two).input.person, name);
        QCOMPARE(Find<QTabWidget>(&window, "MainPanel")->currentIndex(), 0);
        QVERIFY(Find<QToolButton>(pageOne, "ButtonReturnNext")->isEnabled());
        // More than 300 pixels in the partner colour show that the return chart was drawn around
        // the natal one.
        QVERIFY(Shoot(window, "return-" + language + ".png", colour::Partner) > 300);

        // The next return, a month on.
        const double first = model.Returns().shown.jdUt;
        QTest::mouseClick(Find<QToolButton>(pageOne, "ButtonReturnNext"), Qt::LeftButton);
        // The Moon comes back once a sidereal month, about 27.3 days, so the next return must fall
        // between 26 and 29 days later.
        const double month = model.Returns().shown.jdUt - first;
        QVERIFY2(month > 26.0 && month < 29.0, qPrintable(QString::number(month)));
        QVERIFY(Find<QToolButton>(pageOne, "ButtonReturnPrev")->isEnabled());
        QVERIFY(dialogs.errors.isEmpty());
    }
};

QTEST_MAIN(ReturnTest)
#include "ReturnTest.moc"
