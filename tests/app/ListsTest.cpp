/*
 * Tests the transit lists of each chart slot through the program model and its widgets. Each test
 * builds a fresh tProgramModel on a fixed clock with recording dialogs, fills chart one through
 * Init, picks the natal and moving bodies as list positions found by BirthPos and TransitPos, then
 * starts a list and blocks in WaitForList until SearchFinished before reading the slot's list.
 * Later checks cover the heading, the hits, the hold on the ephemeris, cancelling, line details
 * from CellClick, loading a line with LoadInto, the TListPanel grid and the main window's progress
 * dialog. Init must run before the selections are set, and a list may be read only after the wait.
 */
#include "ProgramFolder.h"

#include "app/Captions.h"
#include "app/ListPanel.h"
#include "app/MainWindow.h"
#include "app/model/ChartFileCommands.h"
#include "app/model/CollectionCommands.h"
#include "app/model/Commands.h"
#include "app/model/ListCommands.h"
#include "app/model/ProgramModel.h"

#include "core/Bodies.h"
#include "core/Clock.h"
#include "core/Ephemeris.h"
#include "core/SelectionLists.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QDialog>
#include <QPushButton>
#include <QToolButton>
#include <QProgressBar>

#include <swephexp.h>

using namespace ortolan;

// The lists of a slot through the program model: the list start with its
// headings and refusals, the worker and its hold on the ephemeris, cancelling, the details
// of a line and loading it as a chart; the grid that shows the lines.
class ListsTest : public QObject {
    Q_OBJECT

private:
    // A fixed clock makes "now" the same on every run, so chart two, the anchor year and the rows
    // that contain "2024" do not change between runs.
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(14, 5, 9), QTimeZone("Europe/Berlin"))};

    // Chart one natal (12 March 1950, Berlin), chart two the present moment.
    void Init(tProgramModel& model) {
        // The German locale is passed here, yet the language-change test still expects the "_de"
        // language not to be selected yet.
        model.Initialise(BuildProgramDir(), QLocale(QLocale::German, QLocale::Germany));
        // Both slots are first set to now; chart one's input is then overwritten field by field,
        // so chart two alone keeps the clock's moment.
        model.Now(tOneTwoCo::one);
        model.Now(tOneTwoCo::two);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        in.person = QStringLiteral("Anna");
        in.kind = 1;
        in.date = QStringLiteral("12.03.1950");
        in.time = QStringLiteral("14:30:00");
        in.tz = QStringLiteral("+1");
        in.lon = QStringLiteral("13°24 E");
        in.lat = QStringLiteral("52°31 N");
        // Clears chart one's unsaved-changes mark; lineDetailsAndLoadingIntoChartTwo sets the mark
        // on chart two to provoke the save question, so the mark is what asks it.
        model.SetSaveMarks(tOneTwoCo::one, false);
    }
    // Selections hold list positions, not body codes: a linear search with mean Lilith maps a code
    // to its position in the transit list, and -1 means the code is not listed.
    static int TransitPos(int code) {
        for (int p = 0; p < kTransitListSize; ++p)
            if (TransitListCode(p, tLilith::Mean) == code) return p;
        return -1;
    }
    // Same search over the birth list, also with mean Lilith, returning -1 when the code is
    // absent.
    static int BirthPos(int code) {
        for (int p = 0; p < kBirthListSize; ++p)
            if (BirthListCode(p, tLilith::Mean) == code) return p;
        return -1;
    }
    // Returns true at once when no search is running; otherwise it waits up to 120 s for
    // SearchFinished and returns false on timeout.
    static bool WaitForList(tProgramModel& model) {
        QSignalSpy done(&model.Lists(), &tTransitLists::SearchFinished);
        return model.Lists().Running() ? done.wait(120000) : true;
    }

private slots:
    void listButtonRunsTheWorkerAndFillsTheSlot() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        // The triple is natal position, moving position and a third value left at 0 in every test
        // here.
        model.Selections() = {BirthPos(code::Sun), TransitPos(code::Jupiter), 0};
        QSignalSpy started(&model.Lists(), &tTransitLists::SearchStarted);
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QCOMPARE(started.count(), 1);
        // While the worker runs it holds the ephemeris, so Free() is false until the search ends.
        QVERIFY(!model.Ephemeris().Free());
        // Chart commands wait while the worker runs.
        const double before = model.Slot(tOneTwoCo::one).chartData.julianDay;
        model.Slot(tOneTwoCo::one).input.date = QStringLiteral("01.01.2000");
        tCommands(model).CalcClick(tOneTwoCo::one, 0);
        QCOMPARE(model.Slot(tOneTwoCo::one).chartData.julianDay, before);
        // The natal date is restored so that the list checks below still see the chart the list
        // was made for.
        model.Slot(tOneTwoCo::one).input.date = QStringLiteral("12.03.1950");

        QVERIFY(WaitForList(model));
        QVERIFY(model.Ephemeris().Free());
        const tSlotList& list = model.Lists().List(tOneTwoCo::one);
        QCOMPARE(list.heading, model.Text(QStringLiteral("Head07")));
        QCOMPARE(list.subHeading, QStringLiteral("Jupiter ") + model.Text("over") + QStringLiteral(" Sun"));
        // The anchor year is the clock's year, not the natal year.
        QCOMPARE(list.anchorYear, QStringLiteral("2024"));
        QVERIFY(list.result.hits.size() > 100);  // a century of Jupiter
        // The first line names the natal year or the one before, so the list starts at the birth
        // chart.
        QVERIFY(list.result.Lines().first().contains(QStringLiteral("1949")) ||
                list.result.Lines().first().contains(QStringLiteral("1950")));
        // Hit times are Julian days: all must lie in a span of 102 × 365.25 days from 2433000, and
        // a hit outside it prints its line.
        for (const tListHit& h : list.result.hits)
            QVERIFY2(h.hit.When > 2433000 && h.hit.When < 2433000 + 102 * 365.25, qPrintable(h.line));
        QVERIFY(dialogs.errors.isEmpty());
    }

    void refusalsReplaceTheHeading() {
        // Each case pairs a slot with a natal and a moving code and the text key whose text must
        // replace the heading.
        struct tCase { tOneTwoCo slot; int natal, moving; const char* key; };
        // The composite slot refuses its two cases with NoComposites; chart one refuses codes 301
        // and 304 with NoArcs.
        const tCase cases[] = {{tOneTwoCo::co, code::AllPlanets, 200, "NoComposites"},
                               {tOneTwoCo::co, code::Sun, 201, "NoComposites"},
                               {tOneTwoCo::one, code::AllPlanets, 301, "NoArcs"},
                               {tOneTwoCo::one, code::AllHouses, 304, "NoArcs"}};
        for (const tCase& c : cases) {
            // A fresh model per case, so no earlier refusal or list is left in the slot.
            tRecordingDialogs dialogs;
            tProgramModel model(clock_, dialogs);
            Init(model);
            model.Selections() = {BirthPos(c.natal), TransitPos(c.moving), 0};
            tCommands(model).ListCalcClick(c.slot);
            // A refusal starts no worker, leaves the ephemeris free and leaves the list without
            // hits.
            QVERIFY(!model.Lists().Running());
            QVERIFY(model.Ephemeris().Free());
            QCOMPARE(model.Lists().List(c.slot).heading, model.Text(QLatin1String(c.key)));
            QVERIFY(model.Lists().List(c.slot).result.hits.empty());
        }
    }

    void cancelEndsTheSearchAndKeepsItsLines() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.Selections() = {BirthPos(code::Sun), TransitPos(code::Saturn), 0};
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QVERIFY(!model.Ephemeris().Free());
        QSignalSpy progress(&model.Lists(), &tTransitLists::SearchProgress);
        // Waiting for the first SearchProgress gives the worker time to find lines before the
        // cancel, so the list is expected to keep some.
        QVERIFY(progress.wait(60000));
        // Cancel goes through the list commands, as the progress bar's button would; afterwards
        // the result is marked cancelled, keeps its hits, and the ephemeris is released.
        tListCommands(model).BarCancelClick();
        QVERIFY(WaitForList(model));
        const tSlotList& list = model.Lists().List(tOneTwoCo::one);
        QVERIFY(list.result.cancelled);
        QVERIFY(!list.result.hits.empty());
        QVERIFY(model.Ephemeris().Free());
    }

    void lineDetailsAndLoadingIntoChartTwo() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.Selections() = {BirthPos(code::Sun), TransitPos(code::Saturn), 0};
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QVERIFY(WaitForList(model));
        const tSlotList& list = model.Lists().List(tOneTwoCo::one);
        int row = -1;
        // Picks the first aspect hit after Julian day 2460000; the loop stops as soon as row is
        // set.
        for (int i = 0; i < int(list.result.hits.size()) && row < 0; ++i)
            if (list.result.hits[size_t(i)].event == tHitEvent::Aspect && list.result.hits[size_t(i)].hit.When > 2460000)
                row = i;
        QVERIFY(row >= 0);
        const auto details = tListCommands(model).CellClick(tOneTwoCo::one, row);
        QVERIFY(details.has_value());
        // An aspect line's details start with the MsgOrb1 text; a failure prints the info.
        QVERIFY2(details->info.startsWith(model.Text("MsgOrb1")), qPrintable(details->info));
        // The Sabian text is looked up by the hit position cut to an int, e.g. 123.7 looks up key
        // 123.
        QCOMPARE(details->sabian, model.Sabians().value(int(list.result.hits[size_t(row)].hit.Pos)));

        // A station line tells which way the body turns.
        for (int i = 0; i < int(list.result.hits.size()); ++i) {
            const tListHit& h = list.result.hits[size_t(i)];
            if (h.event != tHitEvent::Station)
                continue;
            const auto station = tListCommands(model).CellClick(tOneTwoCo::one, i);
            QVERIFY(station.has_value());
            // A line ending " R S" expects the MsgSR text, any other station line the MsgSD text.
            const QString key = h.line.endsWith(QStringLiteral(" R S")) ? "MsgSR" : "MsgSD";
            QVERIFY2(station->info.startsWith(model.Text(key)), qPrintable(h.line + " / " + station->info));
        }
        // The station loop clicked other rows, so the chosen aspect row is clicked again before it
        // is loaded.
        tListCommands(model).CellClick(tOneTwoCo::one, row);
        // The hit is copied so the later Saturn check does not depend on the list after loading.
        const tTransit hit = list.result.hits[size_t(row)].hit;
        // Chart two holds unsaved changes: cancelling the question keeps it.
        model.SetSaveMarks(tOneTwoCo::two, true);
        const QString personBefore = model.Slot(tOneTwoCo::two).input.person;
        // Chart one is made active before each load, because a successful load leaves chart two
        // active.
        model.SetActiveSlot(tOneTwoCo::one);
        dialogs.answer = tDialogs::Cancel;
        // With Cancel as the answer to the save question, LoadInto returns false, chart two's
        // person stays, and exactly one question was asked.
        QVERIFY(!tListCommands(model).LoadInto(tOneTwoCo::two));
        QCOMPARE(model.Slot(tOneTwoCo::two).input.person, personBefore);
        QCOMPARE(dialogs.confirmations.size(), 1);
        // Not saving it lets the line in.
        model.SetActiveSlot(tOneTwoCo::one);
        // The row is clicked again before the second load, and the answer No means chart two is
        // not saved, so the line is loaded.
        tListCommands(model).CellClick(tOneTwoCo::one, row);
        dialogs.answer = tDialogs::No;
        QVERIFY(tListCommands(model).LoadInto(tOneTwoCo::two));
        const tSlotState& two = model.Slot(tOneTwoCo::two);
        // The loaded chart gets a person starting "Tr ", the event kind, chart one's longitude and
        // the zone "+1".
        QVERIFY(two.input.person.startsWith(QStringLiteral("Tr ")));
        QCOMPARE(two.input.kind, tChartInput::kEventKind);
        QCOMPARE(two.input.lon, model.Slot(tOneTwoCo::one).input.lon);
        QCOMPARE(two.input.tz, QStringLiteral("+1"));
        // Chart two now shows Saturn where the line says, a second after the hit.
        const tPlanet* saturn = FindEntry(two.planets, code::Saturn);
        QVERIFY(saturn);
        // Saturn in chart two must lie within 0.01 of the hit position; a failure prints Saturn's
        // position.
        QVERIFY2(qAbs(saturn->PlanetPos - hit.Pos) < 0.01, qPrintable(QString::number(saturn->PlanetPos)));
        QCOMPARE(model.ActiveSlot(), tOneTwoCo::two);
    }

    void shortcutActionStartsItsList() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.SetActiveSlot(tOneTwoCo::one);
        // Chart one is active; the shortcut uses the ephemeris-only natal position and Mars, and
        // the list starts at once, so Running() is already true here.
        tCommands(model).PerformAction(BirthPos(code::EphemerisOnly), TransitPos(code::Mars), 0, 1, false);
        QVERIFY(model.Lists().Running());
        QVERIFY(WaitForList(model));
        const tSlotList& list = model.Lists().List(tOneTwoCo::one);
        QCOMPARE(list.heading, model.Text(QStringLiteral("Head01")));
        // The ephemeris list must hold at least one ingress line.
        QVERIFY(std::any_of(list.result.hits.begin(), list.result.hits.end(),
                            [](const tListHit& h) { return h.event == tHitEvent::Ingress; }));
    }

    // The grid shows a row per line, the symbol column and bold lines, and
    // starts five rows above the anchor year.
    void gridShowsTheLinesFromTheAnchorYear() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tCaptions captions(model);
        TListPanel panel(model, captions, tOneTwoCo::one);
        panel.resize(500, 400);
        panel.show();
        model.Selections() = {BirthPos(code::Sun), TransitPos(code::Saturn), 0};
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QVERIFY(WaitForList(model));
        const QStringList lines = model.Lists().List(tOneTwoCo::one).result.Lines();
        QTableView* grid = panel.Grid();
        // The grid has one row per line of the result.
        QCOMPARE(grid->model()->rowCount(), lines.size());
        int anchor = -1;
        for (int i = 0; i < lines.size(); ++i) {
            const QModelIndex symbol = grid->model()->index(i, 0), text = grid->model()->index(i, 1);
            // The text column shows the end of the line from index 2 on, so the line from 2 must
            // end with the cell text.
            QCOMPARE(lines[i].mid(2).endsWith(text.data().toString()), true);
            // Character 1 of a line marks bold with 'B'; the text cell's font must be bold exactly
            // then.
            QCOMPARE(text.data(Qt::FontRole).value<QFont>().bold(), lines[i][1] == QLatin1Char('B'));
            // The symbol cell starts with two spaces unless character 2 of the line is '$'.
            QVERIFY(symbol.data().toString().startsWith(QStringLiteral("  ")) || lines[i][2] == '$');
            // The anchor row is the first line containing the clock's year.
            if (anchor < 0 && lines[i].contains(QStringLiteral("2024")))
                anchor = i;
        }
        QVERIFY(anchor > 5);
        // The grid is scrolled so its top row is five rows above the anchor; anchor > 5 keeps that
        // row inside the list.
        QCOMPARE(grid->rowAt(0), anchor - 5);
    }

    // A list belongs to the chart it was made for: loading another chart
    // (a file, a chart found on the search page) or Now closes it, as does
    // the list bar's close button; the details of its lines go with it.
    void aNewChartClosesTheListBefore_data() {
        // Each row names the path the test takes after the list is shown, matched as a string in
        // the test body.
        QTest::addColumn<QString>("road");
        QTest::newRow("Now") << "now";
        QTest::newRow("load a file") << "load";
        QTest::newRow("search page Load One") << "found";
        QTest::newRow("close button") << "close";
        QTest::newRow("language change") << "language";
    }
    void aNewChartClosesTheListBefore() {
        QFETCH(QString, road);
        tRecordingDialogs dialogs;
        // Every save question is answered No, so loading and Now go ahead without saving.
        dialogs.answer = tDialogs::No;
        tProgramModel model(clock_, dialogs);
        Init(model);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("anna.aaf"));
        // The file chart one is saved to serves the "load" and "found" paths as the chart to load
        // back.
        dialogs.saveFiles << file;
        // The comma operator sets chart one active first and then checks that the save succeeds.
        QVERIFY((model.SetActiveSlot(tOneTwoCo::one), tChartFileCommands(model).SaveCommand()));
        tCaptions captions(model);
        TListPanel panel(model, captions, tOneTwoCo::one);
        panel.resize(500, 400);
        panel.show();
        model.SetActiveSlot(tOneTwoCo::one);
        model.Selections() = {BirthPos(code::Sun), TransitPos(code::Saturn), 0};
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QVERIFY(WaitForList(model));
        QVERIFY(panel.isVisible());
        QVERIFY(panel.Grid()->model()->rowCount() > 0);
        // Clicking row 3 shows the details widget "LFOne", which must be hidden again once the
        // list closes.
        panel.CellClicked(3);
        auto* details = panel.findChild<QWidget*>(QStringLiteral("LFOne"));
        QVERIFY(details->isVisible());

        if (road == QLatin1String("now")) {
            model.Now(tOneTwoCo::one);
        } else if (road == QLatin1String("load")) {
            dialogs.openFiles << file;
            QVERIFY(tChartFileCommands(model).LoadCommand());
        } else if (road == QLatin1String("found")) {
            QVERIFY(LoadFoundChart(model, tOneTwoCo::one, file));
        } else if (road == QLatin1String("language")) {
            // The heading and the lines are in the old language.
            int german = -1;
            // Finds the index of the "_de" language; if more than one matches, the last one wins.
            for (int i = 0; i < int(model.Languages().size()); ++i)
                if (model.Languages()[size_t(i)].suffix == QLatin1String("_de"))
                    german = i;
            // The switch must be to a different language; otherwise the list would not be expected
            // to close.
            QVERIFY(german >= 0 && german != model.LanguageIndex());
            QVERIFY(model.SelectLanguage(german));
        } else {
            auto* close = panel.findChild<QToolButton*>(QStringLiteral("CloseListOne"));
            QVERIFY(close && close->isVisible());
            QCOMPARE(close->text(), model.Text(QStringLiteral("gClose")));
            // The close button carries the gClose text and must be visible before it is clicked.
            close->click();
        }
        const tSlotList& list = model.Lists().List(tOneTwoCo::one);
        // Whatever the path, the list is closed and emptied, no row is current, and the panel, the
        // details and the grid rows are gone.
        QVERIFY(!list.open);
        QVERIFY(list.heading.isEmpty());
        QVERIFY(list.result.hits.empty());
        QCOMPARE(model.Lists().CurrentRow(tOneTwoCo::one), -1);
        QVERIFY(!panel.isVisible());
        QVERIFY(!details->isVisibleTo(&panel));
        QCOMPARE(panel.Grid()->model()->rowCount(), 0);
        // The next request opens the bar again.
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QVERIFY(WaitForList(model));
        QVERIFY(panel.isVisible());
        QVERIFY(panel.Grid()->model()->rowCount() > 0);
    }

    // The Moon list of a natal chart spans the years around the other
    // chart: chart two for chart one, chart one for chart two and for the
    // composite page.
    void moonListRunsAroundTheOtherChart_data() {
        // firstYear is the list's start year, one year before the other chart's year.
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("firstYear");
        // Chart one's list runs around chart two's 1980, so it starts in 1979; chart two and the
        // composite run around chart one's 1950 and start in 1949.
        QTest::newRow("chart one") << int(tOneTwoCo::one) << 1979;
        QTest::newRow("chart two") << int(tOneTwoCo::two) << 1949;
        QTest::newRow("composite") << int(tOneTwoCo::co) << 1949;
    }
    void moonListRunsAroundTheOtherChart() {
        QFETCH(int, slot);
        QFETCH(int, firstYear);
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tChartInput& two = model.Slot(tOneTwoCo::two).input;
        two.kind = 0;
        two.date = QStringLiteral("05.08.1980");
        two.time = QStringLiteral("06:00");
        two.tz = QStringLiteral("+1");
        // Both slots are refreshed so the edited chart two input is used before the list reads it.
        for (tOneTwoCo id : {tOneTwoCo::one, tOneTwoCo::two})
            model.RefreshSlot(id);
        model.Selections() = {BirthPos(code::Sun), TransitPos(code::Moon), 0};
        tCommands(model).ListCalcClick(tOneTwoCo(slot));
        QVERIFY(WaitForList(model));
        const tSlotList& list = model.Lists().List(tOneTwoCo(slot));
        QCOMPARE(list.request.iYear, firstYear);
        // The anchor year is the year after the start, e.g. 1979 gives "1980".
        QCOMPARE(list.anchorYear, QString::number(firstYear + 1));
        QVERIFY(!list.result.hits.empty());
    }

    // Every pass of a triple transit (Jupiter over the Sun, 1989-91) names
    // the day the body came within 5°, the retrograde and the later direct
    // pass too, although the way back crosses a station.
    void everyPassOfATripleTransitHasItsFiveDegreeLine() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.SetActiveSlot(tOneTwoCo::one);
        model.Selections() = {BirthPos(code::Sun), TransitPos(code::Jupiter), 0};
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QVERIFY(WaitForList(model));
        const tSlotList& list = model.Lists().List(tOneTwoCo::one);
        // The window runs from JulianDay(1989, 7, 1) to JulianDay(1991, 12, 31), both at hour 0
        // and with the last argument true.
        const double from = JulianDay(1989, 7, 1, 0, true), to = JulianDay(1991, 12, 31, 0, true);
        int passes = 0, retrograde = 0;
        for (int i = 0; i < int(list.result.hits.size()); ++i) {
            const tListHit& h = list.result.hits[size_t(i)];
            // Only aspect hits with a nonzero Dir inside the window count as passes; a negative
            // Dir counts as retrograde.
            if (h.event != tHitEvent::Aspect || h.hit.Dir == 0 || h.hit.When < from || h.hit.When > to)
                continue;
            ++passes;
            retrograde += h.hit.Dir < 0;
            const auto details = tListCommands(model).CellClick(tOneTwoCo::one, i);
            QVERIFY(details.has_value());
            // Each pass's details must have exactly two lines, the second naming the MsgOrb5 text,
            // the day the body came within 5°.
            const QStringList lines = details->info.split('\n');
            QVERIFY2(lines.size() == 2 && lines[1].contains(model.Text(QStringLiteral("MsgOrb5"))),
                     qPrintable(h.line + " / " + details->info));
        }
        // At least three passes, one of them retrograde, are required; a failure prints the count.
        QVERIFY2(passes >= 3 && retrograde >= 1, qPrintable(QString::number(passes)));
    }

    // A list request refused with an error shows "Error" in the heading, not
    // the heading and lines of the list before.
    void anErrorReachesTheHeading() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tCaptions captions(model);
        TListPanel panel(model, captions, tOneTwoCo::one);
        panel.resize(500, 400);
        panel.show();
        model.SetActiveSlot(tOneTwoCo::one);
        model.Selections() = {BirthPos(code::Sun), TransitPos(code::Saturn), 0};
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QVERIFY(WaitForList(model));
        // A first list fills the grid so that the refused request below must empty it.
        QVERIFY(panel.Grid()->model()->rowCount() > 0);
        // Cycle mode with the same body twice: Err01.
        model.Options().cycleMode = true;
        model.Selections() = {BirthPos(code::Saturn), TransitPos(code::Saturn), 0};
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QVERIFY(!model.Lists().Running());
        QCOMPARE(dialogs.errors.size(), 1);
        QCOMPARE(dialogs.errors.first(), model.Text(QStringLiteral("Err01")));
        const tSlotList& list = model.Lists().List(tOneTwoCo::one);
        // The bar keeps the reason, not a bare "Error".
        QCOMPARE(list.heading, model.Text(QStringLiteral("MSG_CAP_ERROR")) + ": " + model.Text(QStringLiteral("Err01")));
        QVERIFY(list.subHeading.isEmpty());
        QVERIFY(list.result.hits.empty());
        // The panel labels and the grid follow the list at once, so the earlier lines no longer
        // show.
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("LabelListHeadOne"))->text(), list.heading);
        QVERIFY(panel.findChild<QLabel*>(QStringLiteral("LabelListSubOne"))->text().isEmpty());
        QCOMPARE(panel.Grid()->model()->rowCount(), 0);
        // The Moon over all bodies is refused with its reason, not shown as an empty list.
        model.Options().cycleMode = false;
        // Leaving cycle mode, the Moon over all planets is refused with Err032, the second error
        // dialog.
        model.Selections() = {BirthPos(code::AllPlanets), TransitPos(code::Moon), 0};
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QVERIFY(!model.Lists().Running());
        QCOMPARE(dialogs.errors.size(), 2);
        QCOMPARE(dialogs.errors.last(), model.Text(QStringLiteral("Err032")));
        QCOMPARE(model.Lists().List(tOneTwoCo::one).heading,
                 model.Text(QStringLiteral("MSG_CAP_ERROR")) + ": " + model.Text(QStringLiteral("Err032")));
    }

    // A narrow list bar cuts the ends of lines: the whole line is the row's
    // tooltip and the first line of its details.
    void cutLinesShowWholeInTheTooltipAndTheDetails() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tCaptions captions(model);
        TListPanel panel(model, captions, tOneTwoCo::one);
        // The panel is 300 wide, narrower than in the other grid tests, so lines are cut.
        panel.resize(300, 400);
        panel.show();
        model.SetActiveSlot(tOneTwoCo::one);
        model.Selections() = {BirthPos(code::Sun), TransitPos(code::Saturn), 0};
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QVERIFY(WaitForList(model));
        const tSlotList& list = model.Lists().List(tOneTwoCo::one);
        QAbstractItemModel* rows = panel.Grid()->model();
        int aspect = -1;
        for (int i = 0; i < rows->rowCount(); ++i) {
            const QModelIndex text = rows->index(i, 1);
            // Each row's text tooltip must equal the row's display text.
            QCOMPARE(text.data(Qt::ToolTipRole).toString(), text.data().toString());
            // Grid row i matches hit i, so the first aspect row is found from the hits.
            if (aspect < 0 && list.result.hits[size_t(i)].event == tHitEvent::Aspect)
                aspect = i;
        }
        QVERIFY(aspect >= 0);
        panel.CellClicked(aspect);
        const QString info = panel.findChild<QLabel*>(QStringLiteral("CurrInfo"))->text();
        // The details label starts with the row's trimmed text and a newline, and then holds the
        // MsgOrb1 text.
        QVERIFY2(info.startsWith(rows->index(aspect, 1).data().toString().trimmed() + "\n"), qPrintable(info));
        QVERIFY(info.contains(model.Text(QStringLiteral("MsgOrb1"))));
    }

    // The window: the list button opens the progress window, whose cancel
    // button ends the search; the list grid of the page shows what was found.
    void windowListButtonProgressAndCancel() {
        // Provides the program folder the main window reads at start.
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tProgramModel& model = window.Model();
        // Chart one is made natal; chart two stays at the clock's moment.
        model.Slot(tOneTwoCo::one).input.kind = 1;  // chart one natal, chart two the event "now"
        model.Selections() = {BirthPos(code::Sun), TransitPos(code::Saturn), 0};
        auto* page = window.findChild<QWidget*>(QStringLiteral("PageOne"));
        QVERIFY(page);
        auto* list = page->findChild<QToolButton*>(QStringLiteral("ButtonList"));
        QVERIFY(list);
        // The spy is made before the click so a finish during the click is counted.
        QSignalSpy done(&model.Lists(), &tTransitLists::SearchFinished);
        list->click();
        auto* progress = window.findChild<QDialog*>(QStringLiteral("Calculating"));
        QVERIFY(progress);
        QVERIFY(progress->isVisible());
        // The progress dialog's bar runs to 100.
        QCOMPARE(progress->findChild<QProgressBar*>(QStringLiteral("Bar"))->maximum(), 100);
        progress->findChild<QPushButton*>(QStringLiteral("BarCancel"))->click();
        // The search may already have finished while the cancel was handled; otherwise it waits up
        // to 60 s.
        QVERIFY(done.count() == 1 || done.wait(60000));
        QVERIFY(!progress->isVisible());
        QVERIFY(model.Ephemeris().Free());
        auto* grid = page->findChild<QTableView*>(QStringLiteral("gTextOne"));
        QVERIFY(grid && grid->isVisible());
        // The page grid shows one row per hit; the result is either cancelled or holds hits.
        QCOMPARE(grid->model()->rowCount(), int(model.Lists().List(tOneTwoCo::one).result.hits.size()));
        QVERIFY(model.Lists().List(tOneTwoCo::one).result.cancelled ||
                !model.Lists().List(tOneTwoCo::one).result.hits.empty());
    }
};

int main(int argc, char** argv) {
    // Widgets need a QApplication before any test slot runs; qExec then runs the private slots in
    // order and returns the number of failures.
    QApplication app(argc, argv);
    ListsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ListsTest.moc"
