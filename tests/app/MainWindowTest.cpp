/*
 * Drives the main window through its real widgets under QTest. Each test builds a fresh
 * TMainWindow from four things: a temporary program folder from tProgramFolder, the shared fixed
 * clock, a locale, and a tRecordingDialogs whose answer is No and which collects errors, infos and
 * confirmations for the checks. Tests find widgets by object name with Find, type with Type, and
 * click or press keys. They then check both the widgets and the model reached through
 * window.Model(). The two _data slots feed rows to the slot of the same name, and
 * windowFitsTheScreen calls FitWindowSize directly without building a window.
 */
#include "app/DisplayListView.h"
#include "app/MainWindow.h"
#include "app/WindowFit.h"
#include "app/model/Dialogs.h"

#include "core/Clock.h"
#include "core/Ephemeris.h"

#include "ProgramFolder.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

using namespace ortolan;

// The window driven through its real widgets, offscreen.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // One minute before midnight in Berlin on 1 July 2024. A minute forward therefore reaches
    // 02.07.2024 00:00, and a date field that is replaced after an error shows 01.07.2024.
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(23, 59, 0), QTimeZone("Europe/Berlin"))};

    // Looks up a descendant of the given type by object name. A missing widget ends the whole run
    // through qFatal instead of failing one check, so a renamed widget cannot lead to a null
    // pointer being used further on.
    template <typename T>
    static T* Find(QWidget* parent, const char* name) {
        T* w = parent->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    // The Julian day of noon UT of a date.
    static double JulianNoon(int year, int month, int day, bool gregorian = false) {
        // Noon is hour 12.0 of the date. gregorian defaults to false, so JulianNoon(1500, 3, 12)
        // reads the date in the Julian calendar, while the tests pass true for 2024.
        return JulianDay(year, month, day, 12.0, gregorian);
    }
    // Focus and select-all come first, so the keys replace the field's text instead of being
    // appended. No Return or Tab is sent, so the field's check runs only when a test moves focus
    // or presses a key.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

private slots:
    // The first start's line above the charts, in the window's language;
    // dismissed, it hides and stays hidden at the next start. Files named on
    // the command line open into their charts and join the recent charts.
    void placeOfferLineAndFilesFromTheCommandLine() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        // Answering No declines any question the window asks on closing, so close() does not block
        // on a dialog.
        dialogs.answer = tDialogs::No;
        {
            // The first window lives in an inner block so that it is closed and destroyed before
            // the second window reads the same folder.
            TMainWindow window(clock_, folder.Path(), QLocale(QLocale::German, QLocale::Germany), &dialogs);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto* offer = Find<QWidget>(&window, "PlaceOffer");
            QVERIFY(offer->isVisible());
            // The window was given a German locale, yet the offer is checked in English here;
            // German appears only after SelectLanguage(1).
            QVERIFY(Find<QLabel>(offer, "PlaceOfferText")->text().startsWith(
                QStringLiteral("For the time being, charts of the present moment use 0\u00B000 W / 0\u00B000 S. <a href")));
            // Language index 1 is the one whose suffix is _de, as the next check confirms.
            window.Model().SelectLanguage(1);
            QCOMPARE(window.Model().LanSuffix(), QStringLiteral("_de"));
            QVERIFY(Find<QLabel>(offer, "PlaceOfferText")->text().contains(QStringLiteral("Ihren Ort festlegen")));
            QTest::mouseClick(Find<QToolButton>(offer, "PlaceOfferDismiss"), Qt::LeftButton);
            QVERIFY(!offer->isVisible());
            // Dismissing the offer writes the preferences file, which is what keeps the offer
            // hidden in the second window.
            QVERIFY(QFile::exists(window.Model().PreferencesPath()));

            // An empty first argument and one path load the file into chart two, and the main
            // panel switches to tab 1.
            window.OpenFiles(QString(), QStringLiteral(ORTOLAN_TEST_AAF "/doe_john.aaf"));
            QCOMPARE(window.Model().Slot(tOneTwoCo::two).input.person, QStringLiteral("Doe, John"));
            QCOMPARE(Find<QTabWidget>(&window, "MainPanel")->currentIndex(), 1);
            // The recent list keeps the full path, while the menu entry shows only the file name.
            QCOMPARE(window.Model().RecentCharts(), QStringList{QStringLiteral(ORTOLAN_TEST_AAF "/doe_john.aaf")});
            auto* recent = Find<QMenu>(&window, "RecentCharts");
            QVERIFY(recent->isEnabled());
            QCOMPARE(recent->actions().size(), 1);
            QCOMPARE(recent->actions().first()->text(), QStringLiteral("doe_john.aaf"));
            // The menu title follows the language chosen earlier in this test, not the locale
            // passed to the constructor.
            QCOMPARE(recent->title(), QStringLiteral("Zuletzt geöffnete Horoskope"));
            QVERIFY(window.close());
        }
        // Same folder, new window: the saved preferences hide the offer, and the recent menu still
        // holds its one entry.
        TMainWindow again(clock_, folder.Path(), QLocale(QLocale::German, QLocale::Germany), &dialogs);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QVERIFY(!Find<QWidget>(&again, "PlaceOffer")->isVisible());
        QCOMPARE(Find<QMenu>(&again, "RecentCharts")->actions().size(), 1);
        QVERIFY(again.close());
    }

    // At start both slots already hold a computed chart with 31 positions, a wheel, labels and
    // text, without any input from the test.
    void showsBothChartsOfTheFirstDisplay() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        for (tOneTwoCo slot : {tOneTwoCo::one, tOneTwoCo::two}) {
            const tChartPicture& p = window.Model().Slot(slot).picture;
            QCOMPARE(int(window.Model().Slot(slot).planets.size()), 31);
            QVERIFY(p.wheel.items.size() > 400);  // scale ticks, signs, glyphs
            QVERIFY(!p.labels.empty());
            QVERIFY(!p.text.Texts().empty());
        }
        auto* page = Find<QWidget>(&window, "PageOne");
        auto* wheel = Find<TDisplayListView>(page, "WheelSpace");
        const QImage shot = wheel->grab().toImage();
        QVERIFY(shot.width() > 300);
        // Counts pixels darker than gray level 200 and asks for more than one percent of the
        // image. For example, a 400 x 400 grab has 160000 pixels and needs over 1600 inked ones.
        int inked = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                inked += qGray(shot.pixel(x, y)) < 200;
        QVERIFY(inked > shot.width() * shot.height() / 100);
        QCOMPARE(Find<QTabWidget>(&window, "MainPanel")->tabText(0), QStringLiteral("Chart One"));
        QVERIFY(window.close());
        // The "now" charts the program made and nobody changed are no unsaved work.
        QVERIFY(dialogs.confirmations.isEmpty());
    }

    void enterABirthAndCheckTheFields() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::German, QLocale::Germany), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* page = Find<QWidget>(&window, "PageOne");

        Type(Find<QLineEdit>(page, "person"), QStringLiteral("Ada"));
        Type(Find<QLineEdit>(page, "date"), QStringLiteral("10.12.1815"));
        Type(Find<QLineEdit>(page, "time"), QStringLiteral("13:00"));
        Type(Find<QLineEdit>(page, "tz"), QStringLiteral("0"));
        Type(Find<QLineEdit>(page, "lon"), QStringLiteral("0°07 W"));
        Type(Find<QLineEdit>(page, "lat"), QStringLiteral("51°30 N"));
        // Return in the last field starts the calculation, with all six fields typed before it.
        QTest::keyClick(Find<QLineEdit>(page, "lat"), Qt::Key_Return);
        const tSlotState& one = window.Model().Slot(tOneTwoCo::one);
        QCOMPARE(one.input.person, QStringLiteral("Ada"));
        // The fraction 0.041667 of a day is one hour past noon UT, which is what 13:00 in zone 0
        // gives. On failure the message prints the computed day, the fields and any recorded
        // errors.
        QVERIFY2(qAbs(one.chartData.julianDay - 2384318.041667) < 1e-4, qPrintable(QString::number(one.chartData.julianDay, 'f', 6) + " " + one.input.date + " " + one.input.time + " " + one.input.tz + " " + dialogs.errors.join('|')));
        QVERIFY(dialogs.errors.isEmpty());

        // A date that cannot be read: the message, then today's date.
        auto* date = Find<QLineEdit>(page, "date");
        // The unreadable date is checked only when focus leaves the field. Moving focus to the
        // time field then records exactly one error and puts the clock's date in the field.
        Type(date, QStringLiteral("31.02.19x"));
        Find<QLineEdit>(page, "time")->setFocus();
        QCOMPARE(dialogs.errors.size(), 1);
        QCOMPARE(date->text(), QStringLiteral("01.07.2024"));
        auto* lon = Find<QLineEdit>(page, "lon");
        // A latitude letter in the longitude field is not accepted, and leaving the field shows
        // 0°00 E instead.
        Type(lon, QStringLiteral("13°24 N"));
        Find<QLineEdit>(page, "lat")->setFocus();
        QCOMPARE(lon->text(), QStringLiteral("0°00 E"));

        // Now, then a minute forward at 23:59 reaches the next day.
        QTest::mouseClick(Find<QToolButton>(page, "button_now"), Qt::LeftButton);
        // The Now button replaces the typed person with "Now".
        QCOMPARE(one.input.person, QStringLiteral("Now"));
        // The move buttons are hidden until ShowMoveButtons is clicked.
        QTest::mouseClick(Find<QToolButton>(page, "ShowMoveButtons"), Qt::LeftButton);
        // 23:59 plus one minute is 00:00, so the date field also moves from 01.07.2024 to
        // 02.07.2024.
        QTest::mouseClick(Find<QToolButton>(page, "MoveMinuteMore"), Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>(page, "time")->text(), QStringLiteral("00:00"));
        QCOMPARE(Find<QLineEdit>(page, "date")->text(), QStringLiteral("02.07.2024"));
        // The person text of a moved "now" chart carries the new date and time after " * ".
        QVERIFY(one.input.person.contains(QStringLiteral(" * 02.07.2024 00:00")));
    }

    // Return in a field reaches the calculation, which checks the field first:
    // the date is computed in the calendar the field then shows, and a bad
    // date is reported once, not twice.
    void returnInAFieldChecksBeforeCalculating() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::German, QLocale::Germany), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* page = Find<QWidget>(&window, "PageOne");
        auto* date = Find<QLineEdit>(page, "date");
        const tSlotState& one = window.Model().Slot(tOneTwoCo::one);
        Type(Find<QLineEdit>(page, "time"), QStringLiteral("12:00"));
        Type(Find<QLineEdit>(page, "tz"), QStringLiteral("0"));
        // Time 12:00 and zone 0 are typed first, so the computed moment is noon UT of whatever
        // date the field holds.
        Type(date, QStringLiteral("12.03.1500"));
        QTest::keyClick(date, Qt::Key_Return);
        // After Return the field shows a trailing j for the Julian calendar, and the day is
        // compared with JulianNoon's Julian default.
        QCOMPARE(date->text(), QStringLiteral("12.03.1500j"));
        QVERIFY(qAbs(one.chartData.julianDay - JulianNoon(1500, 3, 12)) < 1e-6);  // Julian, not Gregorian
        QVERIFY(dialogs.errors.isEmpty());

        // Return on an impossible date reports it at once. The later focus change must not report
        // it a second time.
        Type(date, QStringLiteral("99.99.2000"));
        QTest::keyClick(date, Qt::Key_Return);
        Find<QLineEdit>(page, "time")->setFocus();
        QCOMPARE(dialogs.errors.size(), 1);
        // The recorded error begins with the language text under key Err06.
        QVERIFY(dialogs.errors.first().startsWith(window.Model().Text(QStringLiteral("Err06"))));
        QCOMPARE(date->text(), QStringLiteral("01.07.2024"));
        // The replacement is shown, not computed: the chart is still that of 1500.
        QVERIFY(qAbs(one.chartData.julianDay - JulianNoon(1500, 3, 12)) < 1e-6);
        // A second Return computes the replaced date, noon of 1 July 2024 in the Gregorian
        // calendar, and adds no error.
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY(qAbs(one.chartData.julianDay - JulianNoon(2024, 7, 1, true)) < 1e-6);
    }

    // A link of the side panel sets the selection lists, and they show it.
    void sidePanelLinksSetTheSelectionLists() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* tree = Find<QTextBrowser>(Find<QWidget>(&window, "PageOne"), "CurrMidpointTree");
        // Emitting the signal runs the same slot that a click on the link runs. As the checks read
        // it, the link 1003 ends in 03 for the birth list and starts with 10 for the midpoint
        // list.
        emit tree->anchorClicked(QUrl(QStringLiteral("1003")));  // Venus (3) / Uranus (10)
        QCOMPARE(window.Model().Selections().birthPos, 3);
        QCOMPARE(window.Model().Selections().midpointPos, 10);
        QCOMPARE(Find<QComboBox>(&window, "cBirthplanet")->currentIndex(), 3);
        QCOMPARE(Find<QComboBox>(&window, "cMidpointPlanet")->currentIndex(), 10);
        // Setting both lists also computes a midpoint for slot one.
        QVERIFY(window.Model().Slot(tOneTwoCo::one).midpoint.has_value());
    }

    // Without the English language file the program starts in another
    // installed language and says so once its window is up.
    void aMissingLanguageFileIsReportedOnceTheWindowIsUp() {
        tProgramFolder folder;
        // Removes the English language file from this test's folder only.
        QVERIFY(QFile::remove(folder.Path() + "/res.lng"));
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom), &dialogs);
        // The constructor reports nothing; the message waits until the window is shown.
        QVERIFY(dialogs.errors.isEmpty());  // nothing before the window
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // QTRY_COMPARE keeps the event loop running, because the message arrives after the window
        // is exposed.
        QTRY_COMPARE(dialogs.errors.size(), 1);
        QVERIFY(dialogs.errors.first().contains(QStringLiteral("res.lng")));
        // With the English file gone, the program falls back to German.
        QCOMPARE(window.Model().LanSuffix(), QStringLiteral("_de"));
        QCOMPARE(Find<QTabWidget>(&window, "MainPanel")->tabText(0), window.Model().Text(QStringLiteral("WheelOne")));
        QVERIFY(!window.Model().Text(QStringLiteral("WheelOne")).contains(QChar(0x00A7)));
    }

    // At the window's first size (1280 x 720) the positions are legible and
    // every command of the preferences page is in sight.
    void legibleAtTheFirstWindowSize() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The offscreen window keeps the first size 1280 x 720.
        QCOMPARE(window.size(), QSize(1280, 720));
        auto* text = Find<TDisplayListView>(Find<QWidget>(&window, "PageOne"), "TextSpace");
        // Scale() times 11 must reach 11, so 11-unit text is drawn at least 11 pixels high; a
        // scale of 0.9 would give 9.9 and fail.
        QVERIFY2(text->Scale() * 11 >= 11, qPrintable(QString::number(text->Scale())));
        auto* tabs = Find<QTabWidget>(&window, "MainPanel");
        // Index 4 is the page that holds the preferences commands checked below.
        tabs->setCurrentIndex(4);
        for (const char* name : {"SavePreferences", "RestorePreferences", "LookForUpdates", "button_editshortcuts"}) {
            QWidget* w = Find<QWidget>(&window, name);
            QTRY_VERIFY(w->isVisible());
            // The widget's rectangle in window coordinates must lie inside the window's own
            // rectangle.
            const QRect inWindow(w->mapTo(&window, QPoint(0, 0)), w->size());
            QVERIFY2(window.rect().contains(inWindow), name);
            QVERIFY2(w->visibleRegion().boundingRect().size() == w->size(), name);  // not scrolled away
        }
        // The kind list says what its letters mean.
        tabs->setCurrentIndex(0);
        // Item 3 of the kind list must describe its letter in words, here containing "event".
        QVERIFY(Find<QComboBox>(&window, "lb_kind")->itemText(3).contains(QStringLiteral("event")));
    }

    // Each page chooses classical or modern rulers for its dignity view; the
    // switch shows in that view only.
    void rulershipSwitchOfTheDignityView() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::German, QLocale::Germany), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* page = Find<QWidget>(&window, "PageOne");
        auto* rulers = Find<QWidget>(page, "RulerSwitchOne");
        // The switch is hidden while the wheel view is shown.
        QVERIFY(!rulers->isVisible());
        QTest::mouseClick(Find<QToolButton>(page, "ShowDignity"), Qt::LeftButton);
        QVERIFY(rulers->isVisible());
        QVERIFY(!Find<QToolButton>(page, "CopyWheel")->isVisible());  // a wheel-only command
        auto* modern = Find<QRadioButton>(page, "RulerModern");
        QCOMPARE(modern->text(), QStringLiteral("Modern"));
        QCOMPARE(Find<QRadioButton>(page, "RulerClassical")->text(), QStringLiteral("Classical"));
        // Collects the texts of slot one's dignity picture, so the two ruler systems can be
        // compared cell by cell.
        const auto cells = [&] {
            QStringList texts;
            for (const tTextItem* t : window.Model().Slot(tOneTwoCo::one).picture.dignity.Texts())
                texts << t->text;
            return texts;
        };
        const QStringList classical = cells();
        QTest::mouseClick(modern, Qt::LeftButton);
        // Only slot one changes its rulerSystem value, from 0 to 1; slot two keeps 0.
        QCOMPARE(window.Model().Slot(tOneTwoCo::one).rulerSystem, 1);
        QCOMPARE(window.Model().Slot(tOneTwoCo::two).rulerSystem, 0);  // per page
        QVERIFY(cells() != classical);  // modern rulers of Scorpio, Aquarius, Pisces
        QTest::mouseClick(Find<QToolButton>(page, "ShowRadix"), Qt::LeftButton);
        // Going back to the wheel view hides the switch again.
        QVERIFY(!rulers->isVisible());
    }

    // The map button of charts one and two and the composite's lock act on
    // the wheel: the scales and the dignity view do not show them.
    void wheelCommandsShowInTheWheelViewOnly_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("command");
        QTest::newRow("map of chart one") << "PageOne" << "ShowGeo";
        QTest::newRow("map of chart two") << "PageTwo" << "ShowGeo";
        // The composite page carries LockComp instead of a map button.
        QTest::newRow("composite lock") << "PageComp" << "LockComp";
    }
    void wheelCommandsShowInTheWheelViewOnly() {
        QFETCH(QString, page);
        QFETCH(QString, command);
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* tabs = Find<QTabWidget>(&window, "MainPanel");
        auto* p = Find<QWidget>(&window, qPrintable(page));
        tabs->setCurrentWidget(p);
        QWidget* w = Find<QWidget>(p, qPrintable(command));
        QVERIFY(w->isVisible());
        // Each of the two other views must hide the command, and ShowRadix must bring it back.
        for (const char* view : {"ShowAspects", "ShowDignity"}) {
            QTest::mouseClick(Find<QToolButton>(p, view), Qt::LeftButton);
            QVERIFY2(!w->isVisible(), view);
        }
        QTest::mouseClick(Find<QToolButton>(p, "ShowRadix"), Qt::LeftButton);
        QVERIFY(w->isVisible());
    }

    // The window with its frame fits the screen's available area: a
    // 720-pixel screen takes off the title bar, a large one keeps 1280 x 720.
    void windowFitsTheScreen_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("fit");
        // 720 minus a 29-pixel title bar and a 1-pixel bottom edge leaves 690 rows, and 1280 minus
        // two 1-pixel sides leaves 1278 columns.
        QTest::newRow("1280 x 720 with a title bar") << QRect(0, 0, 1280, 720) << QMargins(1, 29, 1, 1) << QSize(1278, 690);
        QTest::newRow("1280 x 720 without a frame") << QRect(0, 0, 1280, 720) << QMargins() << QSize(1280, 720);
        // 1048 minus a 30-pixel top frame leaves 1018 rows, still at least 720, so the first size
        // stays.
        QTest::newRow("a panel at the top") << QRect(0, 32, 1920, 1048) << QMargins(0, 30, 0, 0) << QSize(1280, 720);
        // 600 minus 24 leaves 576 rows, and the width is cut to the screen's 1024.
        QTest::newRow("small screen") << QRect(0, 0, 1024, 600) << QMargins(0, 24, 0, 0) << QSize(1024, 576);
        // An empty available area leaves the first size untouched.
        QTest::newRow("no screen size") << QRect() << QMargins(0, 24, 0, 0) << QSize(1280, 720);
    }
    void windowFitsTheScreen() {
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(QSize, fit);
        QCOMPARE(FitWindowSize(QSize(1280, 720), available, frame), fit);
    }

    void clickAGlyph() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* wheel = Find<TDisplayListView>(Find<QWidget>(&window, "PageOne"), "WheelSpace");
        const tSlotState& one = window.Model().Slot(tOneTwoCo::one);
        QRectF sun;
        for (const tHintLabel& l : one.picture.labels)
            if (l.Tag() == 1)
                sun = l.rect;
        QVERIFY(!sun.isEmpty());
        // Label rectangles are in picture units, so they are scaled and then shifted into widget
        // pixels. For example, centre (100, 100) with scale 2 and offset (10, 20) gives (210,
        // 220).
        const QPoint at = (sun.center() * wheel->Scale() + wheel->Offset()).toPoint();
        QTest::mouseClick(wheel, Qt::LeftButton, {}, at);
        // The click selects position 1 and fills the side panel's info text.
        QCOMPARE(one.selPlanet, 1);
        QVERIFY(!one.sidePanel.info.isEmpty());
        // A second click on the same glyph clears the selection back to 0.
        QTest::mouseClick(wheel, Qt::LeftButton, {}, at);
        QCOMPARE(one.selPlanet, 0);
    }

    void switchLanguageAndKeepPreferences() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* prefs = Find<QWidget>(&window, "PagePrefs");
        auto* languages = Find<QComboBox>(prefs, "cbLanguages");
        const int german = languages->findText(QStringLiteral("Deutsch"));
        // The test is skipped, not failed, when the folder offers no entry named Deutsch.
        if (german < 0)
            QSKIP("no German language file");
        auto* tabs = Find<QTabWidget>(&window, "MainPanel");
        auto* now = Find<QToolButton>(Find<QWidget>(&window, "PageOne"), "button_now");
        // The English texts are kept so that the switch can be seen to change them.
        const QString englishTab = tabs->tabText(0), englishNow = now->text();
        auto* savePlace = Find<QPushButton>(Find<QWidget>(&window, "SFOne"), "button_savereloc");
        QCOMPARE(savePlace->text(), window.Model().Text(QStringLiteral("SavePlace")));
        languages->setCurrentIndex(german);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // test emits it itself.
        emit languages->activated(german);
        QVERIFY(tabs->tabText(0) != englishTab);
        QVERIFY(now->text() != englishNow);
        // The places-and-events panel follows too, without a restart.
        QCOMPARE(savePlace->text(), QStringLiteral("Ort speichern"));
        QCOMPARE(Find<QPushButton>(Find<QWidget>(&window, "SFTwo"), "button_relocon")->text(), QStringLiteral("Versetzt"));
        QCOMPARE(window.Model().LanSuffix(), QStringLiteral("_de"));
        // Qt's own dialogs and buttons follow (qtbase_de.qm of the system).
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        // The default place takes the German east letter.
        Type(Find<QLineEdit>(prefs, "def_lon"), QStringLiteral("13°24 O"));
        // Tab leaves the field, so its check and store run before saving.
        QTest::keyClick(Find<QLineEdit>(prefs, "def_lon"), Qt::Key_Tab);
        QTest::mouseClick(Find<QPushButton>(prefs, "SavePreferences"), Qt::LeftButton);
        QCOMPARE(dialogs.infos.last(), window.Model().Text(QStringLiteral("PrefsSaved")));
        // Changing the model directly makes the restore below visibly reload the saved value.
        window.Model().Prefs().defLon = QStringLiteral("1°00 W");
        QTest::mouseClick(Find<QPushButton>(prefs, "RestorePreferences"), Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>(prefs, "def_lon")->text(), QStringLiteral("13°24 O"));
        QCOMPARE(window.Model().LanSuffix(), QStringLiteral("_de"));
        // After restoring, each key must still resolve in the German texts rather than to N/A.
        for (const char* key : {"LabelNow", "WheelOne", "Prefs", "SavePreferences"})
            QVERIFY2(window.Model().Text(QLatin1String(key)) != QLatin1String("N/A"), key);
    }
};

// QTEST_MAIN supplies main, creates the application object and runs the private slots in the order
// they are declared.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
