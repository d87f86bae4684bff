/*
 * Checks that the program keeps or names what the user typed, and that what it shows is the chart
 * currently loaded. Each test builds a fresh program folder and a model or full main window on a
 * fixed clock with recorded dialogs, fills chart input with Fill, and drives the model's commands
 * or the window's widgets. Answers to questions and file dialogs are queued in the recorded
 * dialogs before the command that asks. Errors, confirmations and infos are read back from the
 * same object afterwards. Chart files are written to and opened from a temporary folder, and one
 * test compares against the Swiss Ephemeris called directly.
 */
#include "ProgramFolder.h"

#include "app/EphemerisPanel.h"
#include "app/MainWindow.h"
#include "app/model/ChartFileCommands.h"
#include "app/model/Commands.h"
#include "app/model/EphemerisView.h"
#include "app/model/PlacesAndEvents.h"
#include "app/model/ProgramModel.h"

#include "core/Clock.h"
#include "core/CoordText.h"
#include "core/Ephemeris.h"
#include "files/AafFile.h"
#include "files/AafWriter.h"
#include "timeseries/EphemerisEvents.h"
#include "timeseries/EphemerisSearch.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTimeZone>
#include <QToolButton>

#include <swephexp.h>

using namespace ortolan;

// What the user typed is kept or named, and what is shown is the chart now
// loaded: saving texts the chart file cannot hold, refused entries, unsaved
// places, the overlay, the Return dialog, a click on a meeting.
class KeptInputsTest : public QObject {
    Q_OBJECT

private:
    // The same fixed instant as the export tests. Its date 01.07.2024 and time 14:05:09 are what
    // refused date and time fields receive.
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(14, 5, 9), QTimeZone("Europe/Berlin"))};
    // German locale, matching the dd.MM.yyyy dates that Fill writes.
    const QLocale german_{QLocale::German, QLocale::Germany};
    // Holds the chart files the tests write and open.
    QTemporaryDir dir_;

    // Fills a chart input with one fixed birth: Berlin, 12 March 1950 at 14:30, zone +1, kind 0.
    // The date is in German form so it parses under german_.
    static void Fill(tChartInput& in, const QString& person) {
        in.person = person;
        in.kind = 0;
        in.date = QStringLiteral("12.03.1950");
        in.time = QStringLiteral("14:30");
        in.tz = QStringLiteral("+1");
        in.lon = QStringLiteral("13°24 E");
        in.lat = QStringLiteral("52°31 N");
        in.place = QStringLiteral("Berlin");
        in.country = QStringLiteral("D");
    }
    QString File(const QString& name) const { return dir_.filePath(name); }

    // Finds a named widget under parent. A missing widget ends the whole test run through qFatal
    // rather than failing one test, so callers use the pointer without a check.
    template <typename T>
    static T* Find(QWidget* parent, const char* name) {
        T* w = parent->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }

    // Collects the text of every text item in the picture's wheel, text, scales and dignity lists,
    // in that order, so a name drawn anywhere in the chart can be searched for.
    static QStringList Texts(const tChartPicture& p) {
        QStringList texts;
        for (const tDisplayList* list : {&p.wheel, &p.text, &p.scales, &p.dignity})
            for (const tTextItem* t : list->Texts())
                texts << t->text;
        return texts;
    }

private slots:
    // Place "Springfield, IL", country "U.S.", a name with two commas: the
    // save names each field and what it writes before writing; No writes
    // nothing; Yes writes a file that reads back as the fields then show.
    void saveNamesTheTextsTheFileCannotHold() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        tSlotState& one = model.Slot(tOneTwoCo::one);
        // A person with two commas. The expected Doe, John; Jr. shows the save keeps the first
        // comma and turns the second into a semicolon.
        Fill(one.input, QStringLiteral("Doe, John, Jr."));
        // A comma in the place and dots in the country: texts the chart file cannot hold as typed.
        one.input.place = QStringLiteral("Springfield, IL");
        one.input.country = QStringLiteral("U.S.");
        // A stored place with a comma, so the collections are checked too.
        one.collections.places.push_back({QStringLiteral("Rome, Lazio"), QStringLiteral("I"), QStringLiteral("12°30 E"),
                                          QStringLiteral("41°54 N")});
        model.SetActiveSlot(tOneTwoCo::one);
        QVERIFY(model.CalcAll());

        // No answers the question the save asks before writing. The save dialog's name is queued
        // as well, and nothing may be written.
        dialogs.answers = {tDialogs::No};
        dialogs.saveFiles << File(QStringLiteral("refused.aaf"));
        QVERIFY(!tChartFileCommands(model).SaveCommand());
        QVERIFY(!QFile::exists(File(QStringLiteral("refused.aaf"))));
        const QString asked = dialogs.confirmations.last();
        // The question lists each change as old text, arrow, new text. Commas become semicolons,
        // dots in the country are dropped, and the stored place is shown with its country.
        for (const char* part : {"Springfield, IL \u2192 Springfield; IL", "U.S. \u2192 US",
                                 "Doe, John, Jr. \u2192 Doe, John; Jr.", "Rome, Lazio / I \u2192 Rome; Lazio / I"})
            QVERIFY2(asked.contains(QString::fromUtf8(part)), qPrintable(asked));
        QVERIFY(asked.contains(model.Text(QStringLiteral("LabelCountry"))));
        QCOMPARE(one.input.place, QStringLiteral("Springfield, IL"));  // nothing written, nothing changed

        // Yes writes jr.aaf without errors, and the slot's input fields change to the texts that
        // were written.
        dialogs.answers = {tDialogs::Yes};
        dialogs.saveFiles << File(QStringLiteral("jr.aaf"));
        QVERIFY(tChartFileCommands(model).SaveCommand());
        QVERIFY(dialogs.errors.isEmpty());
        // The fields show what the file holds.
        QCOMPARE(one.input.place, QStringLiteral("Springfield; IL"));
        QCOMPARE(one.input.country, QStringLiteral("US"));

        // Reading the file into chart two gives back every field as written, the stored place
        // included. The Julian day matches too, so the birth moment survived the round trip.
        QVERIFY(tChartFileCommands(model).OpenFile(File(QStringLiteral("jr.aaf")), tOneTwoCo::two, false));
        QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join('|')));
        const tChartInput& back = model.Slot(tOneTwoCo::two).input;
        QCOMPARE(back.person, QStringLiteral("Doe, John; Jr."));
        QCOMPARE(back.place, QStringLiteral("Springfield; IL"));
        QCOMPARE(back.country, QStringLiteral("US"));
        QCOMPARE(back.date, QStringLiteral("12.03.1950"));
        QCOMPARE(back.time, QStringLiteral("14:30"));
        QCOMPARE(back.lon, QStringLiteral("13°24 E"));
        QCOMPARE(back.lat, QStringLiteral("52°31 N"));
        QCOMPARE(model.Slot(tOneTwoCo::two).collections.places.size(), size_t(1));
        QCOMPARE(model.Slot(tOneTwoCo::two).collections.places[0].place, QStringLiteral("Rome; Lazio"));
        QCOMPARE(model.Slot(tOneTwoCo::two).chartData.julianDay, one.chartData.julianDay);
    }

    // Every checked field of the Birth data and Places tabs with a refused
    // text: the message says why, names the text and what stands in the
    // field now, and no chart is calculated from the replacement.
    void refusedEntriesAreNamedAndNotCalculated() {
        // Each case gives the field, the text typed into it, the language key whose text must open
        // the error, and what the field holds after the refusal. That replacement is the clock's
        // date or time, zone 0, or zero degrees with the field's own hemisphere letter (E for
        // longitude, N for latitude).
        const struct {
            const char* field;
            const char* typed;
            const char* why;          // language key of the reason
            const char* replacement;  // what the field holds afterwards
        } cases[] = {
            {"date", "31.2.1950", "ErrNoDay", "01.07.2024"},
            {"date", "29.2.1950", "ErrNoDay", "01.07.2024"},
            {"date", "1x.3.1950", "Err06", "01.07.2024"},
            {"time", "25:99", "Err07", "14:05:09"},
            {"tz", "abc", "Err09", "0"},
            {"lon", "13x24", "Err08", "0°00 E"},
            {"lon", "1324 E", "Err08", "0°00 E"},
            {"lat", "52°31 E", "Err08", "0°00 N"},
            {"lonReloc", "abc", "Err08", "0°00 E"},
            {"lonReloc", "1324 E", "Err08", "0°00 E"},
            {"latReloc", "95°00 N", "Err08", "0°00 N"},
        };
        // Each case runs on a fresh folder and model, so the error count starts from zero and the
        // chart compared against is its own.
        for (const auto& c : cases) {
            const QString what = QString::fromLatin1(c.field) + " " + QString::fromUtf8(c.typed);
            tProgramFolder folder;
            tRecordingDialogs dialogs;
            tProgramModel model(clock_, dialogs);
            model.Initialise(folder.Path(), german_);
            tSlotState& one = model.Slot(tOneTwoCo::one);
            Fill(one.input, QStringLiteral("Doe"));
            one.input.lonReloc = QStringLiteral("2°21 E");
            one.input.latReloc = QStringLiteral("48°51 N");
            // Relocation is switched on only for the relocation fields, so their coordinates take
            // part in the calculation.
            one.input.relocationOn = QByteArray(c.field).contains("Reloc");
            model.SetActiveSlot(tOneTwoCo::one);
            // The first calculation must succeed, giving a chart to compare the refused one
            // against.
            QVERIFY2(model.CalcAll(), qPrintable(what));
            const tChartData before = one.chartData;
            const tChartList planetsBefore = one.planets;

            // Points at the input string named by the case. latReloc is the fallback for the last
            // name.
            QString* field = QByteArray(c.field) == "date"       ? &one.input.date
                             : QByteArray(c.field) == "time"     ? &one.input.time
                             : QByteArray(c.field) == "tz"       ? &one.input.tz
                             : QByteArray(c.field) == "lon"      ? &one.input.lon
                             : QByteArray(c.field) == "lat"      ? &one.input.lat
                             : QByteArray(c.field) == "lonReloc" ? &one.input.lonReloc
                                                                 : &one.input.latReloc;
            *field = QString::fromUtf8(c.typed);
            // The spy is attached before the calculation. The model must announce exactly one
            // replaced input.
            QSignalSpy replaced(&model, &tProgramModel::InputReplaced);
            QVERIFY2(!model.CalcAll(), qPrintable(what));
            QCOMPARE(replaced.size(), 1);
            QVERIFY2(dialogs.errors.size() == 1, qPrintable(what + dialogs.errors.join('|')));
            const QString message = dialogs.errors.first();
            // The reason is the key's text up to its first % placeholder, i.e. the part that does
            // not depend on arguments.
            const QString reason = model.Text(QString::fromLatin1(c.why)).section(QLatin1Char('%'), 0, 0);
            QVERIFY2(message.startsWith(reason), qPrintable(what + ": " + message));
            // The message also holds the ErrRefusedNow text filled with the typed text and the
            // replacement.
            QVERIFY2(message.contains(model.Text(QStringLiteral("ErrRefusedNow"))
                                          .arg(QString::fromUtf8(c.typed), QString::fromUtf8(c.replacement))),
                     qPrintable(what + ": " + message));
            QCOMPARE(*field, QString::fromUtf8(c.replacement));
            // The chart shown is still the one before, not one of the replacement.
            QCOMPARE(one.chartData.julianDay, before.julianDay);
            QCOMPARE(one.chartData.longitude, before.longitude);
            QCOMPARE(one.chartData.latitude, before.latitude);
            QCOMPARE(one.planets.size(), planetsBefore.size());
            // The ascendant's position is compared as well, since any change of moment or place
            // would move it.
            QCOMPARE(one.planets[size_t(kAscendantPos)].PlanetPos, planetsBefore[size_t(kAscendantPos)].PlanetPos);
            // 1950 is not a leap year, so February has 28 days. The day error names 28 and stands
            // instead of the generic date error Err06.
            if (QByteArray(c.why) == "ErrNoDay")
                QVERIFY2(message.contains(QStringLiteral(" 28 ")) && !message.contains(model.Text(QStringLiteral("Err06"))),
                         qPrintable(message));
        }
    }

    // The relocation switch and the store-place button check the relocation
    // coordinates as the birth coordinates are checked.
    void relocationCoordinatesAreChecked() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        tSlotState& one = model.Slot(tOneTwoCo::one);
        Fill(one.input, QStringLiteral("Doe"));
        model.SetActiveSlot(tOneTwoCo::one);
        QVERIFY(model.CalcAll());
        // The ascendant before relocation, which refused inputs must leave unchanged.
        const double houses = one.planets[size_t(kAscendantPos)].PlanetPos;

        tPlacesAndEvents places(model);
        one.input.relocPlace = QStringLiteral("Somewhere");
        one.input.lonReloc = QStringLiteral("1324 E");
        one.input.latReloc = QStringLiteral("48°51 N");
        // 1324 E lacks the degree sign. The switch is refused and stays off, and one Err08 error
        // names the typed text.
        places.RelocationOn(tOneTwoCo::one);
        QVERIFY(!one.input.relocationOn);
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY(dialogs.errors.first().startsWith(model.Text(QStringLiteral("Err08"))));
        QVERIFY(dialogs.errors.first().contains(QStringLiteral("1324 E")));
        QCOMPARE(one.planets[size_t(kAscendantPos)].PlanetPos, houses);

        // SaveReloc refuses abc as well: it returns false, stores no place and adds a second
        // error.
        one.input.lonReloc = QStringLiteral("abc");
        QVERIFY(!places.SaveReloc(tOneTwoCo::one));
        QVERIFY(one.collections.places.empty());
        QCOMPARE(dialogs.errors.size(), 2);
        QCOMPARE(one.planets[size_t(kAscendantPos)].PlanetPos, houses);

        // The file form is accepted and shown in the display form.
        one.input.lonReloc = QStringLiteral("2e21");
        // 2e21, the file form, is accepted. The place is stored as 2°21 E, relocation is switched
        // on, and the ascendant moves away from its Berlin value.
        QVERIFY(places.SaveReloc(tOneTwoCo::one));
        QCOMPARE(one.collections.places[0].lon, QStringLiteral("2°21 E"));
        QVERIFY(one.input.relocationOn);
        QVERIFY(one.planets[size_t(kAscendantPos)].PlanetPos != houses);
    }

    // In the window: leaving a relocation coordinate of the Places tab
    // checks it; leaving the date of the Birth data tab names the missing day.
    void fieldsCheckedWhenLeft() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), german_, &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* page = Find<QWidget>(&window, "PageOne");
        auto* lon = Find<QLineEdit>(page, "lon_reloc");
        // editingFinished is emitted directly, as when the field is left.
        lon->setText(QStringLiteral("13x24"));
        emit lon->editingFinished();
        // One error names the typed text, and both the field and the model show the replacement
        // 0°00 E.
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY(dialogs.errors.first().contains(QStringLiteral("13x24")));
        QCOMPARE(lon->text(), QStringLiteral("0°00 E"));
        QCOMPARE(window.Model().Slot(tOneTwoCo::one).input.lonReloc, QStringLiteral("0°00 E"));

        // The chart shown before the date edit, which the refused date must leave in place.
        const double shown = window.Model().Slot(tOneTwoCo::one).chartData.julianDay;
        auto* date = Find<QLineEdit>(page, "date");
        date->setFocus();
        date->selectAll();
        // Typed over the selected old date and confirmed with Return, which finishes the edit.
        QTest::keyClicks(date, QStringLiteral("31.2.1950"));
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(dialogs.errors.size(), 2);
        // The error begins with ErrNoDay filled with the typed date and 28, the number of days in
        // February 1950.
        QVERIFY2(dialogs.errors[1].startsWith(
                     window.Model().Text(QStringLiteral("ErrNoDay")).arg(QStringLiteral("31.2.1950")).arg(28)),
                 qPrintable(dialogs.errors[1]));
        QCOMPARE(window.Model().Slot(tOneTwoCo::one).chartData.julianDay, shown);
    }

    // Places stored in chart one stay unsaved work after chart one is stored
    // as an event of chart two: loading an event over them asks first.
    void unsavedPlacesAreUnsavedChanges() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        tSlotState& one = model.Slot(tOneTwoCo::one);
        Fill(one.input, QStringLiteral("Doe"));
        Fill(model.Slot(tOneTwoCo::two).input, QStringLiteral("Roe"));
        model.SetActiveSlot(tOneTwoCo::one);
        QVERIFY(model.CalcAll());
        model.SetSaveMarks(tOneTwoCo::one, false);  // as loaded
        model.SetSaveMarks(tOneTwoCo::two, false);
        tPlacesAndEvents places(model);
        // Two relocation places are stored in chart one, each making it unsaved work.
        for (const char* name : {"Paris", "Rome"}) {
            one.input.relocPlace = QLatin1String(name);
            one.input.lonReloc = QStringLiteral("2°21 E");
            one.input.latReloc = QStringLiteral("48°51 N");
            QVERIFY(places.SaveReloc(tOneTwoCo::one));
        }
        QVERIFY(one.saveVisible);
        // Storing chart one as an event writes into chart two, so chart two is marked changed as
        // well.
        QVERIFY(places.SaveEvent(tOneTwoCo::one));
        QVERIFY(one.saveVisible);  // storing an event changed chart two only
        QVERIFY(model.Slot(tOneTwoCo::two).saveVisible);

        // Chart two's event into chart one: the question comes, Cancel keeps the places.
        dialogs.confirmations.clear();
        // Cancel answers the single question. LoadEvent returns false, and chart one keeps both
        // places and its person.
        dialogs.answers = {tDialogs::Cancel};
        QVERIFY(!places.LoadEvent(tOneTwoCo::two));
        QCOMPARE(dialogs.confirmations.size(), 1);
        // The question names the chart it would overwrite by its person, in bold.
        QVERIFY(dialogs.confirmations.first().contains(QStringLiteral("<B>Doe</B>")));
        QCOMPARE(one.collections.places.size(), size_t(2));
        QCOMPARE(one.input.person, QStringLiteral("Doe"));
    }

    // A chart the program made (Now) and the user never changed is no
    // unsaved work: no question on Open or on quitting; an edit makes it one.
    void anUntouchedNowChartAsksNothing() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        model.Now(tOneTwoCo::one);
        model.Now(tOneTwoCo::two);
        model.SetActiveSlot(tOneTwoCo::one);
        QVERIFY(model.Slot(tOneTwoCo::one).saveVisible);  // it can be saved
        // An unchanged Now chart raises no question on quitting, so AbortIfNotSaved returns false
        // without asking.
        QVERIFY(!tChartFileCommands(model).AbortIfNotSaved(true));
        QVERIFY(!tChartFileCommands(model).LoadCommand());  // the open dialog is cancelled
        QVERIFY(dialogs.confirmations.isEmpty());
        // Exactly one open dialog was shown, with no confirmation before it.
        QCOMPARE(dialogs.fileFilters.size(), 1);

        model.Slot(tOneTwoCo::two).input.person = QStringLiteral("Edited");
        // An edit with the save marks set makes chart two unsaved work. The next check asks once
        // and names the edited person, and after No it returns false.
        model.SetSaveMarks(tOneTwoCo::two, true);
        dialogs.answers = {tDialogs::No};
        QVERIFY(!tChartFileCommands(model).AbortIfNotSaved(true));
        QCOMPARE(dialogs.confirmations.size(), 1);
        QVERIFY(dialogs.confirmations.first().contains(QStringLiteral("Edited")));
    }

    // With the overlay on in chart one, a file opened into chart two is
    // drawn in chart one at once: its name, not the chart two before.
    void overlayFollowsChartTwo() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), german_, &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tProgramModel& model = window.Model();
        Fill(model.Slot(tOneTwoCo::one).input, QStringLiteral("Natal Person"));
        Fill(model.Slot(tOneTwoCo::two).input, QStringLiteral("First Partner"));
        // Chart two gets its own date and is recalculated, so the overlay has distinct data to
        // draw.
        model.Slot(tOneTwoCo::two).input.date = QStringLiteral("01.01.1960");
        model.RefreshSlot(tOneTwoCo::two);
        model.SetActiveSlot(tOneTwoCo::one);
        // Turns the overlay on in chart one. Its picture then carries chart two's person.
        tCommands(model).SynButtonClick(tOneTwoCo::one);
        QVERIFY(model.Slot(tOneTwoCo::one).hasSyn);
        QVERIFY(Texts(model.Slot(tOneTwoCo::one).picture).join('|').contains(QStringLiteral("First Partner")));

        tChartInput second;
        Fill(second, QStringLiteral("Second Partner"));
        second.date = QStringLiteral("05.08.1975");
        // A one-chart AAF file for Second Partner, written with the model's text context and
        // language. WriteAafLines returns an empty text on success.
        QStringList lines{AafHeaderLine()};
        WriteAAF(lines, false, {&second, nullptr, nullptr, 0}, model.TextContext(), model.Lang());
        QVERIFY(WriteAafLines(File(QStringLiteral("second.aaf")), lines).isEmpty());
        // Opening into chart two must redraw chart one's overlay at once, without any further
        // action.
        QVERIFY(tChartFileCommands(model).OpenFile(File(QStringLiteral("second.aaf")), tOneTwoCo::two, false));

        const QString drawn = Texts(model.Slot(tOneTwoCo::one).picture).join('|');
        QVERIFY2(drawn.contains(QStringLiteral("Second Partner")), qPrintable(drawn));
        QVERIFY2(!drawn.contains(QStringLiteral("First Partner")), qPrintable(drawn));
    }

    // The Return dialog opens with a choice of the moment made; choosing the
    // year enables its box, and the year typed is the year cast.
    void returnDialogKeepsTheYearTyped() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), german_, &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tProgramModel& model = window.Model();
        Fill(model.Slot(tOneTwoCo::one).input, QStringLiteral("Doe"));
        model.SetActiveSlot(tOneTwoCo::one);
        QVERIFY(model.CalcAll());
        bool answered = false;
        // The click below opens a modal dialog whose exec blocks, and this zero-delay timer fires
        // inside that dialog's event loop to check and answer it. With no modal dialog it returns
        // early, answered stays false, and the test fails. QVERIFY here returns from the lambda
        // only.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* after = Find<QRadioButton>(dialog, "ReturnAfter");
            auto* byYear = Find<QRadioButton>(dialog, "ReturnByYear");
            auto* year = Find<QSpinBox>(dialog, "ReturnYear");
            // Exactly one of the two moment choices is made, and After is the default.
            QVERIFY(after->isChecked() != byYear->isChecked());
            QVERIFY(after->isChecked());
            QVERIFY(!year->isEnabled());
            QVERIFY(Find<QRadioButton>(dialog, "ReturnPlaceBirth")->isChecked());
            // A real click on By year checks it, clears After and enables the year box.
            QTest::mouseClick(byYear, Qt::LeftButton);
            QVERIFY(byYear->isChecked() && !after->isChecked());
            QVERIFY(year->isEnabled());
            year->setValue(2020);
            answered = true;
            dialog->accept();
        });
        // The Return button on page one. The click returns only after the dialog has been
        // accepted.
        QTest::mouseClick(Find<QToolButton>(Find<QWidget>(&window, "PageOne"), "ButtonReturn"), Qt::LeftButton);
        QVERIFY(answered);
        // The birth from Fill is in March, so the return cast for 2020 gives a date ending in
        // .03.2020.
        const QString date = model.Slot(tOneTwoCo::two).input.date;
        QVERIFY2(date.endsWith(QStringLiteral(".03.2020")), qPrintable(date));
    }

    // On the one-year scale a pixel column is about 15 hours: a click on a
    // meeting's mark loads the exact meeting, not the column's moment.
    void clickOnAMeetingLoadsTheMeeting() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom), &dialogs);
        // A fixed size gives the plot a definite width for the pixel geometry used below.
        window.resize(1280, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* page = Find<QWidget>(&window, "PageOne");
        // Opens the ephemeris view. The event search is waited for up to three minutes if running,
        // then the view is painted again with its events.
        QTest::mouseClick(Find<QToolButton>(page, "ShowEphemeris"), Qt::LeftButton);
        auto* canvas = Find<TEphemerisCanvas>(page, "EphemerisCanvas");
        canvas->repaint();
        QSignalSpy done(&window.Model().EphemerisSearch(), &tEphemerisSearch::Finished);
        if (window.Model().EphemerisSearch().Running())
            QVERIFY(done.wait(180000));
        canvas->repaint();
        const tEphemerisViewState& s = window.Model().Slot(tOneTwoCo::one).ephemeris;
        QVERIFY(s.haveEvents);
        // The painted picture's geometry maps Julian days and longitudes to pixels and back.
        const tEphemerisGeometry g = canvas->Picture().geometry;
        const std::vector<tEphemerisMeeting> meetings = MeetingsOfDial(s.events, s.dial);
        // A meeting whose mark stands alone, clicked three pixels beside it.
        const tEphemerisMeeting* chosen = nullptr;
        QPoint click;
        // Takes the first meeting with no other mark within 12 px and clicks 3 px to its right,
        // inside the plot. The column's own moment there is over two hours from the meeting, so
        // loading that moment instead would fail the one-minute check.
        for (const tEphemerisMeeting& m : meetings) {
            const QPointF mark(g.X(m.jdUt), g.Y(m.lon));
            const bool alone = std::none_of(meetings.begin(), meetings.end(), [&](const tEphemerisMeeting& o) {
                return &o != &m && QLineF(mark, QPointF(g.X(o.jdUt), g.Y(o.lon))).length() < 12.0;
            });
            const QPoint at = (mark + QPointF(3, 0)).toPoint();
            if (alone && g.plot.contains(at) && std::abs(g.Jd(at.x()) - m.jdUt) > 2.0 / 24) {
                chosen = &m;
                click = at;
                break;
            }
        }
        QVERIFY(chosen);
        const double meeting = chosen->jdUt;
        // The click must load the meeting itself into chart two, within 1/1440 day (one minute).
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, click);
        const double loaded = window.Model().Slot(tOneTwoCo::two).chartData.julianDay;
        QVERIFY2(std::abs(loaded - meeting) < 1.0 / 1440, qPrintable(QString::number((loaded - meeting) * 24) + " h"));

        // Far from every mark, the moment under the pointer as before.
        const QPoint empty(int(g.plot.left()) + 2, int(g.plot.top()) + 2);
        const bool nearMark = std::any_of(meetings.begin(), meetings.end(), [&](const tEphemerisMeeting& m) {
            return QLineF(QPointF(empty), QPointF(g.X(m.jdUt), g.Y(m.lon))).length() < 8.0;
        });
        if (!nearMark) {
            // Repainted and the geometry taken again, so the check uses the picture as it is after
            // the previous click.
            canvas->repaint();
            const tEphemerisGeometry now = canvas->Picture().geometry;
            QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, empty);
            // Away from marks, the click loads the moment under the pointer's column, within one
            // minute.
            QVERIFY(std::abs(window.Model().Slot(tOneTwoCo::two).chartData.julianDay - now.Jd(empty.x())) < 1.0 / 1440);
        }
    }

    // Without its degree-text file the Sabians shortcut says so instead of
    // opening an empty window.
    void missingDegreeTextsAreNamed() {
        tProgramFolder folder;
        // Removes every sabians file from the folder's help directory before the model starts.
        for (const QString& name : QDir(folder.Path() + "/help").entryList({"sabians*"}, QDir::Files))
            QVERIFY(QFile::remove(folder.Path() + "/help/" + name));
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        Fill(model.Slot(tOneTwoCo::one).input, QStringLiteral("Doe"));
        model.SetActiveSlot(tOneTwoCo::one);
        // Action 5 is the one under test, identified by its b value before it is performed.
        QCOMPARE(model.Actions()[5].b, 41);  // the Sabians shortcut
        tCommands(model).PerformAction(model.Actions()[5]);
        // No long-text window is shown. Instead, one error names the path where the texts are
        // looked for.
        QVERIFY(dialogs.longTexts.isEmpty());
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY(dialogs.errors.first().contains(model.SabiansPath()));
    }

    // Shortcut names keep their commas; a default caption follows the language
    // also after the shortcut editor saved the actions.
    void shortcutNamesAndCaptions() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        {
            tProgramModel model(clock_, dialogs);
            model.Initialise(folder.Path(), german_);
            tActions actions = model.Actions();
            actions[2].text = QStringLiteral("Saturn, Pluto, Mond");
            actions[2].key.clear();
            model.SetActions(actions);
        }
        // A second model on the same folder reads the name back with its commas intact.
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        QCOMPARE(model.Actions()[2].text, QStringLiteral("Saturn, Pluto, Mond"));
        // Selects the language whose suffix matches. QVERIFY inside returns from the lambda only.
        const auto select = [&](const char* suffix) {
            for (int i = 0; i < int(model.Languages().size()); ++i)
                if (model.Languages()[size_t(i)].suffix == QLatin1String(suffix))
                    QVERIFY(model.SelectLanguage(i));
        };
        select("_de");
        // Action 0 keeps its default caption, which follows the chosen language, while action 2's
        // own name stays as saved.
        QCOMPARE(model.Actions()[0].text, QStringLiteral("Lunationszyklus"));
        select("_en");
        QCOMPARE(model.Actions()[0].text, QStringLiteral("Lunation cycle"));
        QCOMPARE(model.Actions()[2].text, QStringLiteral("Saturn, Pluto, Mond"));
    }

    // A solar eclipse's central place, computed with the chart, stands in the
    // map window's fields (checked against the ephemeris called directly).
    void eclipseCentreReachesTheMapFields() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        Fill(in, QStringLiteral("Eclipse"));
        in.date = QStringLiteral("08.04.2024");
        // 18:17 in zone 0 is 18:17 UT on the day of the solar eclipse of 8 April 2024.
        in.time = QStringLiteral("18:17");
        in.tz = QStringLiteral("0");
        model.SetActiveSlot(tOneTwoCo::one);
        QVERIFY(model.CalcAll());
        // The chart calculation fills the map's coordinate fields.
        QVERIFY(!model.Map().geoLon.isEmpty() && !model.Map().geoLat.isEmpty());
        double geopos[10] = {}, attr[20] = {};
        char serr[256] = {};
        // The same moment as a Julian day in UT, with hour 18 + 17/60 ≈ 18.2833.
        const double jd = swe_julday(2024, 4, 8, 18 + 17 / 60.0, SE_GREG_CAL);
        // A positive return means an eclipse was found at that moment. geopos[0] and geopos[1]
        // then hold the longitude and latitude of its central place.
        QVERIFY(swe_sol_eclipse_where(jd, SEFLG_SWIEPH, geopos, attr, serr) > 0);
        // The map texts are parsed back into degrees with the model's text context.
        const tLonLat shown = ParseLonLat(model.TextContext(), model.Map().geoLon, model.Map().geoLat, kDegreeSign);
        // One arc-minute (1/60 degree) plus 1e-9 of margin is allowed on each axis.
        QVERIFY2(std::abs(shown.lon - geopos[0]) < 1.0 / 60 + 1e-9, qPrintable(model.Map().geoLon));
        QVERIFY2(std::abs(shown.lat - geopos[1]) < 1.0 / 60 + 1e-9, qPrintable(model.Map().geoLat));
    }
};

// QTEST_MAIN creates the application object and runs every private slot in order.
QTEST_MAIN(KeptInputsTest)
#include "KeptInputsTest.moc"
