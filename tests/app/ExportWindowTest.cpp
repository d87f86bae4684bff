/*
 * Drives the program's list and position exports from start to finish, against a bare model or a
 * full main window, with a fixed clock and recorded dialogs answering for the user. Each test
 * builds a fresh model and runs Init to compute a transit list for chart one. It then queues file
 * names in the recorded dialogs' save list and triggers an export command or menu action. List
 * exports finish asynchronously, so each wait uses a QSignalSpy on ExportFinished that is created
 * before the trigger. Output lands in one temporary folder shared by all tests and is read back
 * with QFile, QJsonDocument and libical.
 */
#include "ProgramFolder.h"

#include "app/Captions.h"
#include "app/ListPanel.h"
#include "app/MainWindow.h"
#include "app/model/Commands.h"
#include "app/model/ExportCommands.h"
#include "app/model/ProgramModel.h"

#include "core/DateText.h"
#include "core/Bodies.h"
#include "core/Clock.h"
#include "core/SelectionLists.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <libical/ical.h>

#include <algorithm>
#include <cmath>

using namespace ortolan;

// The window's exports: File → Export list… and Export positions… through
// the file dialog and the safe-write path, and Ctrl+C on the list grid.
class ExportWindowTest : public QObject {
    Q_OBJECT

private:
    // Fixed at 14:05:09 Berlin summer time, which is 12:05:09 UTC. The DTSTAMP checks below rely
    // on this instant, and Init's Now charts take it as the present.
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(14, 5, 9), QTimeZone("Europe/Berlin"))};
    // One temporary folder for every test's output. Each test uses its own file names, and the
    // folder is removed with the test object.
    QTemporaryDir out_;

    // Linear search for the index whose list code, read with the Mean variant, equals code.
    // Returns -1 when no index in [0, size) matches.
    static int Pos(int (*listCode)(int, tLilith), int size, int code) {
        for (int p = 0; p < size; ++p)
            if (listCode(p, tLilith::Mean) == code) return p;
        return -1;
    }
    // Prepares a model for list exports. Both slots get Now charts, slot one gets a fixed birth
    // for Anna, and its save marks are cleared so no unsaved-work question interrupts. A list
    // search for the natal and moving bodies is then started and waited for. A QVERIFY failure
    // here returns from Init only: the test records the failure but goes on.
    void Init(tProgramModel& model, int moving = code::Jupiter, int natal = code::Sun) {
        model.Now(tOneTwoCo::one);
        model.Now(tOneTwoCo::two);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        in.person = QStringLiteral("Anna");
        in.kind = 1;
        tDateParts birth;  // written as the model's locale writes dates
        birth.year = 1950;
        birth.month = 3;
        birth.day = 12;
        in.date = FormatDateText(model.TextContext(), birth, false, false);
        in.time = QStringLiteral("14:30:00");
        in.tz = QStringLiteral("+1");
        in.lon = QStringLiteral("13°24 E");
        in.lat = QStringLiteral("52°31 N");
        model.SetSaveMarks(tOneTwoCo::one, false);
        model.SetActiveSlot(tOneTwoCo::one);
        // The three selections are the natal body's index in the birth list, the moving body's
        // index in the transit list, and 0.
        model.Selections() = {Pos(&BirthListCode, kBirthListSize, natal),
                              Pos(&TransitListCode, kTransitListSize, moving), 0};
        // The spy is made before the click, so a search that finishes during the call is still
        // caught.
        QSignalSpy done(&model.Lists(), &tTransitLists::SearchFinished);
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        // Either the search already ended by the time this is checked, or SearchFinished must
        // arrive within 120 s.
        QVERIFY(!model.Lists().Running() || done.wait(120000));
    }
    // File → Export list… of the active slot's list, waited for to its end:
    // true when the file was written.
    static bool ExportToEnd(tProgramModel& model, tOneTwoCo slot) {
        // The spy is created before ExportList, so an ExportFinished emitted during the call is
        // not missed.
        QSignalSpy finished(&model.ListExport(), &tListExportRun::ExportFinished);
        // A false return (refused, cancelled or nothing to export) skips the wait entirely.
        if (!tExportCommands(model).ExportList(slot))
            return false;
        // Waits up to five minutes. The first argument of the first emission is the success flag,
        // so an export that finished but failed also yields false.
        return finished.wait(300000) && finished.first().first().toBool();
    }
    static QByteArray ReadAll(const QString& path) {
        QFile f(path);
        // An unreadable file gives an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList CalendarUids(const QString& path) {
        QStringList uids;
        // Parses the whole file as one iCalendar string. An unreadable or unparsable file yields
        // an empty list.
        icalcomponent* cal = icalparser_parse_string(ReadAll(path).constData());
        if (!cal)
            return uids;
        // UIDs are collected in file order, so two exports compare equal only when their events
        // come in the same order.
        for (icalcomponent* e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
             e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT))
            uids << QString::fromUtf8(icalcomponent_get_uid(e));
        // The parsed tree is freed once its UIDs have been copied into QStrings.
        icalcomponent_free(cal);
        return uids;
    }
    // Counts the VEVENT components of a calendar file. It returns -1 for a file that cannot be
    // opened or parsed, so a failure never equals a real line count.
    static int CalendarEvents(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        icalcomponent* cal = icalparser_parse_string(f.readAll().constData());
        if (!cal)
            return -1;
        const int n = icalcomponent_count_components(cal, ICAL_VEVENT_COMPONENT);
        icalcomponent_free(cal);
        return n;
    }

private slots:
    // Exports chart one's list as .ics, .csv and .json, with the format chosen from the file name
    // the save dialog returns. It then checks overwrite refusal, a cancelled dialog, a missing
    // folder and an empty slot.
    void listExportsInTheFormatOfItsName() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(BuildProgramDir(), QLocale(QLocale::German, QLocale::Germany));
        Init(model);
        const tSlotList& list = model.Lists().List(tOneTwoCo::one);
        const int lines = int(list.result.hits.size());
        // More than 100 lines, so the per-format counts below compare something substantial.
        QVERIFY(lines > 100);
        tExportCommands commands(model);

        // No ending: a calendar.
        dialogs.saveFiles = {out_.filePath("anna")};
        // The name without an ending is written as anna.ics. The name proposed to the dialog comes
        // from the person, Anna.
        QVERIFY(ExportToEnd(model, tOneTwoCo::one));
        QCOMPARE(dialogs.proposedNames.last(), QStringLiteral("Anna.ics"));
        QCOMPARE(CalendarEvents(out_.filePath("anna.ics")), lines);
        // Exported again a day and a few seconds later (the program's clock):
        // the same UIDs, so that importing both keeps each event once.
        const QDateTime first = clock_.Now();
        // Moves the fixed clock ahead by one day and seven seconds. It is restored right after the
        // export and before QVERIFY, because a failing QVERIFY returns early and would leave the
        // shared clock moved for later tests.
        clock_.Set(first.addDays(1).addSecs(7));
        dialogs.saveFiles = {out_.filePath("anna-later.ics")};
        const bool later = ExportToEnd(model, tOneTwoCo::one);
        clock_.Set(first);
        QVERIFY(later);
        const QStringList uids = CalendarUids(out_.filePath("anna.ics"));
        QCOMPARE(uids.size(), lines);
        QCOMPARE(CalendarUids(out_.filePath("anna-later.ics")), uids);
        // 14:05:09 in Berlin on 1 July is UTC+2, so the stamp is 12:05:09Z. One day and 7 s later
        // gives 20240702T120516Z in the second file, while the UIDs stay the same.
        QVERIFY(ReadAll(out_.filePath("anna.ics")).contains("DTSTAMP:20240701T120509Z"));
        QVERIFY(ReadAll(out_.filePath("anna-later.ics")).contains("DTSTAMP:20240702T120516Z"));

        // The ending .csv selects the CSV form for the same list.
        dialogs.saveFiles = {out_.filePath("anna.csv")};
        QVERIFY(ExportToEnd(model, tOneTwoCo::one));
        QFile csv(out_.filePath("anna.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> rows = csv.readAll().split('\n');
        QCOMPARE(rows.size(), lines + 2);  // header, lines, nothing after the last CR LF
        // The header row begins with the first name in the language's comma-separated column list.
        QVERIFY(rows[0].startsWith(model.Text("ExportListColumns").split(',').first().toUtf8()));

        dialogs.saveFiles = {out_.filePath("anna.json")};
        QVERIFY(ExportToEnd(model, tOneTwoCo::one));
        QFile json(out_.filePath("anna.json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        // The JSON form keeps one element in its hits array per list line.
        QCOMPARE(QJsonDocument::fromJson(json.readAll()).object()["hits"].toArray().size(), lines);

        // An existing file is replaced only when the user says so.
        dialogs.saveFiles = {out_.filePath("anna.csv")};
        // anna.csv already exists from above. Answering No to the overwrite question makes
        // ExportList return false after asking exactly once.
        dialogs.answer = tDialogs::No;
        QVERIFY(!commands.ExportList(tOneTwoCo::one));
        QCOMPARE(dialogs.confirmations.size(), 1);
        // Cancelled dialog: nothing happens.
        QVERIFY(!commands.ExportList(tOneTwoCo::one));
        // The save list was used up by the previous call, so this dialog returns no file and no
        // error follows.
        QVERIFY(dialogs.errors.isEmpty());
        // A folder that does not exist: the error is shown, nothing is written.
        dialogs.saveFiles = {out_.filePath("missing/anna.ics")};
        // Whether the refusal comes from ExportList or from the finished flag, ExportToEnd returns
        // false. One error is recorded, and it begins with the ExportFailed text.
        QVERIFY(!ExportToEnd(model, tOneTwoCo::one));
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY(dialogs.errors[0].startsWith(model.Text("ExportFailed")));
        // Chart two has no list.
        QVERIFY(!commands.ExportList(tOneTwoCo::two));
        // Init ran the list search for slot one only, so slot two's export is refused with the
        // ExportNothing info.
        QCOMPARE(dialogs.infos.last(), model.Text("ExportNothing"));
    }

    // Positions are written synchronously: ExportPositions returns true once the file exists. The
    // first call takes pos.csv and the second takes pos.json from the queued save names.
    void positionsAsCsvAndJson() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(BuildProgramDir(), QLocale(QLocale::German, QLocale::Germany));
        Init(model);
        tExportCommands commands(model);
        dialogs.saveFiles = {out_.filePath("pos.csv"), out_.filePath("pos.json")};
        QVERIFY(commands.ExportPositions(tOneTwoCo::one));
        QVERIFY(commands.ExportPositions(tOneTwoCo::one));
        QFile csv(out_.filePath("pos.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // Trimming drops the final line break, so split yields exactly the header plus 31 position
        // rows.
        const QList<QByteArray> rows = csv.readAll().trimmed().split('\n');
        QCOMPARE(rows.size(), 32);
        // Row 1 is the first body: the model's German text for Sun, followed by the comma
        // separator.
        QVERIFY(rows[1].startsWith(model.Text("Sun").toUtf8() + ","));
        QFile json(out_.filePath("pos.json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QJsonObject o = QJsonDocument::fromJson(json.readAll()).object();
        QCOMPARE(o["entries"].toArray().size(), 31);
        // The JSON records the chart's Julian day in UT, equal to the slot's chart data.
        QCOMPARE(o["jd_ut"].toDouble(), model.Slot(tOneTwoCo::one).chartData.julianDay);
        // The positions as text: header and 31 rows.
        QCOMPARE(commands.PositionsText(tOneTwoCo::one).count('\n'), 32);
    }

    // Ctrl+C on the list copies the selected lines with a header; the File
    // menu writes the shown list.
    void windowCopyAndMenu() {
        // A full window on a fresh program folder, with every question answered No and an English
        // UK locale, so the copied header's first column reads Date.
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tProgramModel& model = window.Model();
        Init(model);
        // The grid showing chart one's list, found by object name.
        auto* grid = window.findChild<QTableView*>(QStringLiteral("gTextOne"));
        QVERIFY(grid && grid->isVisible());
        QVERIFY(grid->model()->rowCount() > 10);
        // A line late in the UT day: on the chart's clock (UT+1) it falls on
        // the next date, so only the list's own date matches it.
        const auto& hits = model.Lists().List(tOneTwoCo::one).result.hits;
        // Converts a Julian day to UTC. 2440587.5 is the Julian day of the Unix epoch, so jd
        // 2440588.0 gives 0.5 × 86400 = 43200 s, i.e. 1970-01-02 12:00 UTC. llround rounds to the
        // nearest whole second.
        const auto utcOf = [](double jd) {
            return QDateTime::fromSecsSinceEpoch(qint64(std::llround((jd - 2440587.5) * 86400.0)), QTimeZone::utc());
        };
        // The first hit between 23:00 and 24:00 UT. With Init's zone +1 it falls after local
        // midnight, so its list date differs from its UT date.
        int row = -1;
        for (int i = 0; i < int(hits.size()) && row < 0; ++i)
            if (utcOf(hits[size_t(i)].hit.When).time().hour() == 23)
                row = i;
        QVERIFY2(row >= 0 && row < grid->model()->rowCount(), "no line between 23:00 and 24:00 UT");
        // A second row to copy along with it: row 0, or row 1 when the chosen row is itself 0.
        const int other = row == 0 ? 1 : 0;
        grid->setFocus();
        // The smaller row replaces any selection and the larger is added, so two whole rows are
        // selected in grid order.
        grid->selectionModel()->select(grid->model()->index(std::min(row, other), 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grid->selectionModel()->select(grid->model()->index(std::max(row, other), 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Cleared first so stale clipboard text cannot satisfy the checks.
        QApplication::clipboard()->clear();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        const QStringList copied = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        // The header plus the two selected rows. SkipEmptyParts drops the empty piece after the
        // final line break.
        QCOMPARE(copied.size(), 3);
        QCOMPARE(copied[0].split('\t').first(), QStringLiteral("Date"));
        QCOMPARE(copied[0].split('\t').size(), 13);
        const QString line = hits[size_t(row)].line;
        const QStringList fields = copied[row < other ? 1 : 2].split('\t');
        // Column 5 names the moving body, which is Jupiter by Init's default.
        QCOMPARE(fields[5], QStringLiteral("Jupiter"));
        // The local date of the copied line is the one the list shows: the
        // day after the UT date.
        const QDate local = utcOf(hits[size_t(row)].hit.When).addSecs(3600).date();
        // The copied date is in ISO form. The list's own text is checked for either day-first
        // form, with dots or slashes.
        QCOMPARE(fields[0], local.toString(Qt::ISODate));
        QVERIFY2(line.contains(local.toString(QStringLiteral("dd.MM.yyyy"))) ||
                     line.contains(local.toString(QStringLiteral("dd/MM/yyyy"))),
                 qPrintable(line + " / " + fields.join(' ')));

        // The File menu action, triggered directly. Its save dialog takes window.ics.
        auto* exportList = window.findChild<QAction*>(QStringLiteral("ExportList"));
        QVERIFY(exportList);
        dialogs.saveFiles = {out_.filePath("window.ics")};
        QSignalSpy finished(&model.ListExport(), &tListExportRun::ExportFinished);
        exportList->trigger();
        QVERIFY(finished.wait(300000));
        // The calendar holds one event per grid row, i.e. per line of the shown list.
        QCOMPARE(CalendarEvents(out_.filePath("window.ics")), grid->model()->rowCount());
        // The grid's context menu holds the same export.
        auto* gridExport = grid->findChild<QAction*>(QStringLiteral("gTextOneExport"));
        QVERIFY(gridExport);
        // The export action is attached to the grid itself, not just created as its child, and
        // carries the ExportListMenu text.
        QVERIFY(grid->actions().contains(gridExport));
        QCOMPARE(gridExport->text(), model.Text("ExportListMenu"));
    }

    // A large list is exported on a worker: the window's event loop keeps
    // turning, a list search asked meanwhile is refused (the ephemeris is
    // the export's), the calendar holds every line; Cancel in the progress
    // window leaves the file that was there.
    void largeListExportKeepsTheWindowRunning() {
        // Yes answers the overwrite question for the second export onto moon.ics.
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::Yes;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::German, QLocale::Germany), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tProgramModel& model = window.Model();
        // Venus over the natal Sun gives more than 1000 lines, enough that the export is still
        // running when the action returns.
        Init(model, code::Venus, code::Sun);
        const int lines = int(model.Lists().List(tOneTwoCo::one).result.hits.size());
        QVERIFY2(lines > 1000, qPrintable(QString::number(lines)));
        tListExportRun& run = model.ListExport();
        auto* exportList = window.findChild<QAction*>(QStringLiteral("ExportList"));
        QVERIFY(exportList);

        // A zero-interval timer fires on each turn of the event loop. Counting only while the
        // export runs shows that the GUI thread kept processing events meanwhile.
        int ticks = 0;
        QTimer timer;
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, this, [&] {
            if (run.Running())
                ++ticks;
        });
        // Spies are made before the trigger so no progress or finish signal is missed.
        QSignalSpy progress(&run, &tListExportRun::ExportProgress);
        QSignalSpy finished(&run, &tListExportRun::ExportFinished);
        const QString path = out_.filePath("moon.ics");
        dialogs.saveFiles = {path};
        timer.start();
        exportList->trigger();
        // The command returned while the worker is still at work.
        QVERIFY(run.Running());
        // The worker holds the ephemeris while exporting.
        QVERIFY(!model.Ephemeris().Free());
        // A list search requested now is refused, so no search is running after the click.
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QVERIFY(!model.Lists().Running());
        QVERIFY(finished.wait(300000));
        timer.stop();
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(ticks > 0);
        // At least one progress signal per hundred lines; for example, 1500 lines need 15 or more.
        QVERIFY(progress.count() >= lines / 100);
        // The ephemeris is released once the worker is done.
        QVERIFY(model.Ephemeris().Free());
        QCOMPARE(CalendarEvents(path), lines);
        // The progress window may disappear a few event-loop turns after the finish signal, so
        // QTRY_VERIFY polls for it.
        QTRY_VERIFY(!window.findChild<QProgressDialog*>(QStringLiteral("ExportProgress")));
        QVERIFY(dialogs.errors.isEmpty());

        // Cancelled: the old file stays as it was, and no error is shown.
        QFile old(path);
        // Overwrites the exported calendar with known bytes, so the cancelled run can be shown to
        // leave them untouched.
        QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("the old file\n");
        old.close();
        dialogs.saveFiles = {path};
        // Cleared so that first() below reads the cancelled run's signal.
        finished.clear();
        exportList->trigger();
        QVERIFY(run.Running());
        auto* progressWindow = window.findChild<QProgressDialog*>(QStringLiteral("ExportProgress"));
        QVERIFY(progressWindow);
        // The progress window counts lines, so its maximum equals the list's size.
        QCOMPARE(progressWindow->maximum(), lines);
        // The first push button found in the progress window is taken as its Cancel button.
        auto* cancel = progressWindow->findChild<QPushButton*>();
        QVERIFY(cancel);
        cancel->click();
        QVERIFY(finished.wait(300000));
        // A cancelled run finishes with false but records no error.
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the old file\n"));
        QVERIFY(dialogs.errors.isEmpty());
        QVERIFY(model.Ephemeris().Free());
        // No file named moon.ics followed by further characters is left in the folder, so the
        // cancelled write left nothing of its own beside the target.
        QVERIFY(QDir(out_.path()).entryList({QStringLiteral("moon.ics?*")}, QDir::Files).isEmpty());
    }
};

// QApplication is needed for the windows and the clipboard. qExec runs the private slots in
// declaration order on one test object, so they share clock_ and out_.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ExportWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExportWindowTest.moc"
