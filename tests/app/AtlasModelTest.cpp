/*
 * Checks the atlas lookup end to end through tProgramModel. Each case calls MakeProgram to build a
 * small atlas with BuildAtlas in a temporary program folder, then starts a model on it with a
 * fixed clock and recording dialogs. The atlas is then driven in one of two ways: scripted
 * tAtlasWindows subclasses call the dialog model's FormActivate, Search, Select and FormDeactivate
 * in that order, or timers click the real Qt windows while they run modal. Results are read back
 * from the chart slot inputs, the preferences and the recorded messages. Some cases point the
 * download model at a port with no server, or at a silent QTcpServer, to see the countries window
 * without a network answer.
 */
#include "ProgramFolder.h"

#include "app/AtlasDownloadWindow.h"
#include "app/AtlasWindows.h"
#include "app/model/AtlasRoundTrip.h"
#include "app/model/PlaceOffer.h"
#include "app/model/ProgramModel.h"
#include "atlas/AtlasDownload.h"
#include "atlasconv/AtlasBuilder.h"

#include "core/Clock.h"
#include "core/ZoneText.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <QTest>
#include <QTimeZone>

using namespace ortolan;

namespace {

// Builds one GeoNames record with the display name and the ASCII name set from the same UTF-8
// text. The country and admin1 codes are what BuildAtlas joins with its region table: "DE" and
// "02" meet the entry "DE.02", which is why the list entry later reads "München (Bavaria)".
tGeoNamesPlace Place(const char* name, const char* cc, const char* admin1, double lon, double lat, const char* zone)
{
    tGeoNamesPlace p;
    p.name = p.asciiName = QString::fromUtf8(name);
    p.country = QString::fromLatin1(cc);
    p.admin1 = QString::fromLatin1(admin1);
    p.lon = lon;
    p.lat = lat;
    p.zone = zone;
    return p;
}

// Works the atlas dialog as a user would: search, select the first place,
// accept. Counts the windows shown.
class tScriptedAtlasWindows : public tAtlasWindows {
public:
    // Only counts the call and answers false, so any path that needs the countries window ends
    // without a place being taken, as the unknown-country cases expect.
    bool RunDownloadWindow(tAtlasModel&) override
    {
        ++downloads;
        return false;
    }
    // Follows the real window's order. The messages from FormActivate and Select are collected in
    // infos, and the list after Search is kept in entries. Select gets row -1 and a callback that
    // records the question asked for a repeated clock hour and gives overlapAnswer as the reply.
    bool RunAtlasDialog(tAtlasModel& atlas) override
    {
        ++dialogs;
        tAtlasDialogModel& d = atlas.Dialog();
        infos << d.FormActivate();
        d.Search();
        entries = d.lb_places;
        infos << d.Select(-1, [&](const QString& msg, const QString&) {
            asked << msg;
            return overlapAnswer;
        });
        d.FormDeactivate();
        // Counts as accepted only when the dialog enabled its accept button and the case did not
        // set accept to false.
        return d.acceptEnabled && accept;
    }
    int downloads = 0;
    int dialogs = 0;
    // Set to false, the scripted user declines a place even when the dialog would allow accepting
    // it.
    bool accept = true;
    // Reply to the repeated-hour question; repeatedHourIsAskedWithTheLanguageText shows true picks
    // the summer-time reading (+2, dstState 1).
    bool overlapAnswer = false;
    QStringList infos, asked, entries;
};

// Searches one place by name in the dialog's country and accepts it.
class tPlaceAtlasWindows : public tAtlasWindows {
public:
    explicit tPlaceAtlasWindows(QString name) : name_(std::move(name)) {}
    bool RunDownloadWindow(tAtlasModel&) override { return false; }
    // Keeps the country FormActivate brings from the calling form and searches only by name. The
    // result is acceptEnabled alone, so a name missing from the atlas, such as Atlantis, ends like
    // a cancel.
    bool RunAtlasDialog(tAtlasModel& atlas) override
    {
        tAtlasDialogModel& d = atlas.Dialog();
        d.FormActivate();
        d.atlas_place = name_;
        d.Search();
        d.Select(-1);
        d.FormDeactivate();
        return d.acceptEnabled;
    }

private:
    QString name_;
};

// Builds a UTC moment; the clock cases feed these to tFixedClock::Set.
QDateTime Utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

// Runs `work` on the modal dialog named `name` once it is shown (dialogs may
// run local event loops before they become modal).
void WhenModal(QObject* context, const QString& name, std::function<void(QDialog*)> work)
{
    // Polls every 10 ms. qobject_cast yields null when no modal widget is up or it is not a
    // QDialog, and then the poll reschedules itself. Because the timer has a context, polling
    // stops once that object is destroyed; otherwise it keeps going until a dialog with the given
    // object name is modal.
    QTimer::singleShot(10, context, [context, name, work] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->objectName() == name)
            work(dialog);
        else
            WhenModal(context, name, work);
    });
}

} // namespace

// The atlas round trip through the program model, on an atlas the converter
// builds in the program's atlas folder.
class AtlasModelTest : public QObject {
    Q_OBJECT

private:
    // Clock for cases that do not move time: 14:05:09 in Berlin on 1 July 2024, which is summer
    // time.
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(14, 5, 9), QTimeZone("Europe/Berlin"))};
    // Passed to Initialise; the expected dates are in the day.month.year form, such as 01.07.2024.
    const QLocale german_{QLocale::German, QLocale::Germany};

    // Writes a dirs.ini whose AtlasDir is the relative "atlas", then builds the databases into
    // that folder so the model finds them on Initialise.
    void MakeProgram(tProgramFolder& folder)
    {
        QFile ini(folder.dir.filePath("settings/dirs.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Directories]\nEpheDir=/usr/share/libswe/ephe\nHelpDir=help\nAtlasDir=atlas\n");
        ini.close();
        tBuildOptions options;
        options.atlasDir = folder.dir.filePath("atlas");
        options.tzdataVersion = QStringLiteral("test");
        // Three places in two countries. The region table names only the German regions, yet the
        // relocation case still expects the list entry "New York City (New York)".
        const tBuildReport r = BuildAtlas({Place("München", "DE", "02", 11.5755, 48.1374, "Europe/Berlin"),
                                           Place("Berlin", "DE", "16", 13.4105, 52.5244, "Europe/Berlin"),
                                           Place("New York City", "US", "NY", -74.006, 40.7143, "America/New_York")},
                                          {{"DE.02", "Bavaria"}, {"DE.16", "Berlin"}}, options);
        QVERIFY(r.errors.isEmpty());
    }

private slots:
    // No preferences file: the offer stands above the charts; the place
    // taken from the atlas becomes the default place with its zone, and Now
    // shows that place's clock time in every season, the day after midnight
    // included, also across a change of summer time in a running program.
    void firstStartOffersThePlaceAndNowKeepsItsClockTime()
    {
        tProgramFolder folder;
        MakeProgram(folder);
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;  // the chart of the moment before is not saved
        // A clock of its own, starting at 10:00 UTC, which the loop below moves case by case.
        tFixedClock clock(Utc(2024, 7, 1, 10, 0));
        tProgramModel model(clock, dialogs);
        model.Initialise(folder.Path(), german_);
        // A fresh folder has no preferences file, which is what makes the offer visible.
        QVERIFY(model.PlaceOfferVisible());
        QCOMPARE(tPlaceOffer(model).Text(), QStringLiteral("For the time being, charts of the present moment use 0\u00B000 W / 0\u00B000 S."));
        model.Now(tOneTwoCo::one);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        QCOMPARE(in.tz, FormatZoneText(0));  // the clock's own zone (UTC) until a place is set

        tPlaceAtlasWindows windows(QStringLiteral("Berlin"));
        // SetPlace runs the atlas through the scripted window. It returns true only when the place
        // was accepted, and that also ends the offer.
        QVERIFY(tPlaceOffer(model).SetPlace(windows));
        QVERIFY(!model.PlaceOfferVisible());
        QCOMPARE(model.Prefs().defPlace, QStringLiteral("Berlin"));
        QCOMPARE(model.Prefs().defCountry, QStringLiteral("DE"));
        QCOMPARE(model.Prefs().defZone, QStringLiteral("de"));
        // The chart of the present moment moved to the place at once.
        QCOMPARE(in.place, QStringLiteral("Berlin"));
        QVERIFY(in.lat.startsWith(QStringLiteral("52\u00B031")));
        // 10:00 UTC on 1 July is 12:00 in Berlin under summer time, hence "+2" and a time starting
        // with 12:00.
        QCOMPARE(in.tz, QStringLiteral("+2"));
        QCOMPARE(in.time.left(5), QStringLiteral("12:00"));

        // Each row moves the clock and reruns Now on the same slot, so the same input fields are
        // checked again. Three of the rows are worked examples. On 31 December, 23:30 UTC plus 1
        // hour gives 00:30 on the next day and year. On 31 March 2024, clocks jump at 01:00 UTC,
        // so 00:59 UTC reads 01:59 +1 and 01:00 UTC reads 03:00 +2. On 27 October they go back at
        // 01:00 UTC, so both 00:30 UTC and 01:30 UTC read 02:30, once +2 and once +1.
        struct {
            QDateTime utc;
            const char* date;
            const char* time;
            const char* tz;
            int dst;
        } const cases[] = {
            {Utc(2024, 7, 1, 10, 0), "01.07.2024", "12:00", "+2", 1},
            {Utc(2025, 1, 15, 10, 0), "15.01.2025", "11:00", "+1", 0},
            {Utc(2024, 12, 31, 23, 30), "01.01.2025", "00:30", "+1", 0},
            {Utc(2024, 3, 31, 0, 59), "31.03.2024", "01:59", "+1", 0},   // before summer time
            {Utc(2024, 3, 31, 1, 0), "31.03.2024", "03:00", "+2", 1},    // its first minute
            {Utc(2024, 10, 27, 0, 30), "27.10.2024", "02:30", "+2", 1},  // the hour shown twice, first
            {Utc(2024, 10, 27, 1, 30), "27.10.2024", "02:30", "+1", 0},  // and second time
        };
        for (const auto& c : cases) {
            clock.Set(c.utc);
            model.Now(tOneTwoCo::one);
            // The UTC moment in ISO form goes into each failure message to show which row failed.
            const QString what = c.utc.toString(Qt::ISODate);
            QVERIFY2(in.date == QLatin1String(c.date), qPrintable(what + " " + in.date));
            QVERIFY2(in.time.left(5) == QLatin1String(c.time), qPrintable(what + " " + in.time));
            QVERIFY2(in.tz == QLatin1String(c.tz), qPrintable(what + " " + in.tz));
            QCOMPARE(in.dstState, c.dst);
            // The zone's name in force: the summer name while summer time is.
            QCOMPARE(in.tzname, c.dst == 1 ? QStringLiteral("CEST") : QStringLiteral("CET"));
        }

        // Kept in the preferences: the next start uses the place and offers nothing.
        tProgramModel again(clock, dialogs);
        // A second model on the same folder reads the preferences that SetPlace wrote, so it
        // exposes them as Options and shows no offer.
        again.Initialise(folder.Path(), german_);
        QVERIFY(!again.PlaceOfferVisible());
        QCOMPARE(again.Options().defaultZone, QStringLiteral("de"));
        QCOMPARE(again.Options().defaultPlace, QStringLiteral("Berlin"));
        // In January the stored zone gives +1, which shows the zone is kept rather than a fixed
        // offset.
        clock.Set(Utc(2025, 1, 15, 10, 0));
        again.Now(tOneTwoCo::two);
        QCOMPARE(again.Slot(tOneTwoCo::two).input.tz, QStringLiteral("+1"));
        QVERIFY(dialogs.errors.isEmpty());
    }

    // Dismissed, the offer does not come back, and the default place stays.
    void dismissedOfferDoesNotComeBack()
    {
        tProgramFolder folder;
        MakeProgram(folder);
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        QVERIFY(model.PlaceOfferVisible());
        // Cancelled in the atlas: still offered.
        tPlaceAtlasWindows nowhere(QStringLiteral("Atlantis"));
        // "Atlantis" is not in the atlas, so the scripted window cannot accept and SetPlace fails
        // with the offer still standing.
        QVERIFY(!tPlaceOffer(model).SetPlace(nowhere));
        QVERIFY(model.PlaceOfferVisible());
        // Dismiss writes the preferences file, checked below; without that file the next start
        // would offer again.
        tPlaceOffer(model).Dismiss();
        QVERIFY(!model.PlaceOfferVisible());
        QVERIFY(QFile::exists(model.PreferencesPath()));
        tProgramModel again(clock_, dialogs);
        again.Initialise(folder.Path(), german_);
        QVERIFY(!again.PlaceOfferVisible());
        // The default place stays as the offer text gave it: longitude 0°00 W and no zone.
        QCOMPARE(again.Options().defaultLon, QStringLiteral("0\u00B000 W"));
        QVERIFY(again.Options().defaultZone.isEmpty());
        QVERIFY(dialogs.errors.isEmpty());
    }

    // The lists come from the databases MakeProgram built: codes DE and US with their long names.
    // CountryIndex finds " us " at 1, so the lookup trims the spaces and ignores the letter case.
    void countryListsComeFromTheInstalledDatabases()
    {
        tProgramFolder folder;
        MakeProgram(folder);
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        QCOMPARE(model.Atlas().CountryListShort(), (QStringList{"DE", "US"}));
        QCOMPARE(model.Atlas().CountryListLong(), (QStringList{"Germany", "United States"}));
        QCOMPARE(model.Atlas().CountryIndex(" us "), 1);
    }

    void inputPanelTakesPlaceCoordinatesAndZone()
    {
        tProgramFolder folder;
        MakeProgram(folder);
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        // The name is lower case and has no umlaut, yet the one expected entry is München, so the
        // search matches it.
        in.place = QStringLiteral("munchen");
        in.country = QStringLiteral("DE");
        in.date = QStringLiteral("01.07.1990");
        in.time = QStringLiteral("12:00");
        tScriptedAtlasWindows windows;
        // Counts the SlotCalculated signals to show one calculation follows the take-over.
        QSignalSpy calculated(&model, &tProgramModel::SlotCalculated);
        // DE is installed, so no countries window opens. A July 1990 date gives Berlin summer
        // time: +2, dstState 1, CEST.
        QVERIFY(ButtonAtlasClick(model, tAtlasOpener::InputOne, windows));
        QCOMPARE(windows.downloads, 0);
        QCOMPARE(windows.entries, QStringList{QString::fromUtf8("München (Bavaria)")});
        QCOMPARE(in.place, QString::fromUtf8("München"));
        QCOMPARE(in.country, QStringLiteral("DE"));
        QCOMPARE(in.tz, QStringLiteral("+2"));
        QCOMPARE(in.dstState, 1);
        QCOMPARE(in.tzname, QStringLiteral("CEST"));  // the name in force in July
        QVERIFY(in.lon.startsWith(QStringLiteral("11\u00B035")));
        QVERIFY(in.lat.startsWith(QStringLiteral("48\u00B008")));
        QCOMPARE(calculated.count(), 1);
        QVERIFY(dialogs.errors.isEmpty());
    }

    // On 27.10.2024 the time 02:30 happens twice in Berlin. Select asks through the callback with
    // the text under aMsgOverlap, and answering true keeps summer time.
    void repeatedHourIsAskedWithTheLanguageText()
    {
        tProgramFolder folder;
        MakeProgram(folder);
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        tChartInput& in = model.Slot(tOneTwoCo::two).input;
        in.place = QStringLiteral("Berlin");
        in.country = QStringLiteral("DE");
        in.date = QStringLiteral("27.10.2024");
        in.time = QStringLiteral("02:30");
        tScriptedAtlasWindows windows;
        windows.overlapAnswer = true;
        QVERIFY(ButtonAtlasClick(model, tAtlasOpener::InputTwo, windows));
        QCOMPARE(windows.asked, QStringList{model.Text("aMsgOverlap")});
        QCOMPARE(in.tz, QStringLiteral("+2"));
        QCOMPARE(in.dstState, 1);
    }

    void relocationPreferencesAndMapWriteTheirFields()
    {
        tProgramFolder folder;
        MakeProgram(folder);
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        // Both slots get the present moment first, so chart two has data before its relocation is
        // set.
        model.Now(tOneTwoCo::one);
        model.Now(tOneTwoCo::two);
        tChartInput& two = model.Slot(tOneTwoCo::two).input;
        two.relocPlace = QStringLiteral("New");
        two.relocCountry = QStringLiteral("US");
        tScriptedAtlasWindows windows;
        // "New" in the US finds New York City. The list shows the region name, but the field
        // receives the admin code: "(NY)". Taking the place also switches relocation on.
        QVERIFY(ButtonAtlasClick(model, tAtlasOpener::RelocTwo, windows));
        QCOMPARE(windows.entries, QStringList{"New York City (New York)"});
        QCOMPARE(two.relocPlace, QStringLiteral("New York City (NY)"));
        QCOMPARE(two.relocCountry, QStringLiteral("US"));
        QVERIFY(two.lonReloc.startsWith(QStringLiteral("74\u00B000")));
        QVERIFY(two.relocationOn);

        model.Prefs().defPlace = QStringLiteral("Berl");
        model.Prefs().defCountry = QStringLiteral("DE");
        // The Preferences opener completes "Berl" in DE to Berlin and writes the default
        // coordinates.
        QVERIFY(ButtonAtlasClick(model, tAtlasOpener::Preferences, windows));
        QCOMPARE(model.Prefs().defPlace, QStringLiteral("Berlin"));
        QVERIFY(model.Prefs().defLat.startsWith(QStringLiteral("52\u00B031")));

        // The map's opener searches from an empty name: with three places
        // in Germany nothing is selected and nothing is taken over.
        model.Slot(tOneTwoCo::one).input.country = QStringLiteral("DE");
        QString lon, lat;
        // The map opener hands back nothing, and the dialog keeps the country of the active chart,
        // here chart one.
        QVERIFY(!ButtonAtlasClick(model, tAtlasOpener::Map, windows, &lon, &lat));
        QVERIFY(windows.infos.contains(model.Text("aMsgSelect")));
        QVERIFY(lon.isEmpty());
        QCOMPARE(model.Atlas().Dialog().countryIndex, model.Atlas().CountryIndex(QStringLiteral("DE")));
        // Opened from chart two's page, the map searches in chart two's country.
        two.country = QStringLiteral("US");
        model.SetActiveSlot(tOneTwoCo::two);
        // Its result is not checked; only the dialog's country index matters here.
        ButtonAtlasClick(model, tAtlasOpener::Map, windows, &lon, &lat);
        QCOMPARE(model.Atlas().Dialog().countryIndex, model.Atlas().CountryIndex(QStringLiteral("US")));
    }

    void atlasDialogWindowRoundTrip()
    {
        tProgramFolder folder;
        MakeProgram(folder);
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        in.place = QStringLiteral("Mün");
        in.country = QStringLiteral("DE");
        in.date = QStringLiteral("15.01.1960");
        in.time = QStringLiteral("08:00");
        QStringList seen;
        // A zero-delay timer runs once the modal dialog's event loop has started, and then clicks
        // the buttons the way a user would. The row and the time zone field are read after Select
        // and before accept.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QPushButton*>("button_search")->click();
            auto* list = dialog->findChild<QListWidget*>("lb_places");
            for (int i = 0; i < list->count(); ++i)
                seen << list->item(i)->text();
            dialog->findChild<QPushButton*>("button_select")->click();
            seen << dialog->findChild<QLineEdit*>("atlas_tz")->text();
            dialog->findChild<QPushButton*>("button_accept")->click();
        });
        QVERIFY(RunAtlasButton(model, tAtlasOpener::InputOne, nullptr));
        // The place and country come from the input fields, and a January 1960 date gives winter
        // time: +1, dstState 0.
        QCOMPARE(seen, (QStringList{QString::fromUtf8("München (Bavaria)"), "+1"}));
        QCOMPARE(in.tz, QStringLiteral("+1"));
        QCOMPARE(in.dstState, 0);
    }

    void downloadWindowWithoutServerStillOffersTheInstalledCountries()
    {
        tProgramFolder folder;
        MakeProgram(folder);
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        // Port 1 on this machine: nothing answers.
        model.Atlas().Download().Configure(model.Dirs().AtlasDir, QStringLiteral("http://127.0.0.1:1/"), false);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        in.country = QStringLiteral("FR");
        in.place = QStringLiteral("Berlin");
        in.date = QStringLiteral("01.07.2024");  // the calculation after the round trip reads it
        in.time = QStringLiteral("12:00");
        QStringList installed;
        WhenModal(this, QStringLiteral("AtlasDownload"), [&](QDialog* window) {
            // The offered list loads behind the open window.
            QTRY_VERIFY(!model.Atlas().Download().LoadingIndex());
            auto* list = window->findChild<QListWidget*>("lbInstalled");
            for (int i = 0; i < list->count(); ++i)
                installed << list->item(i)->text();
            list->setCurrentRow(-1);
            // With no row current, the click only gives the laChoose notice, which is one of the
            // two messages checked at the end.
            window->findChild<QPushButton*>("button_selectinstalled")->click();  // nothing chosen yet
            list->setCurrentRow(0);
            // Armed before the click, because the click runs the atlas dialog modally and returns
            // only after it closes.
            WhenModal(this, QStringLiteral("AtlasDialog"), [&](QDialog* dialog) {
                dialog->findChild<QPushButton*>("button_search")->click();
                dialog->findChild<QPushButton*>("button_select")->click();
                dialog->findChild<QPushButton*>("button_accept")->click();
            });
            // Row 0 is Germany, so the atlas dialog opens for DE and accepts Berlin from the
            // input; country and place end as DE and Berlin.
            window->findChild<QPushButton*>("button_selectinstalled")->click();
        });
        QVERIFY(RunAtlasButton(model, tAtlasOpener::InputOne, nullptr));
        QCOMPARE(dialogs.errors, QStringList{model.Text("laIndexFailed")});
        QCOMPARE(dialogs.infos, QStringList{model.Text("laChoose")});
        QCOMPARE(installed, (QStringList{"Germany", "United States"}));
        QCOMPARE(in.country, QStringLiteral("DE"));
        QCOMPARE(in.place, QStringLiteral("Berlin"));
    }

    // A server that never answers: the window shows at once with the
    // installed countries and a notice that the list is loading; a second
    // Atlas click opens no second window; closing ends the wait at once and
    // leaves nothing behind, and no message comes after the window.
    void aSlowCountryListDoesNotHoldTheWindow()
    {
        tProgramFolder folder;
        MakeProgram(folder);
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        // Accepts connections and reads requests but never replies, so the country list stays
        // loading until the window closes.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        int requests = 0;
        connect(&silent, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket* socket = silent.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [&requests, socket] {
                    socket->readAll();
                    ++requests;
                });
        });
        tAtlasDownloadModel& download = model.Atlas().Download();
        download.Configure(model.Dirs().AtlasDir, QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()), false);
        bool loading = false;
        bool noticeShown = false;
        int installed = -1;
        int secondResult = -1;
        WhenModal(this, QStringLiteral("AtlasDownload"), [&](QDialog* window) {
            // Waits until the request has reached the server, so the window is known to be waiting
            // when it is examined.
            QTRY_COMPARE(requests, 1);
            loading = download.LoadingIndex();
            noticeShown = window->findChild<QLabel*>("LabelIndexLoading")->isVisible();
            installed = window->findChild<QListWidget*>("lbInstalled")->count();
            TAtlasDownloadWindow second(model);
            // Opened while the first window is modal; Rejected without a user action shows that no
            // second window runs.
            secondResult = second.exec();
            window->findChild<QPushButton*>("button_close")->click();
        });
        TAtlasDownloadWindow window(model);
        QCOMPARE(window.exec(), int(QDialog::Rejected));
        QVERIFY(loading);
        QVERIFY(noticeShown);
        QCOMPARE(installed, 2);
        QCOMPARE(secondResult, int(QDialog::Rejected));
        QVERIFY(!download.LoadingIndex());
        // Lets late network and timer events arrive, to show that no error message comes after
        // closing.
        QTest::qWait(50);
        QVERIFY(dialogs.errors.isEmpty());
        // Closing leaves no partly fetched country list in the atlas folder.
        QVERIFY(!QFile::exists(QDir(model.Dirs().AtlasDir).filePath(QStringLiteral("newcountries.idx"))));
    }

    void unknownCountryOpensTheDownloadWindowFirst()
    {
        tProgramFolder folder;
        MakeProgram(folder);
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        // A server is set (nothing answers on port 1).
        model.Atlas().Download().Configure(model.Dirs().AtlasDir, QStringLiteral("http://127.0.0.1:1/"), false);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        // A copy, so the zone can be compared after the refused clicks.
        const tChartInput before = in;
        // An uninstalled code and an empty one both go to the countries window; the atlas dialog
        // never runs and the zone stays.
        for (const char* country : {"FR", ""}) {
            in.country = QString::fromLatin1(country);
            tScriptedAtlasWindows windows;
            QVERIFY(!ButtonAtlasClick(model, tAtlasOpener::InputOne, windows));
            QCOMPARE(windows.downloads, 1);
            QCOMPARE(windows.dialogs, 0);
        }
        QCOMPARE(in.tz, before.tz);
        // While a calculation runs nothing opens.
        QVERIFY(model.Ephemeris().Take(tEphemerisOwner::tUse::ListSearch));
        tScriptedAtlasWindows windows;
        in.country = QStringLiteral("DE");
        QVERIFY(!ButtonAtlasClick(model, tAtlasOpener::InputOne, windows));
        QCOMPARE(windows.dialogs, 0);
    }

    void updateServerIsSet_data()
    {
        // Per the rows: the placeholder address, an empty value, example.com, a non-http scheme
        // and a URL without a host do not count as set. A local address, a real host with
        // surrounding spaces, and a host that merely contains "example" do count.
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("set");
        QTest::newRow("shipped placeholder") << "https://ortolan.example.org/update/" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("example.com") << "http://example.com/" << false;
        QTest::newRow("not http") << "ftp://updates.ortolan.de/" << false;
        QTest::newRow("no host") << "https:///update/" << false;
        QTest::newRow("local server") << "http://127.0.0.1:8080/" << true;
        QTest::newRow("a real host") << " https://updates.ortolan.de/update/ " << true;
        QTest::newRow("a host that only contains example") << "https://myexample.org/" << true;
    }
    void updateServerIsSet()
    {
        QFETCH(QString, base);
        QFETCH(bool, set);
        QCOMPARE(UpdateServerIsSet(base), set);
    }

    // Without a server (the shipped placeholder) a country that is not
    // installed leads to the countries window, never to the first installed
    // country without a word; with none installed the window names the
    // country, says that no server is set and where to set one, lists
    // nothing to download, and closes with its Close button.
    void withoutAServerTheAtlasOpensWithTheInstalledCountries()
    {
        {
            // Scoped so that this folder and model are gone before the second part builds its own.
            tProgramFolder folder;
            MakeProgram(folder);
            tRecordingDialogs dialogs;
            tProgramModel model(clock_, dialogs);
            model.Initialise(folder.Path(), german_);
            QVERIFY(!model.Atlas().Download().ServerSet());
            tChartInput& in = model.Slot(tOneTwoCo::one).input;
            in.country = QStringLiteral("FR");
            tScriptedAtlasWindows windows;
            // Refusing here makes sure nothing is taken even if an atlas dialog were reached.
            windows.accept = false;
            QVERIFY(!ButtonAtlasClick(model, tAtlasOpener::InputOne, windows));
            QCOMPARE(windows.downloads, 1);
            QCOMPARE(windows.dialogs, 0);
            // The dialog model remembers the country that was asked for, so the countries window
            // can name it.
            QCOMPARE(model.Atlas().Dialog().missingCountry, QStringLiteral("FR"));
            QVERIFY(dialogs.errors.isEmpty());
        }
        tProgramFolder folder;
        QFile ini(folder.dir.filePath("settings/dirs.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Directories]\nEpheDir=/usr/share/libswe/ephe\nHelpDir=help\nAtlasDir=atlas\n");
        ini.close();
        // An empty atlas folder: the model finds no databases, so the country list is empty.
        QDir(folder.Path()).mkpath(QStringLiteral("atlas"));
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        QVERIFY(model.Atlas().CountryListShort().isEmpty());
        model.Slot(tOneTwoCo::one).input.country = QStringLiteral("DE");
        QString said;
        int available = -1;
        bool downloadEnabled = true;
        // Reads the no-server notice only if it is visible, then leaves through the Close button,
        // whose text comes from gClose.
        WhenModal(this, QStringLiteral("AtlasDownload"), [&](QDialog* window) {
            auto* label = window->findChild<QLabel*>("LabelNoServer");
            said = label->isVisible() ? label->text() : QString();
            available = window->findChild<QListWidget*>("lbAvailable")->count();
            downloadEnabled = window->findChild<QPushButton*>("button_selectavailable")->isEnabled();
            auto* close = window->findChild<QPushButton*>("button_close");
            QCOMPARE(close->text(), model.Text(QStringLiteral("gClose")));
            close->click();
        });
        QVERIFY(!RunAtlasButton(model, tAtlasOpener::InputOne, nullptr));
        QVERIFY(dialogs.errors.isEmpty());
        // The notice starts with laNotInstalled filled with DE and ends with laNoServer filled
        // with the preferences path, which is also checked to appear in it.
        QVERIFY2(said.startsWith(model.Text(QStringLiteral("laNotInstalled")).arg(QStringLiteral("DE"))), qPrintable(said));
        QVERIFY2(said.endsWith(model.Text(QStringLiteral("laNoServer")).arg(model.PreferencesPath())), qPrintable(said));
        QVERIFY(said.contains(model.PreferencesPath()));
        QCOMPARE(available, 0);
        QVERIFY(!downloadEnabled);
    }

    void missingDatabaseAndZoneFileAreReported()
    {
        tProgramFolder folder;
        MakeProgram(folder);
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(folder.Path(), german_);
        tAtlasDialogModel& d = model.Atlas().Dialog();
        // Only the zone file of DE goes; its place database stays, so Search still finds Berlin
        // and the fault shows only at Select.
        QFile::remove(folder.dir.filePath("atlas/tz_de.idx"));
        d.countryIndex = model.Atlas().CountryIndex("DE");
        d.atlas_place = QStringLiteral("Berlin");
        QCOMPARE(d.FormActivate(), QString());
        d.Search();
        const QStringList messages = d.Select(-1);
        // The zone rules are named, not the zone field's advice.
        QCOMPARE(messages, QStringList{model.Text("aMsgZoneFile") + " DE " + model.Text("aNotFound")});
        QVERIFY(!d.acceptEnabled);
        // Without the US place database, changing the country reports the index and disables
        // search.
        QFile::remove(folder.dir.filePath("atlas/places_us.db3"));
        QCOMPARE(d.CountryChange(model.Atlas().CountryIndex("US")),
                 model.Text("aMsgIndex") + " US " + model.Text("aNotFound"));
        QVERIFY(!d.searchEnabled);
    }
};

// Creates the application object that the widget cases need, then runs every private slot in
// order.
QTEST_MAIN(AtlasModelTest)
#include "AtlasModelTest.moc"
