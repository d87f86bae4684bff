/*
 * Tests the ephemeris view of chart one's page through its widgets. Searches for the view run on a
 * worker owned by the model, tEphemerisSearch, which emits Finished; the results are stored in the
 * ephemeris state of chart one's slot. CompareWithDirectSearch checks the worker's meetings
 * against a synchronous FindEphemerisEvents call for the same query, and checks that every meeting
 * of the current dial appears as a dot in the picture. The tests cover changing the period, a
 * second change while a search runs, cancelling, a click during a search, and a transit list
 * request that needs the shared ephemeris. They check Free() to see when the ephemeris is not in
 * use.
 */
#include "app/EphemerisPanel.h"
#include "app/MainWindow.h"
#include "app/model/Dialogs.h"
#include "app/model/EphemerisView.h"

#include "core/Clock.h"
#include "core/Ephemeris.h"
#include "core/SelectionLists.h"
#include "timeseries/EphemerisSearch.h"
#include "timeseries/TransitLists.h"

#include "ProgramFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTimeZone>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

using namespace ortolan;

// The ephemeris view of a chart page, driven through its widgets.
class EphemerisViewTest : public QObject {
    Q_OBJECT

private:
    // The fixed clock makes the first view cover 2024; one step later covers 2025.
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(12, 0, 0), QTimeZone("Europe/Berlin"))};

    template <typename T>
    static T* Find(QWidget* parent, const char* name) {
        T* w = parent->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }

    // The meeting dots of a picture, of every body.
    static std::vector<QPointF> Dots(const tEphemerisPicture& picture) {
        // Collects the dot centres of every dots item in list order; std::get_if skips items of
        // any other kind.
        std::vector<QPointF> dots;
        for (const tDisplayItem& item : picture.list.items)
            if (const auto* d = std::get_if<tDotsItem>(&item))
                dots.insert(dots.end(), d->centres.begin(), d->centres.end());
        return dots;
    }

    // Waits for the running ephemeris search to deliver its events.
    static bool WaitForEvents(TMainWindow& window) {
        // The spy is created before Running() is checked, so a Finished signal that arrives during
        // the wait is caught. If nothing is running, the wait ends at once; otherwise it fails
        // after 180 seconds.
        QSignalSpy done(&window.Model().EphemerisSearch(), &tEphemerisSearch::Finished);
        return window.Model().EphemerisSearch().Running() ? done.wait(180000) : true;
    }

    // The meetings of the worker's search equal those of the search run
    // directly for the same query, and every one of the dial stands as a dot.
    static void CompareWithDirectSearch(TMainWindow& window, TEphemerisCanvas* canvas) {
        // A view built on the model reads the current query from the model state; it starts
        // nothing itself.
        tEphemerisView view(window.Model(), tOneTwoCo::one);
        const tEphemerisViewState& s = window.Model().Slot(tOneTwoCo::one).ephemeris;
        QVERIFY(s.haveEvents);
        const tEphemerisQuery q = view.Query();
        // The stored events cover the same range as the current query, which shows the worker
        // searched the current period.
        QCOMPARE(s.events.fromJd, q.fromJd);
        QCOMPARE(s.events.toJd, q.toJd);
        // Runs the same query synchronously on the test thread, as the reference result.
        const tEphemerisEvents direct = FindEphemerisEvents(q);
        QVERIFY(!direct.meetings.empty());
        // The meetings must come in the same order and count; only the times allow a tolerance, of
        // 1e-9 days.
        QCOMPARE(s.events.meetings.size(), direct.meetings.size());
        for (size_t k = 0; k < direct.meetings.size(); ++k) {
            const tEphemerisMeeting& a = s.events.meetings[k];
            const tEphemerisMeeting& b = direct.meetings[k];
            QCOMPARE(a.body, b.body);
            QCOMPARE(a.natal, b.natal);
            QCOMPARE(a.angle, b.angle);
            QVERIFY(qAbs(a.jdUt - b.jdUt) < 1e-9);
        }
        // Stations and ingresses are compared by count only.
        QCOMPARE(s.events.stations.size(), direct.stations.size());
        QCOMPARE(s.events.ingresses.size(), direct.ingresses.size());
        // Repainting first makes Picture() reflect the events that just arrived.
        canvas->repaint();
        const tEphemerisPicture& picture = canvas->Picture();
        const std::vector<QPointF> dots = Dots(picture);
        // There may be fewer dots than meetings of the dial, but each meeting, placed with
        // geometry X(jdUt) and Y(lon), must have a dot within one pixel.
        const std::vector<tEphemerisMeeting> shown = MeetingsOfDial(direct, s.dial);
        QVERIFY(!dots.empty() && dots.size() <= shown.size());
        for (const tEphemerisMeeting& m : shown) {
            const QPointF at(picture.geometry.X(m.jdUt), picture.geometry.Y(m.lon));
            QVERIFY(std::any_of(dots.begin(), dots.end(), [&](QPointF d) { return QLineF(d, at).length() < 1.0; }));
        }
    }

    // The main window on the ephemeris view of chart one's page, its first
    // search done.
    struct tEphemerisWindow {
        // The members are destroyed in reverse order, so the window, which holds the dialogs'
        // address and the folder's path, goes before both of them.
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        // Held by pointer so that Open can set the dialog answer before the window is built.
        std::unique_ptr<TMainWindow> window;
        QWidget* page = nullptr;
        TEphemerisCanvas* canvas = nullptr;
    };
    void Open(tEphemerisWindow& w) {
        w.dialogs.answer = tDialogs::No;
        w.window = std::make_unique<TMainWindow>(clock_, w.folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom),
                                                 &w.dialogs);
        w.window->resize(1280, 720);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.page = Find<QWidget>(w.window.get(), "PageOne");
        // Switches page one to the ephemeris view and draws the canvas once, then waits until the
        // first search has delivered its events.
        QTest::mouseClick(Find<QToolButton>(w.page, "ShowEphemeris"), Qt::LeftButton);
        w.canvas = Find<TEphemerisCanvas>(w.page, "EphemerisCanvas");
        w.canvas->repaint();
        QVERIFY(WaitForEvents(*w.window));
    }

    // Returns the position of a body code in the birth or transit list, using mean Lilith, or -1
    // if the code is not in the list.
    static int ListPos(int code, bool transit) {
        const int size = transit ? kTransitListSize : kBirthListSize;
        for (int p = 0; p < size; ++p)
            if ((transit ? TransitListCode(p, tLilith::Mean) : BirthListCode(p, tLilith::Mean)) == code)
                return p;
        return -1;
    }

private slots:
    // While the view searches its meetings, a click on a line of the page's
    // list shows the line's details and its button loads the line as chart
    // two: the command gets the ephemeris, the view's search gives way.
    void listLineClickDuringTheSearchShowsItsDetails() {
        tProgramFolder folder;
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom), &dialogs);
        window.resize(1280, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tProgramModel& model = window.Model();
        model.Slot(tOneTwoCo::one).input.kind = 1;  // chart one natal, chart two the event "now"
        // The selection holds the Sun's position in the birth list, Saturn's position in the
        // transit list, and 0.
        model.Selections() = {ListPos(code::Sun, false), ListPos(code::Saturn, true), 0};
        auto* page = Find<QWidget>(&window, "PageOne");
        // A count of 1 covers a list that finished during the click itself; otherwise the test
        // waits up to 120 seconds.
        QSignalSpy listDone(&model.Lists(), &tTransitLists::SearchFinished);
        Find<QToolButton>(page, "ButtonList")->click();
        QVERIFY(listDone.count() == 1 || listDone.wait(120000));
        auto* grid = Find<QTableView>(page, "gTextOne");
        // More than three rows guarantees that row 2 exists.
        QVERIFY(grid->model()->rowCount() > 3);

        QTest::mouseClick(Find<QToolButton>(page, "ShowEphemeris"), Qt::LeftButton);
        auto* canvas = Find<TEphemerisCanvas>(page, "EphemerisCanvas");
        canvas->repaint();
        tEphemerisView view(model, tOneTwoCo::one);
        QVERIFY(view.Searching());
        // QTRY_VERIFY keeps the event loop running until the list grid is visible again next to
        // the ephemeris view.
        QTRY_VERIFY(grid->isVisible());

        const QModelIndex line = grid->model()->index(2, 1);
        grid->scrollTo(line);
        // visualRect gives viewport coordinates, so the click goes to the centre of row 2, column
        // 1.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(line).center());
        QVERIFY(Find<QWidget>(page, "LFOne")->isVisible());
        const QString info = Find<QLabel>(page, "CurrInfo")->text();
        // The details label must begin with the clicked cell's text.
        QVERIFY2(info.startsWith(line.data().toString().trimmed()), qPrintable(info));
        // The click on the list line ends the view's search.
        QVERIFY(!view.Searching());

        Find<QToolButton>(page, "ButtonLoadIntoTwo")->click();
        QVERIFY2(model.Slot(tOneTwoCo::two).input.person.startsWith(QStringLiteral("Tr ")),
                 qPrintable(model.Slot(tOneTwoCo::two).input.person));
    }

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
        canvas->repaint();
        // In ephemeris mode the wheel area and the move buttons are hidden, while the copy button
        // stays.
        QVERIFY(!Find<QWidget>(page, "WheelSpace")->isVisible());
        QVERIFY(Find<QToolButton>(page, "CopyWheel")->isVisible());
        QVERIFY(!Find<QToolButton>(page, "ShowMoveButtons")->isVisible());

        // The current year, with the curves, natal lines and "now"; the
        // meetings once the search has delivered them.
        QVERIFY(WaitForEvents(window));
        const QImage shot = canvas->grab().toImage();
        QCOMPARE(shot.size(), canvas->size());
        tEphemerisView view(window.Model(), tOneTwoCo::one);
        // The first period is the calendar year of the fixed clock's date.
        QCOMPARE(view.First(), QDate(2024, 1, 1));
        QCOMPARE(view.Last(), QDate(2024, 12, 31));
        const tEphemerisPicture& picture = canvas->Picture();
        QVERIFY(picture.list.items.size() > 100);
        bool now = false;
        // The "now" marker is one of the picture's texts.
        for (const tTextItem* t : picture.list.Texts())
            now = now || t->text == QStringLiteral("now");
        QVERIFY(now);
        QVERIFY(!window.Model().Slot(tOneTwoCo::one).ephemeris.events.meetings.empty());

        // Later, the mouse wheel towards the user (a longer period), the dial.
        QTest::mouseClick(Find<QToolButton>(page, "EphemerisLater"), Qt::LeftButton);
        // "Later" moves the view one year forward.
        QCOMPARE(view.First(), QDate(2025, 1, 1));
        const QPointF middle = canvas->Picture().geometry.plot.center();
        // An angle delta of (0, -120) is one wheel notch towards the user, sent straight to the
        // canvas at the middle of the plot.
        QWheelEvent wheel(middle, canvas->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &wheel);
        QCOMPARE(Find<QComboBox>(page, "EphemerisPeriod")->currentIndex(), 4);
        // Period index 4 spans two years. Counting from 2024-07-01 to 2026-07-01 gives 365 + 365 =
        // 730 days, including both ends, and the new period still contains 2025-07-01.
        QCOMPARE(view.First().daysTo(view.Last()) + 1, QDate(2024, 7, 1).daysTo(QDate(2026, 7, 1)));
        QVERIFY(view.First() <= QDate(2025, 7, 1) && view.Last() >= QDate(2025, 7, 1));
        QTest::mouseClick(Find<QRadioButton>(page, "EphemerisDial90"), Qt::LeftButton);
        QCOMPARE(window.Model().Slot(tOneTwoCo::one).ephemeris.dial, 90);
        QTest::qWait(10);

        // Hover names the moment; a click loads it into chart two, also while
        // the search of the new period runs (the search gives way).
        canvas->repaint();
        // The new period's search is running when the click below arrives.
        QVERIFY(tEphemerisView(window.Model(), tOneTwoCo::one).Searching());
        const tEphemerisGeometry g = canvas->Picture().geometry;
        const QPoint at = g.plot.center().toPoint();
        QVERIFY(!view.HoverText(at).isEmpty());
        // Converts the clicked pixel column into a Julian day. The loaded chart two must match it
        // to within 1/1440 day, which is one minute.
        const double jd = g.Jd(at.x());
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
        const tSlotState& two = window.Model().Slot(tOneTwoCo::two);
        QVERIFY2(two.input.person.startsWith(QStringLiteral("Tr ")), qPrintable(two.input.person));
        QVERIFY2(qAbs(two.chartData.julianDay - jd) < 1.0 / 1440, qPrintable(QString::number(two.chartData.julianDay - jd)));
        // Chart one, whose lines the view shows, stays.
        QCOMPARE(window.Model().Slot(tOneTwoCo::one).input.person, QStringLiteral("Now"));
    }

    void periodChangeSearchesOnAWorkerWhileTheViewDraws() {
        tEphemerisWindow w;
        Open(w);
        tEphemerisView view(w.window->Model(), tOneTwoCo::one);
        // Counts every Finished from the period change on, to prove below that exactly one search
        // ends.
        QSignalSpy finished(&w.window->Model().EphemerisSearch(), &tEphemerisSearch::Finished);

        // The change returns with the search running and the curves drawn
        // without meetings; the event loop goes on meanwhile.
        QTest::mouseClick(Find<QToolButton>(w.page, "EphemerisLater"), Qt::LeftButton);
        w.canvas->repaint();
        QVERIFY(view.Searching());
        QVERIFY(!w.window->Model().Ephemeris().Free());  // nothing else uses the ephemeris meanwhile
        // No dots yet, because the meetings have not arrived.
        QVERIFY(Dots(w.canvas->Picture()).empty());
        int curves = 0;
        // Shapes with a stroke and no fill are counted as curves.
        for (const tDisplayItem& item : w.canvas->Picture().list.items)
            if (const auto* shape = std::get_if<tShapeItem>(&item); shape && shape->stroke && !shape->fill)
                ++curves;
        QVERIFY(curves >= 10);
        bool fired = false, searchingWhenFired = false;
        // A zero-time single shot runs only when the event loop turns. If it runs while searching
        // is still true, the search is not blocking the GUI thread.
        QTimer::singleShot(0, this, [&] {
            fired = true;
            searchingWhenFired = view.Searching();
        });
        QTRY_VERIFY(fired);
        QVERIFY(searchingWhenFired);
        // While the search runs, the progress bar, cancel button and status text are shown and the
        // hint is hidden; after the search the reverse holds.
        QTRY_VERIFY(Find<QProgressBar>(w.page, "EphemerisProgress")->isVisible());
        QVERIFY(Find<QToolButton>(w.page, "EphemerisCancel")->isVisible());
        QVERIFY(!Find<QLabel>(w.page, "EphemerisStatus")->text().isEmpty());
        QVERIFY(Find<QLabel>(w.page, "EphemerisStatus")->isVisible());
        QVERIFY(!Find<QLabel>(w.page, "EphemerisHint")->isVisible());

        // The meetings arrive, equal to those of the direct search, and are drawn.
        QVERIFY(WaitForEvents(*w.window));
        QCOMPARE(finished.count(), 1);
        // After the search the ephemeris is free again.
        QVERIFY(w.window->Model().Ephemeris().Free());
        CompareWithDirectSearch(*w.window, w.canvas);
        QTRY_VERIFY(!Find<QProgressBar>(w.page, "EphemerisProgress")->isVisible());
        QVERIFY(Find<QLabel>(w.page, "EphemerisStatus")->text().isEmpty());
        QVERIFY(Find<QLabel>(w.page, "EphemerisHint")->isVisible());
        // Another dial draws the kept events without a search.
        QTest::mouseClick(Find<QRadioButton>(w.page, "EphemerisDial45"), Qt::LeftButton);
        w.canvas->repaint();
        QVERIFY(!view.Searching());
        QVERIFY(Dots(w.canvas->Picture()).size() > 0);
    }

    void secondPeriodChangeCancelsTheFirst() {
        tEphemerisWindow w;
        Open(w);
        tEphemerisView view(w.window->Model(), tOneTwoCo::one);
        QSignalSpy finished(&w.window->Model().EphemerisSearch(), &tEphemerisSearch::Finished);
        QTest::mouseClick(Find<QToolButton>(w.page, "EphemerisLater"), Qt::LeftButton);
        w.canvas->repaint();
        QVERIFY(view.Searching());
        // Stores the first query, to check that the second one covers a later range.
        const tEphemerisQuery first = view.Query();
        QTest::mouseClick(Find<QToolButton>(w.page, "EphemerisLater"), Qt::LeftButton);
        w.canvas->repaint();
        QVERIFY(view.Searching());
        // The second period begins after the first one ends, with one day of slack.
        QVERIFY(view.Query().fromJd > first.toJd - 1);
        QVERIFY(WaitForEvents(*w.window));
        // Only the second search ended; nothing of the first arrives later.
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
        CompareWithDirectSearch(*w.window, w.canvas);
        // Every stored meeting lies inside the second query's range, so no results from the first
        // search were merged in.
        for (const tEphemerisMeeting& m : w.window->Model().Slot(tOneTwoCo::one).ephemeris.events.meetings)
            QVERIFY(m.jdUt >= view.Query().fromJd && m.jdUt <= view.Query().toJd);
    }

    void cancelKeepsTheCurvesAndAListWaitsForNoSearch() {
        tEphemerisWindow w;
        Open(w);
        tProgramModel& model = w.window->Model();
        tEphemerisView view(model, tOneTwoCo::one);

        // Cancel: the curves stay without meetings, and no search starts again
        // by itself for the same period.
        QTest::mouseClick(Find<QToolButton>(w.page, "EphemerisLater"), Qt::LeftButton);
        w.canvas->repaint();
        QVERIFY(view.Searching());
        // Waits until the cancel button is shown, then clicks it.
        QTRY_VERIFY(Find<QToolButton>(w.page, "EphemerisCancel")->isVisible());
        QTest::mouseClick(Find<QToolButton>(w.page, "EphemerisCancel"), Qt::LeftButton);
        QVERIFY(WaitForEvents(*w.window));
        w.canvas->repaint();
        QVERIFY(!view.Searching());
        QVERIFY(model.Ephemeris().Free());
        QVERIFY(Dots(w.canvas->Picture()).empty());
        // The status shows the model's "EphemerisCancelled" text until a new search begins.
        QTRY_COMPARE(Find<QLabel>(w.page, "EphemerisStatus")->text(), model.Text(QStringLiteral("EphemerisCancelled")));
        QTRY_VERIFY(!Find<QToolButton>(w.page, "EphemerisCancel")->isVisible());

        // The next period searches again; a list request meanwhile stops the
        // search and runs, the view waits for the list and then searches.
        QTest::mouseClick(Find<QToolButton>(w.page, "EphemerisLater"), Qt::LeftButton);
        w.canvas->repaint();
        QVERIFY(view.Searching());
        QSignalSpy finished(&model.EphemerisSearch(), &tEphemerisSearch::Finished);
        // Does the same as ListPos, but takes the list function as a parameter.
        const auto position = [](int (*listCode)(int, tLilith), int size, int c) {
            for (int p = 0; p < size; ++p)
                if (listCode(p, tLilith::Mean) == c)
                    return p;
            return -1;
        };
        model.Selections() = {position(&BirthListCode, kBirthListSize, code::Sun),
                              position(&TransitListCode, kTransitListSize, code::Jupiter), 0};
        // The list request stops the view's search and runs on its own worker; repainting does not
        // restart the search while the list holds the ephemeris.
        Find<QToolButton>(w.page, "ButtonList")->click();
        QVERIFY(model.Lists().Running());
        QVERIFY(!model.EphemerisSearch().Running());
        QVERIFY(!view.Searching());
        w.canvas->repaint();
        QVERIFY(!model.EphemerisSearch().Running());  // not while the list worker has the ephemeris
        // Blocks until the list worker is done.
        QVERIFY(model.Lists().Wait(-1));
        // After the list, the view searches again; the search may already have finished when this
        // check is made.
        QTRY_VERIFY(model.EphemerisSearch().Running() || finished.count() > 0);
        QVERIFY(WaitForEvents(*w.window));
        // The search stopped by the list request adds no Finished signal, so only the resumed
        // search is counted.
        QCOMPARE(finished.count(), 1);
        CompareWithDirectSearch(*w.window, w.canvas);
    }
};

QTEST_MAIN(EphemerisViewTest)
#include "EphemerisViewTest.moc"
