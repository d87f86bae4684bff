/*
 * Checks chart loading and saving, the unsaved-changes guard, relocation places and stored events
 * through tProgramModel. The questions and file dialogs use up tRecordingDialogs' queued answers
 * and file names in order, and the dialogs record every message shown. Charts are filled by Fill,
 * saved and read back as .aaf records with ReadAafLines and WriteAafLines. The checks look at slot
 * inputs, the save mark saveVisible, the recent-chart list and the recorded texts. All cases write
 * into one temporary folder.
 */
#include "ProgramFolder.h"

#include "app/model/ChartFileCommands.h"
#include "app/model/PlacesAndEvents.h"
#include "app/model/ProgramModel.h"

#include "core/Clock.h"
#include "files/AafFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <sys/stat.h>

using namespace ortolan;

// Load, save, the unsaved-changes guard, relocation places and stored events,
// driven through the program model with answered dialogs.
class ChartFilesTest : public QObject {
    Q_OBJECT

private:
    // A fixed clock, so calculations after loading give the same result in every run.
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(14, 5, 9), QTimeZone("Europe/Berlin"))};
    // One folder for the whole test object, so each case uses file names of its own.
    QTemporaryDir dir_;

    // Used by cases that write no preferences. The recent-charts case makes its own tProgramFolder
    // because it reads the preferences back.
    void Init(tProgramModel& model) {
        model.Initialise(BuildProgramDir(), QLocale(QLocale::German, QLocale::Germany));
    }
    // A complete Berlin chart. The comment has a CRLF line break so that the save-and-load
    // comparison shows line breaks survive.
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
        in.comment = QStringLiteral("line one\r\nline two");
    }
    QString File(const QString& name) const { return dir_.filePath(name); }

private slots:
    // Files named outside the file dialog (command line, recent charts) open
    // into the chart asked for, with the load command's checks; the last ten
    // charts opened or saved are kept newest first in the preferences file.
    void openedFilesAndTheRecentCharts() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), QLocale(QLocale::German, QLocale::Germany));
        tSlotState& one = model.Slot(tOneTwoCo::one);
        // Twelve saves under twelve names, each after marking chart one changed. With ten kept and
        // the newest first, c11 leads, c2 is last, and c0 and c1 are dropped.
        for (int i = 0; i < 12; ++i) {
            Fill(one.input, QStringLiteral("Chart %1").arg(i));
            model.SetSaveMarks(tOneTwoCo::one, true);
            dialogs.saveFiles << File(QStringLiteral("c%1.aaf").arg(i));
            QVERIFY(tChartFileCommands(model).SaveCommand());
        }
        QCOMPARE(model.RecentCharts().size(), kMaxRecentCharts);
        QCOMPARE(model.RecentCharts().first(), File(QStringLiteral("c11.aaf")));
        QCOMPARE(model.RecentCharts().last(), File(QStringLiteral("c2.aaf")));

        // Into chart two without a question; opened again, a file moves to the top once.
        model.SetSaveMarks(tOneTwoCo::two, true);
        // The number of confirmations so far, to show the next open asks nothing.
        const int asked = dialogs.confirmations.size();
        // With false as the last argument, nothing is asked, even though chart two is marked
        // changed. The file also becomes the active chart and the newest recent entry.
        QVERIFY(tChartFileCommands(model).OpenFile(File(QStringLiteral("c5.aaf")), tOneTwoCo::two, false));
        QCOMPARE(dialogs.confirmations.size(), asked);
        QCOMPARE(model.ActiveSlot(), tOneTwoCo::two);
        QCOMPARE(model.Slot(tOneTwoCo::two).input.person, QStringLiteral("Chart 5"));
        QVERIFY(!model.Slot(tOneTwoCo::two).saveVisible);
        QCOMPARE(model.RecentCharts().first(), File(QStringLiteral("c5.aaf")));
        QCOMPARE(model.RecentCharts().size(), kMaxRecentCharts);
        // Opening it again moves it to the top without a second entry, so the list stays at ten.
        QCOMPARE(model.RecentCharts().count(File(QStringLiteral("c5.aaf"))), 1);

        // A new start lists them from the preferences file.
        tRecordingDialogs quiet;
        tProgramModel again(clock_, quiet);
        // Only the recent charts were written, so the new model lists the same files and still
        // offers a default place.
        again.Initialise(folder.Path(), QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(again.RecentCharts(), model.RecentCharts());
        // Only the recent charts in the file: no preferences were saved, the
        // first start's offer of the default place still stands.
        QVERIFY(again.PlaceOfferVisible());

        // The load command's checks and messages.
        QVERIFY(!tChartFileCommands(model).OpenFile(File(QStringLiteral("gone.aaf")), tOneTwoCo::one, false));
        QCOMPARE(dialogs.errors.last(), model.Text(QStringLiteral("File not found")));
        // A .qck file is refused with a notice starting with Err21*1 and is not added to the
        // recent list.
        QFile qck(File(QStringLiteral("stars.qck")));
        QVERIFY(qck.open(QIODevice::WriteOnly));
        qck.write("x\r\n");
        qck.close();
        QVERIFY(!tChartFileCommands(model).OpenFile(qck.fileName(), tOneTwoCo::one, false));
        QVERIFY(dialogs.infos.last().startsWith(model.Text(QStringLiteral("Err21*1"))));
        QVERIFY(!model.RecentCharts().contains(qck.fileName()));
        // With the question: a changed chart one is kept when the user cancels.
        model.SetSaveMarks(tOneTwoCo::one, true);
        dialogs.answers << tDialogs::Cancel;
        const QString before = one.input.person;
        // Without the third argument OpenFile asks first; the queued Cancel keeps chart one as it
        // was.
        QVERIFY(!tChartFileCommands(model).OpenFile(File(QStringLiteral("c3.aaf")), tOneTwoCo::one));
        QCOMPARE(dialogs.confirmations.size(), asked + 1);
        QCOMPARE(one.input.person, before);
    }

    void saveAndLoadGiveTheSameChart() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tSlotState& one = model.Slot(tOneTwoCo::one);
        // The asterisks in the name are left out of the proposed file name: "Doe, *John*" becomes
        // "Doe, John.aaf".
        Fill(one.input, QStringLiteral("Doe, *John*"));
        one.collections.places.push_back({QStringLiteral("Zurich"), QStringLiteral("CH"), QStringLiteral("8°32 E"),
                                          QStringLiteral("47°22 N")});
        model.SetSaveMarks(tOneTwoCo::one, true);
        // The save dialog returns "doe", and the saved file is doe.aaf.
        dialogs.saveFiles << File(QStringLiteral("doe"));  // ".aaf" is appended
        QVERIFY(tChartFileCommands(model).SaveCommand());
        QCOMPARE(dialogs.proposedNames.last(), QStringLiteral("Doe, John.aaf"));
        QVERIFY(QFile::exists(File(QStringLiteral("doe.aaf"))));
        QVERIFY(!one.saveVisible);
        QVERIFY(dialogs.infos.last().startsWith(QStringLiteral("doe.aaf ")));

        model.SetActiveSlot(tOneTwoCo::two);
        // Loaded into the active chart two, which then matches chart one field by field, place
        // list included. It is not marked changed, and its first planet is calculated to the same
        // position.
        QVERIFY(tChartFileCommands(model).LoadHoroscope(File(QStringLiteral("doe.aaf"))));
        const tSlotState& two = model.Slot(tOneTwoCo::two);
        QCOMPARE(two.input.person, one.input.person);
        QCOMPARE(two.input.date, one.input.date);
        QCOMPARE(two.input.time, one.input.time);
        QCOMPARE(two.input.tz, one.input.tz);
        QCOMPARE(two.input.lon, one.input.lon);
        QCOMPARE(two.input.lat, one.input.lat);
        QCOMPARE(two.input.comment, one.input.comment);
        QCOMPARE(int(two.collections.places.size()), 1);
        QCOMPARE(two.collections.places[0].place, QStringLiteral("Zurich"));
        QVERIFY(!two.saveVisible);
        QCOMPARE(two.planets[0].PlanetPos, one.planets[0].PlanetPos);
        QVERIFY(dialogs.errors.isEmpty());

        // Saved again without changes: the same records.
        dialogs.saveFiles << File(QStringLiteral("again.aaf"));
        QVERIFY(tChartFileCommands(model).SaveCommand());
        // A second save of unchanged data writes the same records, line for line.
        QCOMPARE(*ReadAafLines(File(QStringLiteral("again.aaf"))), *ReadAafLines(File(QStringLiteral("doe.aaf"))));
    }

    void refusalsAndMissingFiles() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        Fill(model.Slot(tOneTwoCo::one).input, QStringLiteral("Doe"));
        const QString existing = File(QStringLiteral("existing.aaf"));
        WriteAafLines(existing, {QStringLiteral("keep me")});
        dialogs.saveFiles << existing;
        // The No answers the question about the existing file, so SaveCommand gives up and the
        // file keeps its one line.
        dialogs.answers << tDialogs::No;
        QVERIFY(!tChartFileCommands(model).SaveCommand());
        QCOMPARE(*ReadAafLines(existing), QStringList{QStringLiteral("keep me")});

        const QString several = File(QStringLiteral("several.aaf"));
        // Two #A93 records make a file with more than one chart. list.qck is never written, so its
        // refusal comes from its name before any reading.
        WriteAafLines(several, {"#A93:A,*,m,1.1.2000,*,*,*", "#B93:*,0n00,0e00,0he00,0", "#A93:B,*,m,1.1.2000,*,*,*"});
        for (const QString& refused : {several, File(QStringLiteral("list.qck"))}) {
            dialogs.openFiles << refused;
            QVERIFY(!tChartFileCommands(model).LoadCommand());
            QVERIFY(dialogs.infos.last().contains(QStringLiteral("several charts")));
        }
        QVERIFY(!tChartFileCommands(model).LoadHoroscope(File(QStringLiteral("none.aaf"))));
        QCOMPARE(dialogs.errors.last(), QStringLiteral("File not found"));
    }

    // Something is there but is no chart file to read: the message says what,
    // not that nothing was found, and the chart stays as it was.
    void filesThatAreThereButCannotBeReadSaySo() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        Fill(model.Slot(tOneTwoCo::one).input, QStringLiteral("Doe"));
        const QString folder = File(QStringLiteral("folder.aaf"));
        QVERIFY(QDir().mkpath(folder));
        const QString fifo = File(QStringLiteral("fifo.aaf"));
        // A named pipe; it must open to no reader, and the check refuses it as not a regular file.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString huge = File(QStringLiteral("huge.aaf"));
        {
            QFile f(huge);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 65 << 20 is 68,157,440 bytes, just over the 64 MB limit. A sparse file uses almost
            // no disk space.
            QVERIFY(f.resize(65LL << 20));  // sparse
        }
        const struct {
            QString path;
            const char* reason;
        } cases[] = {
            {folder, "not a regular file"},
            {fifo, "not a regular file"},
            {QStringLiteral("/dev/zero"), "not a regular file"},
            {huge, "larger than 64 MB"},
        };
        for (const auto& c : cases) {
            QVERIFY(!tChartFileCommands(model).LoadHoroscope(c.path));
            // The error joins the FileUnreadable text, the path and the reason on three lines.
            // Chart one keeps "Doe" each time.
            QCOMPARE(dialogs.errors.last(), model.Text(QStringLiteral("FileUnreadable")) + "\n" + c.path + "\n" +
                                                QString::fromLatin1(c.reason));
            QCOMPARE(model.Slot(tOneTwoCo::one).input.person, QStringLiteral("Doe"));
        }
    }

    void aChartWithoutLocationIsReadAtZero() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        const QString path = File(QStringLiteral("noplace.aaf"));
        // Only the person record, with no #B93 location record.
        WriteAafLines(path, {"#A93:Doe,*,m,12.3.1950,14:30,Berlin,D"});
        // The load still succeeds: it reports the missing place record and leaves the longitude at
        // 0.
        QVERIFY(tChartFileCommands(model).LoadHoroscope(path));
        QVERIFY(dialogs.errors.first().contains(QStringLiteral("place record is missing")));
        QCOMPARE(model.Slot(tOneTwoCo::one).input.person, QStringLiteral("Doe"));
        QCOMPARE(model.Slot(tOneTwoCo::one).chartData.longitude, 0.0);
    }

    // A file that stops half-way leaves its first fields over the chart before:
    // the mixture counts as changed, so the guard asks before it is lost or saved.
    void aFileThatFailsHalfWayMarksTheChartChanged() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        const QString path = File(QStringLiteral("broken.aaf"));
        // "52n99" has 99 minutes, which the location record cannot hold. The person record before
        // it is already taken.
        WriteAafLines(path, {"#A93:Doe,*,m,12.3.1950,14:30,Berlin,D", "#B93:*,52n99,13e24,1he00,0"});
        QVERIFY(tChartFileCommands(model).LoadHoroscope(path));
        QVERIFY2(dialogs.errors.join('|').contains(QStringLiteral("52n99")), qPrintable(dialogs.errors.join('|')));
        QCOMPARE(model.Slot(tOneTwoCo::one).input.person, QStringLiteral("Doe"));
        QVERIFY(model.Slot(tOneTwoCo::one).saveVisible);
        dialogs.answers << tDialogs::Cancel;
        // The half-loaded chart counts as changed, so the guard asks, and the queued Cancel
        // aborts.
        QVERIFY(tChartFileCommands(model).AbortIfNotSaved(false));
        QCOMPARE(dialogs.confirmations.size(), 1);

        const QString whole = File(QStringLiteral("whole.aaf"));
        // The same chart with 31 minutes loads without a fault and is not marked changed.
        WriteAafLines(whole, {"#A93:Doe,*,m,12.3.1950,14:30,Berlin,D", "#B93:*,52n31,13e24,1he00,0"});
        QVERIFY(tChartFileCommands(model).LoadHoroscope(whole));
        QVERIFY(!model.Slot(tOneTwoCo::one).saveVisible);
    }

    void theGuardAsksBeforeAChangedChartIsReplaced() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        Fill(model.Slot(tOneTwoCo::one).input, QStringLiteral("Doe"));
        model.SetSaveMarks(tOneTwoCo::one, true);
        tChartFileCommands files(model);

        // Cancel aborts.
        dialogs.answers << tDialogs::Cancel;
        QVERIFY(files.AbortIfNotSaved(false));
        // No goes on without saving.
        dialogs.answers << tDialogs::No;
        QVERIFY(!files.AbortIfNotSaved(false));
        // Yes with no save file queued: the save dialog is cancelled and the guard aborts.
        dialogs.answers << tDialogs::Yes;  // save, but the save dialog is cancelled
        QVERIFY(files.AbortIfNotSaved(false));
        // Yes with a file: the chart is saved and the guard lets the caller go on.
        dialogs.answers << tDialogs::Yes;
        dialogs.saveFiles << File(QStringLiteral("guarded.aaf"));
        QVERIFY(!files.AbortIfNotSaved(true));
        QVERIFY(QFile::exists(File(QStringLiteral("guarded.aaf"))));
        QVERIFY(!files.AbortIfNotSaved(true));  // nothing changed any more: no question
        QCOMPARE(dialogs.confirmations.size(), 4);
    }

    void placesKeepFileOrderUntilAPlaceIsStored() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tSlotState& one = model.Slot(tOneTwoCo::one);
        Fill(one.input, QStringLiteral("Doe"));
        // The two places are in file order, Zurich before Berlin.
        one.collections.places = {{"Zurich", "CH", "8°32 E", "47°22 N"}, {"Berlin", "D", "13°24 E", "52°31 N"}};
        tPlacesAndEvents places(model);
        one.input.relocPlace = QStringLiteral("hamburg");
        one.input.lonReloc = QStringLiteral("9°59 E");
        one.input.latReloc = QStringLiteral("53°33 N");
        // Storing a place sorts the list without regard to letter case: "hamburg" lands between
        // Berlin and Zurich, although a lower-case h sorts after Z in plain byte order. The new
        // place is selected at index 1, and relocation is switched on. Its longitude becomes 9 +
        // 59/60, about 9.983, and the chart is marked changed.
        QVERIFY(places.SaveReloc(tOneTwoCo::one));
        QStringList names;
        for (const tRelocPlace& p : one.collections.places)
            names << p.place;
        QCOMPARE(names, (QStringList{"Berlin", "hamburg", "Zurich"}));
        QCOMPARE(one.collections.places[2].lon, QStringLiteral("8°32 E"));
        QCOMPARE(one.collections.selectedPlace, 1);
        QVERIFY(one.input.relocationOn);
        QVERIFY(one.saveVisible);
        QCOMPARE(one.chartData.longitude, 9 + 59 / 60.0);
        QCOMPARE(places.PlaceCounter(tOneTwoCo::one), QStringLiteral("Places (3)"));

        // Index 2 is Zurich after sorting, so the longitude becomes 8 + 32/60, about 8.533.
        QVERIFY(places.LoadReloc(tOneTwoCo::one, 2));
        QCOMPARE(one.chartData.longitude, 8 + 32 / 60.0);
        places.DeleteReloc(tOneTwoCo::one);
        QCOMPARE(int(one.collections.places.size()), 2);

        one.input.relocPlace.clear();
        // A relocation without a place name is refused with the Err15 error.
        QVERIFY(!places.SaveReloc(tOneTwoCo::one));
        QCOMPARE(dialogs.errors.last(), model.Text(QStringLiteral("Err15")));
        one.input.lonReloc.clear();
        // Without a relocation longitude, relocation stays off and the notice Err22 is shown.
        places.RelocationOn(tOneTwoCo::one);
        QVERIFY(!one.input.relocationOn);
        QCOMPARE(dialogs.infos.last(), model.Text(QStringLiteral("Err22")));
    }

    void eventsCrossBetweenTheCharts() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        Fill(model.Slot(tOneTwoCo::one).input, QStringLiteral("Wedding"));
        // The kind is carried into the event and back; it is checked as 3 after LoadEvent.
        model.Slot(tOneTwoCo::one).input.kind = 3;
        Fill(model.Slot(tOneTwoCo::two).input, QStringLiteral("Doe"));
        model.Slot(tOneTwoCo::two).input.lon = QStringLiteral("2°21 E");
        tPlacesAndEvents events(model);
        // The event from chart one goes into chart two's events, after a question naming chart
        // two's person in bold. Chart two is then marked changed.
        QVERIFY(events.SaveEvent(tOneTwoCo::one));
        QVERIFY(dialogs.confirmations.last().contains(QStringLiteral("<B>Doe</B>?")));  // a question
        QCOMPARE(int(model.Slot(tOneTwoCo::two).collections.events.size()), 1);
        QCOMPARE(model.Slot(tOneTwoCo::two).collections.events[0].name, QStringLiteral("Wedding"));
        QVERIFY(model.Slot(tOneTwoCo::two).saveVisible);

        // Chart two saved and loaded into chart one: the event comes along.
        model.SetActiveSlot(tOneTwoCo::two);
        dialogs.saveFiles << File(QStringLiteral("withevent.aaf"));
        QVERIFY(tChartFileCommands(model).SaveCommand());
        const QStringList saved = *ReadAafLines(File(QStringLiteral("withevent.aaf")));
        // The event is saved as a #SUB1_EV record. The file's last line is the second line of the
        // event's comment, so the event comes after the chart's own records.
        QVERIFY(saved.join(QLatin1Char('\n')).contains(QStringLiteral("#SUB1_EV:Wedding,*,e,12.3.1950")));
        QCOMPARE(saved.last(), QStringLiteral("line two"));  // the event ends the file
        model.SetActiveSlot(tOneTwoCo::one);
        model.SetSaveMarks(tOneTwoCo::one, false);
        QVERIFY(tChartFileCommands(model).LoadHoroscope(File(QStringLiteral("withevent.aaf"))));
        QCOMPARE(model.Slot(tOneTwoCo::one).input.person, QStringLiteral("Doe"));
        QCOMPARE(int(model.Slot(tOneTwoCo::one).collections.events.size()), 1);

        // Its load button reads it into chart two.
        model.SetSaveMarks(tOneTwoCo::two, false);
        // The event's load button reads the event into chart two and makes chart two active.
        QVERIFY(events.LoadEvent(tOneTwoCo::one));
        QCOMPARE(model.Slot(tOneTwoCo::two).input.person, QStringLiteral("Wedding"));
        QCOMPARE(model.Slot(tOneTwoCo::two).input.kind, 3);
        QCOMPARE(model.ActiveSlot(), tOneTwoCo::two);

        // An event without a location takes the other chart's place and zone.
        model.Slot(tOneTwoCo::one).collections.events[0].lines = {"#SUB1_EV:Bare,*,e,1.6.1975,11:00,Bern,CH"};
        model.Slot(tOneTwoCo::one).input.lon = QStringLiteral("7°27 E");
        QVERIFY(events.LoadEvent(tOneTwoCo::one));
        QCOMPARE(model.Slot(tOneTwoCo::two).input.lon, QStringLiteral("7°27 E"));
    }
};

// Runs every private slot in order under a test application object.
QTEST_MAIN(ChartFilesTest)
#include "ChartFilesTest.moc"
