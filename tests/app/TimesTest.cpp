#include "ProgramFolder.h"

#include "app/model/AtlasRoundTrip.h"
#include "app/model/ChartFileCommands.h"
#include "app/model/Commands.h"
#include "app/model/EphemerisView.h"
#include "app/model/ListCommands.h"
#include "app/model/ProgramModel.h"
#include "app/model/ZoneOrigin.h"

#include "atlas/ZoneEvaluation.h"
#include "atlasconv/AtlasBuilder.h"
#include "atlasconv/GeoNames.h"
#include "core/Bodies.h"
#include "core/Clock.h"
#include "core/Ephemeris.h"
#include "drawing/EphemerisDrawing.h"
#include "core/SelectionLists.h"
#include "files/AafFile.h"
#include "timeseries/ShownTime.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <swephexp.h>

#include <cmath>

using namespace ortolan;

namespace {

// The atlas dialog as a user works it: the place of the input searched and
// the first entry taken.
class tPickFirstPlace : public tAtlasWindows {
public:
    bool RunDownloadWindow(tAtlasModel&) override { return false; }
    bool RunAtlasDialog(tAtlasModel& atlas) override {
        tAtlasDialogModel& d = atlas.Dialog();
        d.FormActivate();
        d.Search();
        d.Select(-1);
        d.FormDeactivate();
        return d.acceptEnabled;
    }
};

} // namespace

// Times a user can trust through the program model: list lines on the clock
// of the chart's place, a loaded line at the same moment, the one calendar of
// early dates, and where a chart's zone came from.
class TimesTest : public QObject {
    Q_OBJECT

private:
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(14, 5, 9), QTimeZone("Europe/Berlin"))};
    QTemporaryDir dir_;

    tProgramFolder folder_;

    static tGeoNamesPlace Place(const char* name, const char* cc, const char* admin1, double lon, double lat,
                                const char* zone) {
        tGeoNamesPlace p;
        p.name = p.asciiName = QString::fromUtf8(name);
        p.country = QString::fromLatin1(cc);
        p.admin1 = QString::fromLatin1(admin1);
        p.lon = lon;
        p.lat = lat;
        p.zone = zone;
        return p;
    }
    // A program folder with an atlas of Berlin and Sydney, built by the converter.
    void MakeProgram() {
        QFile ini(folder_.dir.filePath("settings/dirs.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Directories]\nEpheDir=/usr/share/libswe/ephe\nHelpDir=help\nAtlasDir=atlas\n");
        ini.close();
        tBuildOptions options;
        options.atlasDir = folder_.dir.filePath("atlas");
        options.tzdataVersion = QStringLiteral("test");
        const tBuildReport r = BuildAtlas({Place("Berlin", "DE", "16", 13.4105, 52.5244, "Europe/Berlin"),
                                           Place("Sydney", "AU", "02", 151.2073, -33.8679, "Australia/Sydney")},
                                          {{"DE.16", "Berlin"}, {"AU.02", "New South Wales"}}, options);
        QVERIFY(r.errors.isEmpty());
    }
    void Init(tProgramModel& model) {
        model.Initialise(folder_.Path(), QLocale(QLocale::German, QLocale::Germany));
        model.Now(tOneTwoCo::one);
        model.Now(tOneTwoCo::two);
    }
    static int Pos(int code, bool transit) {
        const int size = transit ? kTransitListSize : kBirthListSize;
        for (int p = 0; p < size; ++p)
            if ((transit ? TransitListCode(p, tLilith::Mean) : BirthListCode(p, tLilith::Mean)) == code)
                return p;
        return -1;
    }
    static bool WaitForList(tProgramModel& model) {
        QSignalSpy done(&model.Lists(), &tTransitLists::SearchFinished);
        return model.Lists().Running() ? done.wait(120000) : true;
    }
    static QDateTime Utc(double jdUt) {
        return QDateTime::fromMSecsSinceEpoch(qint64(std::llround((jdUt - 2440587.5) * 86400000.0)), Qt::UTC);
    }

private slots:
    void initTestCase() { MakeProgram(); }

    // Moon over Sun for three years from the chart: lines on both sides of
    // the clock changes of both hemispheres. Each line shows the place's clock
    // time at its instant; a line loaded as a chart has the line's moment.
    void listTimesAreTheClockOfThePlace_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("lon");
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("iana");
        QTest::addColumn<QString>("times");
        QTest::newRow("Berlin") << "Berlin" << "DE" << "13°24 E" << "52°31 N" << "12.03.1990" << "+1" << "Europe/Berlin"
                                << "times: Berlin, CET/CEST";
        QTest::newRow("Sydney") << "Sydney" << "AU" << "151°12 E" << "33°52 S" << "12.07.1990" << "+10" << "Australia/Sydney"
                                << "times: Sydney, AEST/AEDT";
    }
    void listTimesAreTheClockOfThePlace() {
        QFETCH(QString, place);
        QFETCH(QString, country);
        QFETCH(QString, lon);
        QFETCH(QString, lat);
        QFETCH(QString, date);
        QFETCH(QString, zone);
        QFETCH(QString, iana);
        QFETCH(QString, times);
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.SelectLanguage(0);  // English
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        in.person = QStringLiteral("Anna");
        in.date = date;  // in the years of summer time: the list spans the chart's years
        in.time = QStringLiteral("14:30:00");
        in.tz = zone;
        in.lon = lon;
        in.lat = lat;
        in.place = place;
        in.country = country;
        model.SetSaveMarks(tOneTwoCo::one, false);
        model.Selections() = {Pos(code::Sun, false), Pos(code::Moon, true), 0};
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QVERIFY(WaitForList(model));
        const tSlotList& list = model.Lists().List(tOneTwoCo::one);
        QCOMPARE(list.request.times.description, times);
        const QTimeZone tz(iana.toLatin1());
        QMap<int, int> rowOfOffset;  // a line of each offset shown
        int aspects = 0;
        for (int i = 0; i < int(list.result.hits.size()); ++i) {
            const tListHit& h = list.result.hits[size_t(i)];
            if (h.event != tHitEvent::Aspect)
                continue;
            ++aspects;
            const QDateTime utc = Utc(h.hit.When);
            const int offset = tz.offsetFromUtc(utc) / 60;
            const tShownTime shown = ShownTimeOf(list.request, h.hit.When);
            QCOMPARE(int(shown.offsetMinutes), offset);
            // The line shows the place's clock time of its instant.
            const QDateTime local = utc.addSecs(offset * 60);
            const double seconds = local.time().msecsSinceStartOfDay() / 1000.0;
            const int hour = int(seconds / 3600.0);
            const int minute = std::min(59, int(std::lround((seconds - hour * 3600.0) / 60.0)));
            const QString clock = QStringLiteral("%1:%2 ").arg(hour, 2).arg(minute, 2, 10, QLatin1Char('0'));
            QVERIFY2(h.line.contains(clock), qPrintable(h.line + " / " + clock));
            QVERIFY2(h.line.contains(QString::number(local.date().year())), qPrintable(h.line));
            rowOfOffset.insert(offset, i);
        }
        QVERIFY2(aspects > 30, qPrintable(QString::number(aspects)));
        // Lines on both sides of the changes: winter and summer offsets.
        QCOMPARE(rowOfOffset.size(), 2);
        const int winter = rowOfOffset.first(), summer = rowOfOffset.last();

        // Loaded as chart two, a summer and a winter line keep their moments.
        for (int row : {summer, winter}) {
            model.SetActiveSlot(tOneTwoCo::one);
            QVERIFY(tListCommands(model).CellClick(tOneTwoCo::one, row).has_value());
            dialogs.answer = tDialogs::No;
            QVERIFY(tListCommands(model).LoadInto(tOneTwoCo::two));
            const tSlotState& two = model.Slot(tOneTwoCo::two);
            const double when = list.result.hits[size_t(row)].hit.When;
            const int offset = tz.offsetFromUtc(Utc(when)) / 60;
            QCOMPARE(two.input.tz, QStringLiteral("+%1").arg(offset / 60));
            QCOMPARE(two.input.dstState, row == summer ? 1 : 0);
            QVERIFY2(std::abs(two.chartData.julianDay - when) < 30.0 / 86400.0,
                     qPrintable(QString::number((two.chartData.julianDay - when) * 86400.0)));
        }

        // The preference: the chart's fixed zone, or UT.
        model.SetActiveSlot(tOneTwoCo::one);
        model.Options().listTimes = int(tListTimes::ChartZone);
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QVERIFY(WaitForList(model));
        QCOMPARE(model.Lists().List(tOneTwoCo::one).request.times.description, QStringLiteral("times: UT") + zone);
        model.Options().listTimes = int(tListTimes::UT);
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QVERIFY(WaitForList(model));
        const tSlotList& ut = model.Lists().List(tOneTwoCo::one);
        QCOMPARE(ut.request.times.description, QStringLiteral("times: UT"));
        QCOMPARE(ShownTimeOf(ut.request, ut.result.hits.front().hit.When).offsetMinutes, 0.0);
    }

    // A chart whose zone disagrees with its place's clock keeps its own zone.
    void aTypedZoneUnlikeThePlaceKeepsTheFixedZone() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.SelectLanguage(0);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        in.date = QStringLiteral("12.07.1990");
        in.time = QStringLiteral("14:30:00");
        in.tz = QStringLiteral("0");  // a chart kept in UT
        in.lon = QStringLiteral("13°24 E");
        in.lat = QStringLiteral("52°31 N");
        in.place = QStringLiteral("Berlin");
        in.country = QStringLiteral("DE");
        model.Selections() = {Pos(code::Sun, false), Pos(code::Moon, true), 0};
        tCommands(model).ListCalcClick(tOneTwoCo::one);
        QVERIFY(WaitForList(model));
        QCOMPARE(model.Lists().List(tOneTwoCo::one).request.times.description, QStringLiteral("times: UT"));
        QVERIFY(!model.Lists().List(tOneTwoCo::one).request.times.zoneAt);
    }

    // An unmarked date before 15.10.1582 is Julian in the window, in a chart
    // file and in the atlas, as on the command line (JD 2269004 at noon UT).
    void earlyDatesAreJulianOnEveryRoad() {
        const double julian = swe_julday(1500, 3, 12, 13.5, SE_JUL_CAL);
        QCOMPARE(julian, 2269004.0625);
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        in.date = QStringLiteral("12.03.1500");
        in.time = QStringLiteral("14:30");
        in.tz = QStringLiteral("+1");
        in.lon = QStringLiteral("13°24 E");
        in.lat = QStringLiteral("52°31 N");
        model.SetActiveSlot(tOneTwoCo::one);
        QVERIFY(model.CalcAll());
        QCOMPARE(in.date, QStringLiteral("12.03.1500j"));
        QCOMPARE(model.Slot(tOneTwoCo::one).chartData.julianDay, julian);

        const QString path = dir_.filePath(QStringLiteral("early.aaf"));
        WriteAafLines(path, {"#A93:Doe,*,m,12.3.1500,14:30,Berlin,D", "#B93:*,52n31,013e24,01e00,0"});
        model.SetSaveMarks(tOneTwoCo::one, false);
        QVERIFY(tChartFileCommands(model).LoadHoroscope(path));
        QCOMPARE(model.Slot(tOneTwoCo::one).chartData.julianDay, julian);

        // The atlas reads the same local moment from the marked and the unmarked date.
        const tTextContext& ctx = model.TextContext();
        QCOMPARE(ZoneMomentFromTexts(ctx, QStringLiteral("12.03.1500"), QStringLiteral("14:00")),
                 ZoneMomentFromTexts(ctx, QStringLiteral("12.03.1500j"), QStringLiteral("14:00")));
        QVERIFY(ZoneMomentFromTexts(ctx, QStringLiteral("12.03.1500g"), QStringLiteral("14:00")) !=
                ZoneMomentFromTexts(ctx, QStringLiteral("12.03.1500"), QStringLiteral("14:00")));
    }

    // A zone the atlas wrote follows a new date of the chart (the label still
    // names the atlas); a zone typed over it stays, labelled as typed.
    void atlasZoneFollowsTheDateATypedZoneStays() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.SelectLanguage(0);
        tSlotState& slot = model.Slot(tOneTwoCo::one);
        tChartInput& in = slot.input;
        in.date = QStringLiteral("01.07.2024");
        in.time = QStringLiteral("12:00:00");
        in.place = QStringLiteral("Berlin");
        in.country = QStringLiteral("DE");
        tPickFirstPlace windows;
        QVERIFY(ButtonAtlasClick(model, tAtlasOpener::InputOne, windows));
        QCOMPARE(in.tz.trimmed(), QStringLiteral("+2"));
        QCOMPARE(in.tzname, QStringLiteral("CEST"));
        QCOMPARE(in.dstState, 1);
        QCOMPARE(ZoneOriginText(model, tOneTwoCo::one), QStringLiteral("zone from the atlas: Europe/Berlin"));

        // January: the place's clocks showed CET. The chart is computed on it.
        const QTimeZone berlin("Europe/Berlin");
        const auto utJd = [&](QDate d) {
            const QDateTime utc = QDateTime(d, QTime(12, 0), berlin).toUTC();
            return JulianDay(utc.date().year(), utc.date().month(), utc.date().day(),
                             utc.time().msecsSinceStartOfDay() / 3600000.0, true);
        };
        in.date = QStringLiteral("15.01.2024");
        model.SetActiveSlot(tOneTwoCo::one);
        QVERIFY(model.CalcAll());
        QCOMPARE(in.tz.trimmed(), QStringLiteral("+1"));
        QCOMPARE(in.tzname, QStringLiteral("CET"));
        QCOMPARE(in.dstState, 0);
        QCOMPARE(ZoneOriginText(model, tOneTwoCo::one), QStringLiteral("zone from the atlas: Europe/Berlin"));
        QVERIFY(std::abs(slot.chartData.julianDay - utJd(QDate(2024, 1, 15))) < 1.0 / 86400.0);

        // Back in summer, then a zone typed by hand: it stays on a new date.
        in.date = QStringLiteral("01.08.2024");
        QVERIFY(model.CalcAll());
        QCOMPARE(in.tz.trimmed(), QStringLiteral("+2"));
        QVERIFY(std::abs(slot.chartData.julianDay - utJd(QDate(2024, 8, 1))) < 1.0 / 86400.0);
        in.tz = QStringLiteral("+3");
        in.date = QStringLiteral("15.01.2024");
        QVERIFY(model.CalcAll());
        QCOMPARE(in.tz, QStringLiteral("+3"));
        QCOMPARE(ZoneOriginText(model, tOneTwoCo::one), QStringLiteral("zone as typed"));
    }

    // The graphic ephemeris of a Berlin chart shows and loads its moments on
    // the place's clock: summer time in June, not the chart's winter zone.
    void ephemerisMomentsAreOnThePlaceClock() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.SelectLanguage(0);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        in.person = QStringLiteral("Anna");
        in.date = QStringLiteral("12.03.1990");
        in.time = QStringLiteral("14:30:00");
        in.tz = QStringLiteral("+1");
        in.lon = QStringLiteral("13°24 E");
        in.lat = QStringLiteral("52°31 N");
        in.place = QStringLiteral("Berlin");
        in.country = QStringLiteral("DE");
        model.SetActiveSlot(tOneTwoCo::one);
        QVERIFY(model.CalcAll());
        model.SetSaveMarks(tOneTwoCo::one, false);
        model.SetSaveMarks(tOneTwoCo::two, false);

        tEphemerisView view(model, tOneTwoCo::one);
        view.SetPeriodIndex(0);  // one month
        model.Slot(tOneTwoCo::one).ephemeris.first = QDate(2025, 6, 1);
        view.Picture(QSizeF(1200, 700));
        const tEphemerisViewState& s = model.Slot(tOneTwoCo::one).ephemeris;
        const QPointF point = s.geometry.plot.center();
        const auto at = EphemerisPointAt(s.geometry, s.curves, point);
        QVERIFY(at.has_value());
        const QDateTime utc = Utc(at->jdUt);
        const QDateTime local = utc.toTimeZone(QTimeZone("Europe/Berlin"));
        QCOMPARE(local.offsetFromUtc(), 7200);
        const QString hover = view.HoverText(point);
        QVERIFY2(hover.contains(local.time().toString(QStringLiteral("HH:mm"))),
                 qPrintable(hover + " / " + local.toString(Qt::ISODate)));

        dialogs.answer = tDialogs::No;
        QVERIFY(view.ClickAt(point));
        const tSlotState& two = model.Slot(tOneTwoCo::two);
        QCOMPARE(two.input.tz.trimmed(), QStringLiteral("+2"));
        QCOMPARE(two.input.tzname, QStringLiteral("CEST"));
        QCOMPARE(two.input.dstState, 1);
        QVERIFY(std::abs(two.chartData.julianDay - at->jdUt) < 1.0 / 1440.0);
    }

    // Beside the zone field: typed, from the atlas (until a field it wrote
    // changes) or local mean time.
    void zoneOriginIsShown() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.SelectLanguage(0);
        tSlotState& slot = model.Slot(tOneTwoCo::one);
        slot.input.tz = QStringLiteral("+1");
        slot.input.place = QStringLiteral("Berlin");
        QCOMPARE(ZoneOriginText(model, tOneTwoCo::one), QStringLiteral("zone as typed"));
        slot.atlasZone = {QStringLiteral("+1"), QStringLiteral("Berlin"), QStringLiteral("Europe/Berlin"), {}, {}, {}};
        QCOMPARE(ZoneOriginText(model, tOneTwoCo::one), QStringLiteral("zone from the atlas: Europe/Berlin"));
        slot.input.tz = QStringLiteral("+2");
        QCOMPARE(ZoneOriginText(model, tOneTwoCo::one), QStringLiteral("zone as typed"));
        slot.input.tz = QStringLiteral("L");
        QCOMPARE(ZoneOriginText(model, tOneTwoCo::one), QStringLiteral("local mean time from the longitude"));
    }
};

QTEST_MAIN(TimesTest)
#include "TimesTest.moc"
