/*
 * Runs the program model without a window, driven by a fixed clock and by dialogs that record what
 * they are asked to show. Every test builds its own model from that clock and a fresh recorder,
 * calls Init before touching anything else, then edits a slot's input fields and calls Now or
 * CalcAll. Afterwards it reads back the slot state, the recorded errors, the drawn picture, the
 * printed sheet or the PDF output. Because the clock never moves, every "present moment" result is
 * the same on each run.
 */
#include "ProgramFolder.h"

#include "app/model/ChartSheetExport.h"
#include "app/model/ProgramModel.h"
#include "app/model/Selection.h"
#include "app/model/TimeMoves.h"

#include "core/Bodies.h"
#include "core/ChartCalculator.h"
#include "core/Clock.h"
#include "core/Ephemeris.h"

#include <QFile>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace ortolan;

// The program model without a window: start-up, the Now command and the
// calculation entry, answered by recording dialogs.
class ProgramModelTest : public QObject {
    Q_OBJECT

private:
    // 1 July 2024, 14:05:09 in Berlin (summer time).
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(14, 5, 9), QTimeZone("Europe/Berlin"))};
    // The locale handed to Initialise; the expected date texts below are in its day.month.year
    // form, such as 01.07.2024.
    const QLocale german_{QLocale::German, QLocale::Germany};

    // BuildProgramDir gives a new folder for each call, so settings or charts written by one test
    // are never read by another.
    void Init(tProgramModel& model) { model.Initialise(BuildProgramDir(), german_); }

    // Only writes the five text fields; nothing is parsed or computed until CalcAll or a move
    // runs.
    static void SetBirth(tChartInput& in, const QString& date, const QString& time, const QString& tz,
                         const QString& lon, const QString& lat) {
        in.date = date;
        in.time = time;
        in.tz = tz;
        in.lon = lon;
        in.lat = lat;
    }

private slots:
    void startUpRecordsTheComputerZone() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        // The fixed clock's Berlin summer offset of two hours is recorded as 200, with daylight
        // saving marked active.
        QCOMPARE(model.ClockFacts().TimeDiff, 200);
        QVERIFY(model.ClockFacts().DSTisActive);
        // The ephemeris folder comes from the settings/dirs.ini copied into the program folder;
        // the check requires the trailing slash.
        QVERIFY(model.Dirs().EphDir.endsWith(QStringLiteral("/usr/share/libswe/ephe/")));
        QCOMPARE(model.Text(QStringLiteral("Sun")), QStringLiteral("Sun"));
        QVERIFY(dialogs.errors.isEmpty());
    }

    // The program ships the files of Nessus, Quaoar and Sedna; only Asbolus,
    // whose file could not be had, stays invalid.
    void freshInstallationComputesTheShippedAsteroids() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.Now(tOneTwoCo::one);
        const tChartList& planets = model.Slot(tOneTwoCo::one).planets;
        // Chiron and Pholus are checked together with the shipped files; the failure message gives
        // the body code that failed.
        for (int c : {code::Nessus, code::Quaoar, code::Sedna, code::Chiron, code::Pholus})
            QVERIFY2(FindEntry(planets, c)->Valid, qPrintable(QString::number(c)));
        QVERIFY(!FindEntry(planets, code::Asbolus)->Valid);
    }

    void nowFillsBothChartsWithThePresentMoment() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        // Before any calculation, slot two reports an unknown time.
        QVERIFY(model.Slot(tOneTwoCo::two).unknownTime);  // until calculated
        // The spy is attached before the first Now so that every emission is counted.
        QSignalSpy spy(&model, &tProgramModel::SlotCalculated);
        model.Now(tOneTwoCo::one);
        model.Now(tOneTwoCo::two);
        // Chart one, chart two, and the composite once both exist.
        QCOMPARE(spy.count(), 3);
        // The third emission carries the composite slot as its argument.
        QCOMPARE(spy.at(2).at(0).value<tOneTwoCo>(), tOneTwoCo::co);
        for (tOneTwoCo s : {tOneTwoCo::one, tOneTwoCo::two}) {
            const tSlotState& slot = model.Slot(s);
            QCOMPARE(slot.input.person, QStringLiteral("Now"));
            QCOMPARE(slot.input.date, QStringLiteral("01.07.2024"));
            QCOMPARE(slot.input.time, QStringLiteral("14:05:09"));
            QCOMPARE(slot.input.tz, QStringLiteral("+2"));
            QCOMPARE(slot.input.dstState, 1);
            // The kind is compared as a bare number, as the model stores it.
            QCOMPARE(slot.input.kind, 3);
            // The full planet list has 31 entries.
            QCOMPARE(int(slot.planets.size()), 31);
            QVERIFY(!slot.unknownTime);
            // 12:05:09 UT
            const double jd = JulianDay(2024, 7, 1, 12 + 5 / 60.0 + 9 / 3600.0, true);
            // A tolerance of 1e-8 day is 0.864 ms, so the instant must match to the second.
            QVERIFY(qAbs(slot.chartData.julianDay - jd) < 1e-8);
        }
        // Calculating both slots with Now leaves slot one active.
        QCOMPARE(model.ActiveSlot(), tOneTwoCo::one);
    }

    void relocationMovesHousesNotBodies() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        SetBirth(in, QStringLiteral("12.03.1950"), QStringLiteral("14:30"), QStringLiteral("+1"),
                 QStringLiteral("13°24 E"), QStringLiteral("52°31 N"));
        QVERIFY(model.CalcAll());
        // A copy, not a reference, so the values from before relocation survive the second
        // CalcAll.
        const tSlotState before = model.Slot(tOneTwoCo::one);
        in.relocationOn = true;
        in.lonReloc = QStringLiteral("74°00 W");
        in.latReloc = QStringLiteral("40°43 N");
        QVERIFY(model.CalcAll());
        const tSlotState& after = model.Slot(tOneTwoCo::one);
        QCOMPARE(after.chartData.julianDay, before.chartData.julianDay);
        // Entry 0 (the Sun, as in the later tests) must not move, while entry 19 must shift by
        // more than a degree, so it depends on the place.
        QCOMPARE(after.planets[0].PlanetPos, before.planets[0].PlanetPos);
        QVERIFY(qAbs(after.planets[19].PlanetPos - before.planets[19].PlanetPos) > 1.0);
        // West longitudes are negative: 74°00 W reads exactly as -74.0.
        QCOMPARE(after.chartData.longitude, -74.0);
        // 40°43 N is 40 + 43/60 = 40.7167 degrees.
        QVERIFY(qAbs(after.chartData.latitude - (40 + 43 / 60.0)) < 1e-9);
    }

    void unknownTimeChart() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        // An empty time string is what makes the chart a time-unknown chart.
        SetBirth(model.Slot(tOneTwoCo::one).input, QStringLiteral("12.03.1950"), QString(),
                 QStringLiteral("+1"), QStringLiteral("13°24 E"), QStringLiteral("52°31 N"));
        QVERIFY(model.CalcAll());
        const tSlotState& s = model.Slot(tOneTwoCo::one);
        QVERIFY(s.unknownTime);
        QVERIFY(s.night);
        // A time-unknown chart is flagged as night and its wheel is not rotated.
        QCOMPARE(s.wheelOffset, 0.0);
        QVERIFY(s.chartData.timeUnknown);
        // The composite also reports an unknown time.
        QVERIFY(model.Slot(tOneTwoCo::co).unknownTime);
    }

    void selectionErrorsAreShownAndTheChartIsStillComputed() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.Now(tOneTwoCo::one);
        model.Options().cycleMode = true;
        // Cycle mode combined with this selection is rejected by the list check, with a message
        // that names cycle mode.
        model.Selections() = {7, 7, 0};
        // Even with the selection error, CalcAll(false) returns true: the error is shown once and
        // the chart is still computed.
        QVERIFY(model.CalcAll(false));
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY(dialogs.errors.first().contains(QStringLiteral("cycle mode")));
        QVERIFY(model.Slot(tOneTwoCo::one).listError);
        // The list heading repeats the shown message after an "Error: " prefix.
        QCOMPARE(model.Slot(tOneTwoCo::one).listHeading, "Error: " + dialogs.errors.first());
        QCOMPARE(int(model.Slot(tOneTwoCo::one).planets.size()), 31);
    }

    // Every road into the calculation runs the date, time and zone checks
    // before the fields are read.
    void calculationChecksItsInput() {
        struct Case {
            const char* date;
            const char* time;
            const char* zone;
            const char* error;  // key of the expected message, or empty
            const char* dateAfter;
            const char* zoneAfter;
            // The expected UT Julian day. The calendar argument of JulianDay is false for Julian
            // and true for Gregorian.
            double jdUt;  // expected instant, 0: today at the given time
        };
        // An unmarked date of 1500 or 14.10.1582 gains the "j" mark, while a "g" mark keeps the
        // Gregorian calendar. The bad date takes the clock's date of 01.07.2024, and a bad zone
        // becomes "0". "+5:30" is accepted: 12:00 minus 5.5 hours gives 6.5 UT.
        const Case cases[] = {
            // The field gains the Julian mark and the chart is computed in that calendar.
            {"12.03.1500", "12:00", "0", "", "12.03.1500j", "0", JulianDay(1500, 3, 12, 12.0, false)},
            {"14.10.1582", "12:00", "0", "", "14.10.1582j", "0", JulianDay(1582, 10, 14, 12.0, false)},
            {"12.03.1500g", "12:00", "0", "", "12.03.1500g", "0", JulianDay(1500, 3, 12, 12.0, true)},
            // An unreadable date is reported and replaced by today's; the
            // chart of the replacement is computed when asked for again.
            {"99.99.2000", "12:00", "0", "Err06", "01.07.2024", "0", JulianDay(2024, 7, 1, 12.0, true)},
            // An unreadable zone is reported and set to 0.
            {"12.03.1950", "12:00", "abc", "Err09", "12.03.1950", "0", JulianDay(1950, 3, 12, 12.0, true)},
            {"12.03.1950", "12:00", "5:3:0", "Err09", "12.03.1950", "0", JulianDay(1950, 3, 12, 12.0, true)},
            {"12.03.1950", "12:00", "+5:30", "", "12.03.1950", "+5:30", JulianDay(1950, 3, 12, 6.5, true)},
        };
        // Each case gets a fresh model and recorder, so the error count belongs to that case
        // alone.
        for (const Case& c : cases) {
            tRecordingDialogs dialogs;
            tProgramModel model(clock_, dialogs);
            Init(model);
            tChartInput& in = model.Slot(tOneTwoCo::one).input;
            SetBirth(in, QString::fromUtf8(c.date), QString::fromUtf8(c.time), QString::fromUtf8(c.zone),
                     QStringLiteral("0°00 E"), QStringLiteral("51°30 N"));
            // Names the case in failure messages.
            const QString what = QString::fromUtf8(c.date) + " " + c.zone;
            // A replaced text is shown first: nothing is computed from it unseen.
            QCOMPARE(model.CalcAll(), !*c.error);
            if (*c.error) {
                // The failed call computed nothing: the Julian day is still 0.0.
                QCOMPARE(model.Slot(tOneTwoCo::one).chartData.julianDay, 0.0);
                // The second call computes from the replaced text.
                QVERIFY(model.CalcAll());
            }
            QCOMPARE(in.date, QString::fromUtf8(c.dateAfter));
            QCOMPARE(in.tz, QString::fromUtf8(c.zoneAfter));
            if (*c.error) {
                QVERIFY2(dialogs.errors.size() == 1, qPrintable(what));
                // The message starts with the language text of the expected key.
                QVERIFY2(dialogs.errors.first().startsWith(model.Text(QString::fromUtf8(c.error))), qPrintable(what));
                // The date message ends with a line break and the example 5.4.40 followed by the
                // era mark.
                if (QByteArray(c.error) == "Err06")  // the example before the era has no padding zeros
                    QVERIFY2(dialogs.errors.first().endsWith("\r\n5.4.40" + model.TextContext().eraMark),
                             qPrintable(dialogs.errors.first()));
            } else {
                QVERIFY2(dialogs.errors.isEmpty(), qPrintable(what + dialogs.errors.join('|')));
            }
            // For error cases this checks the chart computed by the second call.
            QVERIFY2(qAbs(model.Slot(tOneTwoCo::one).chartData.julianDay - c.jdUt) < 1e-8, qPrintable(what));
        }
    }

    // Stepping back over the calendar reform: the day before 15.10.1582 is
    // computed as a Julian date, whatever road reached it.
    void movingBackOverTheCalendarReform() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        SetBirth(in, QStringLiteral("20.10.1582"), QStringLiteral("12:00"), QStringLiteral("0"),
                 QStringLiteral("0°00 E"), QStringLiteral("51°30 N"));
        QVERIFY(model.CalcAll());
        // Each call steps slot one by one day back; six steps from 20.10.1582 reach the 14th by
        // day number.
        for (int i = 0; i < 6; ++i)
            MoveChart(model, tOneTwoCo::one, tMoveUnit::Day, false);
        // The field starts with 14.10.1582j, so it may carry more text after the mark.
        QVERIFY2(in.date.startsWith(QStringLiteral("14.10.1582j")), qPrintable(in.date));
        // The instant is that of the Julian 14.10.1582, not the Gregorian one.
        QVERIFY(qAbs(model.Slot(tOneTwoCo::one).chartData.julianDay - JulianDay(1582, 10, 14, 12.0, false)) < 1e-8);
    }

    // The side panel always describes its body in the chart now shown.
    void sidePanelFollowsEveryCalculation() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.Now(tOneTwoCo::one);
        // Tag 1 is the Sun; the click fills the side panel.
        tSelection(model).PlanetClick(tOneTwoCo::one, 1);  // the Sun
        // A reference to the live slot, so later reads see each recalculation.
        const tSlotState& one = model.Slot(tOneTwoCo::one);
        // A copy, kept to compare with the panel after the date changes.
        const QString before = one.sidePanel.info;
        QVERIFY(!before.isEmpty());
        model.Slot(tOneTwoCo::one).input.date = QStringLiteral("12.03.1950");
        QVERIFY(model.CalcAll());
        QVERIFY(one.sidePanel.info != before);
        // Every label with the Sun's tag must carry exactly the panel's info and Sabian texts.
        for (const tHintLabel& label : one.picture.labels)
            if (label.Tag() == 1) {
                QCOMPARE(one.sidePanel.info, label.InfoText);
                QCOMPARE(one.sidePanel.sabian, label.SabianText);
            }
        // A partner body the chart no longer shows empties the panel.
        model.Slot(tOneTwoCo::one).sidePanelTag = 101;
        QVERIFY(model.CalcAll());
        QVERIFY(one.sidePanel.info.isEmpty());
    }

    // A date the installed files cannot compute is refused with the years they
    // cover, and the chart shown before stays.
    void aDateOutsideTheEphemerisKeepsThePreviousChart() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        SetBirth(in, QStringLiteral("12.03.1950"), QStringLiteral("14:30"), QStringLiteral("+1"),
                 QStringLiteral("13°24 E"), QStringLiteral("52°31 N"));
        QVERIFY(model.CalcAll());
        const double sun = model.Slot(tOneTwoCo::one).planets[0].PlanetPos;
        // The year 9999 lies outside the installed ephemeris files.
        in.date = QStringLiteral("12.03.9999");
        QVERIFY(!model.CalcAll());
        QCOMPARE(dialogs.errors.size(), 1);
        // The message must mention the covered range of years, -5400 and 5400.
        QVERIFY2(dialogs.errors.first().contains(QStringLiteral("-5400")) && dialogs.errors.first().contains(QStringLiteral("5400")),
                 qPrintable(dialogs.errors.first()));
        // The window keeps a chart, and says so (the command line has none to keep).
        QVERIFY(dialogs.errors.first().endsWith(model.Text(QStringLiteral("ChartKept"))));
        // The Sun keeps its earlier position and validity, so the refused date left the chart
        // untouched.
        QCOMPARE(model.Slot(tOneTwoCo::one).planets[0].PlanetPos, sun);
        QVERIFY(model.Slot(tOneTwoCo::one).planets[0].Valid);
    }

    // Inside the polar circles Placidus falls back to Porphyry, and the window
    // and the sheet say which system the cusps are in.
    void polarHousesNameTheSystemUsed() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        // 69°39 N lies inside the Arctic circle, where the chosen system gives way to Porphyry.
        SetBirth(model.Slot(tOneTwoCo::one).input, QStringLiteral("01.01.2000"), QStringLiteral("12:00"),
                 QStringLiteral("+1"), QStringLiteral("18°57 E"), QStringLiteral("69°39 N"));
        QVERIFY(model.CalcAll());
        const QString text = model.HouseSystemText(tOneTwoCo::one);
        QVERIFY2(text.contains(model.Text(QStringLiteral("HouseSystem4"))), qPrintable(text));
        QVERIFY2(text.contains(model.Text(QStringLiteral("HouseSystem0"))), qPrintable(text));
        QStringList sheet;
        const tSheetSurfaces surfaces = SheetOfSlot(model, tOneTwoCo::one);
        for (const tTextItem* t : surfaces.picture.wheel.Texts())
            sheet << t->text;
        // The sheet's settings line names the system used and the one chosen.
        QVERIFY2(sheet.filter(QStringLiteral("Porphyry")).filter(QStringLiteral("Placidus")).size() == 1,
                 qPrintable(sheet.join('|')));
        // At 52°31 N nothing falls back, so only the chosen system is named.
        SetBirth(model.Slot(tOneTwoCo::one).input, QStringLiteral("01.01.2000"), QStringLiteral("12:00"),
                 QStringLiteral("+1"), QStringLiteral("13°24 E"), QStringLiteral("52°31 N"));
        QVERIFY(model.CalcAll());
        QCOMPARE(model.HouseSystemText(tOneTwoCo::one), model.Text(QStringLiteral("HouseSystem0")));
    }

    // A click on the south node selects the node's aspects but describes the
    // south node itself: its own position, symbol and links.
    void southNodeClickDescribesTheSouthNode() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.Now(tOneTwoCo::one);
        // A midpoint position set before the click; the node click must reset it to 0.
        model.Selections().midpointPos = 3;
        // Tag 19 is the south node. The selection becomes body 18, whose aspects are selected.
        tSelection(model).PlanetClick(tOneTwoCo::one, 19);
        const tSlotState& one = model.Slot(tOneTwoCo::one);
        QCOMPARE(one.selPlanet, 18);
        QCOMPARE(model.Selections().midpointPos, 0);
        const tHintLabel* south = nullptr;
        // The side panel must match the south node's own label (tag 19), not the label of body 18.
        for (const tHintLabel& label : one.picture.labels)
            if (label.Tag() == 19)
                south = &label;
        QVERIFY(south);
        QCOMPARE(one.sidePanel.info, south->InfoText);
        QCOMPARE(one.sidePanel.sabian, south->SabianText);
        // The panel links must contain the target "-18".
        QVERIFY2(one.sidePanel.links.contains(QStringLiteral("href=\"-18\"")), qPrintable(one.sidePanel.links));
    }

    void midpointRecordAndPlaceholderNames() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        SetBirth(in, QStringLiteral("12.03.1950"), QStringLiteral("14:30"), QStringLiteral("+1"),
                 QStringLiteral("13°24 E"), QStringLiteral("52°31 N"));
        // A person field of "|" is replaced by the placeholder "Chart One" during calculation.
        in.person = QStringLiteral("|");
        // This selection asks for the Sun/Moon midpoint record.
        model.Selections() = {0, 10, 2};  // Sun/Moon
        QVERIFY(model.CalcAll());
        const tSlotState& s = model.Slot(tOneTwoCo::one);
        QCOMPARE(s.input.person, QStringLiteral("Chart One"));
        QVERIFY(s.midpoint.has_value());
        QCOMPARE(s.midpoint->names, QStringLiteral("Sun/Moon"));
    }

    void compositePageComputesChartOne() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.Now(tOneTwoCo::one);
        const double sunBefore = model.Slot(tOneTwoCo::one).planets[0].PlanetPos;
        model.Slot(tOneTwoCo::one).input.date = QStringLiteral("12.03.1950");
        // With the composite page active, CalcAll still recalculates chart one from its edited
        // input.
        model.SetActiveSlot(tOneTwoCo::co);
        QVERIFY(model.CalcAll());
        QVERIFY(model.Slot(tOneTwoCo::one).planets[0].PlanetPos != sunBefore);
        // Julian day 2440000 falls in 1968, so the composite reflects the 1950 date and not the
        // earlier 2024 moment.
        QVERIFY(model.Slot(tOneTwoCo::co).chartData.julianDay < 2440000);
    }

    // The print job's name is the PDF name the print dialog proposes: no
    // "*", and the year of a date is not taken for a file suffix.
    void printJobNameIsAFileName_data() {
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("name");
        // Dots in the date become hyphens, so "2024" is not read as a file suffix.
        QTest::newRow("transit of a date") << "Tr 12.03.2024" << "Ortolan - Tr 12-03-2024";
        // A person of "*" alone leaves only the program name.
        QTest::newRow("unknown name") << "*" << "Ortolan";
        // A leading "*" is dropped from the name.
        QTest::newRow("marked name") << "*Ada Lovelace" << "Ortolan - Ada Lovelace";
        // "/" becomes "_", while ":" and "?" become "-": "A/B: C?" gives "A_B- C-".
        QTest::newRow("separators") << "A/B: C?" << "Ortolan - A_B- C-";
    }
    void printJobNameIsAFileName() {
        QFETCH(QString, person);
        QFETCH(QString, name);
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.Slot(tOneTwoCo::one).input.person = person;
        QCOMPARE(PrintDocumentName(model, tOneTwoCo::one), name);
        // The composite slot is named after the Composite text, whatever the person field holds.
        QCOMPARE(PrintDocumentName(model, tOneTwoCo::co), "Ortolan - " + model.Text(QStringLiteral("Composite")));
    }

    void drawsTheSlotAndPrintsItsSheet() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        // A Julian-marked date with an empty time, so the sheet shows both the calendar mark and
        // the unknown time.
        SetBirth(in, QStringLiteral("12.03.1950j"), QString(), QStringLiteral("+1"), QStringLiteral("13°24 E"),
                 QStringLiteral("52°31 N"));
        in.person = QStringLiteral("Ada");
        QVERIFY(model.CalcAll());
        const tChartPicture& picture = model.Slot(tOneTwoCo::one).picture;
        QVERIFY(!picture.labels.empty());
        // The first text item on the wheel is the person's name.
        QCOMPARE(picture.wheel.Texts().front()->text, QStringLiteral("Ada"));

        const tSheetSurfaces sheet = SheetOfSlot(model, tOneTwoCo::one);
        QStringList header;
        for (const tTextItem* t : sheet.header.Texts())
            header << t->text;
        QVERIFY2(header.contains(QStringLiteral("Ada")), qPrintable(header.join('|')));
        // On the sheet the "j" mark is written as " (J)".
        QVERIFY2(header.contains(QStringLiteral("12.03.1950 (J)")), qPrintable(header.join('|')));
        QVERIFY2(header.contains(QStringLiteral("Time unknown")), qPrintable(header.join('|')));
        // The copied picture of the slot is 2245 by 1916 pixels.
        QCOMPARE(CopyPictureOfSlot(model, tOneTwoCo::one).size(), QSize(2245, 1916));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        QPdfWriter writer(pdf);
        // Printing is done at 600 dpi on an A4 page.
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QVERIFY(PrintSlot(model, tOneTwoCo::one, writer));
        // The only check on the PDF is that it holds more than 10000 bytes.
        QVERIFY(QFile(pdf).size() > 10000);
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because this Q_OBJECT class is
// declared in the .cpp file.
QTEST_MAIN(ProgramModelTest)
#include "ProgramModelTest.moc"
