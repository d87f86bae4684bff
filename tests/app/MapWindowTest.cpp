#include "ProgramFolder.h"

#include "app/GeoForm.h"
#include "app/MainWindow.h"
#include "app/model/MapCommands.h"
#include "app/model/ProgramModel.h"

#include "core/Clock.h"
#include "map/AcgRequest.h"
#include "map/MapView.h"
#include "map/MapModel.h"
#include "map/MapPage.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTest>
#include <QTimeZone>

using namespace ortolan;

namespace {

// Runs a script in the page and waits for its value.
QVariant Eval(tMapView* page, const QString& script) {
    QVariant result;
    bool done = false;
    page->RunScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 15000))
        qWarning("script did not answer: %s", qPrintable(script));
    return result;
}

// Waits until the page has drawn its map and reached the bridge.
bool WaitForMap(tMapView* page) {
    return QTest::qWaitFor(
        [&] {
            return Eval(page, QStringLiteral("typeof map === 'object' && map.isRendered() && GeoBridge !== null"))
                .toBool();
        },
        20000);
}

void SaveShot(QWidget* w, const QString& name) {
    const QByteArray dir = qgetenv("ORTOLAN_SHOTS");
    if (!dir.isEmpty())
        w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
}

} // namespace

// The astro-cartography window: its commands on the program's charts, and
// the real page in the embedded browser with its bridge.
class MapWindowTest : public QObject {
    Q_OBJECT

private:
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(14, 5, 9), QTimeZone("Europe/Berlin"))};

    // Chart one: Berlin, 9 March 1962, 20:30 at +1.
    void Init(tProgramModel& model) {
        model.Initialise(BuildProgramDir(), QLocale(QLocale::English, QLocale::UnitedKingdom));
        model.Now(tOneTwoCo::one);
        model.Now(tOneTwoCo::two);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        in.date = QStringLiteral("09/03/1962");
        in.time = QStringLiteral("20:30");
        in.tz = QStringLiteral("1");
        in.lon = QStringLiteral("13\u00B024 E");
        in.lat = QStringLiteral("52\u00B031 N");
        model.SetActiveSlot(tOneTwoCo::one);
        QVERIFY(model.CalcAll());
    }

private slots:
    void initTestCase() { QVERIFY(QFile::exists(QStringLiteral(ORTOLAN_BIN_DIR "/map/ol.js"))); }

    void relocatingKeepsTheMomentOfALocalMeanTimeChart() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tChartInput& in = model.Slot(tOneTwoCo::one).input;
        in.tz = QStringLiteral("L");
        QVERIFY(model.CalcAll());
        const double jd = model.Slot(tOneTwoCo::one).chartData.julianDay;
        QVERIFY(model.Map().MapClick(model.TextContext(), QStringLiteral("-74.00597,40.71427")));
        QVERIFY(tMapCommands(model).Relocate());
        QCOMPARE(in.tz, QStringLiteral("0:53"));
        QCOMPARE(in.lonReloc, QStringLiteral("74\u00B000'21 W"));
        QCOMPARE(in.latReloc, QStringLiteral("40\u00B042'51 N"));
        QVERIFY(in.relocationOn);
        QVERIFY(in.relocPlace.isEmpty());
        QCOMPARE(in.lon, QStringLiteral("13\u00B024 E"));  // the birth place stays
        // A place without a name is named by its coordinates in the header.
        QCOMPARE(model.SlotDrawInput(tOneTwoCo::one).headerLine2, QStringLiteral("(74\u00B000'21 W 40\u00B042'51 N)"));
        // The moment moves by less than the seconds cut from the offset
        // (0:53:36); the houses are those of the new place.
        QVERIFY(std::abs(model.Slot(tOneTwoCo::one).chartData.julianDay - jd) < 40.0 / 86400);
        QVERIFY(std::abs(model.Slot(tOneTwoCo::one).chartData.longitude + 74.0058) < 0.001);
        QVERIFY(dialogs.infos.isEmpty() && dialogs.errors.isEmpty());

        QCOMPARE(LocalMeanZoneText(-74.0), QStringLiteral("-4:56"));
        QCOMPARE(LocalMeanZoneText(13.5), QStringLiteral("0:54"));
    }

    void movingTheBirthPlaceRecalculatesAndMarksTheChart() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.Slot(tOneTwoCo::one).saveVisible = false;
        model.Map().geoLon = QStringLiteral("2\u00B021 E");
        model.Map().geoLat = QStringLiteral("48\u00B051 N");
        QVERIFY(tMapCommands(model).MoveBirthPlace());
        const tSlotState& slot = model.Slot(tOneTwoCo::one);
        QCOMPARE(slot.input.lon, QStringLiteral("2\u00B021 E"));
        QVERIFY(slot.input.place.isEmpty());
        QVERIFY(!slot.input.relocationOn);
        QVERIFY(slot.saveVisible);
        QVERIFY(std::abs(slot.chartData.latitude - 48.85) < 0.001);
        // Empty fields are no place.
        model.Map().geoLon.clear();
        QVERIFY(!tMapCommands(model).MoveBirthPlace());
        QVERIFY(!tMapCommands(model).Relocate());
    }

    void openingStartsAtTheRelocationPlaceWhenItIsOn() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        tChartInput& in = model.Slot(tOneTwoCo::two).input;
        in.lonReloc = QStringLiteral("151\u00B012 E");
        in.latReloc = QStringLiteral("33\u00B052 S");
        in.relocationOn = true;
        model.SetActiveSlot(tOneTwoCo::co);  // the composite page works on chart two
        const QString page = tMapCommands(model).Open();
        QVERIFY(page.contains(QStringLiteral("lon: 151.200, lat: -33.867, zoom: 12")));
        QCOMPARE(model.Map().geoLon, in.lonReloc);
    }

    void aChartWithoutBirthTimeHasNoLines() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        model.Slot(tOneTwoCo::two).input.time.clear();
        model.SetActiveSlot(tOneTwoCo::two);
        QVERIFY(model.CalcAll());
        QVERIFY(tMapCommands(model).ShowLine(tAcgRequest{}).isEmpty());
        QCOMPARE(dialogs.infos, QStringList{QStringLiteral("#2 ") + model.Text(QStringLiteral("Err14"))});
    }

    // The globe beside chart two's wheel opens the map of chart two; taking
    // the place as relocation place relocates chart two and shows its places.
    void theGlobeOpensTheMapOfItsChart() {
        tProgramFolder folder;
        const QDir bin(QStringLiteral(ORTOLAN_BIN_DIR));
        for (const char* name : {"geo5.html", "poly5.html"})
            QVERIFY(QFile::copy(bin.filePath(QLatin1String(name)), QDir(folder.Path()).filePath(QLatin1String(name))));
        QVERIFY(QFile::link(bin.filePath(QStringLiteral("map")), QDir(folder.Path()).filePath(QStringLiteral("map"))));
        tRecordingDialogs dialogs;
        dialogs.answer = tDialogs::No;  // leave the "now" charts unsaved on closing
        TMainWindow window(clock_, folder.Path(), QLocale(QLocale::English, QLocale::UnitedKingdom), &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.findChild<QWidget*>(QStringLiteral("PageComp"))->findChild<QToolButton*>(QStringLiteral("ShowGeo")));

        QString shownLon;
        bool mapDrawn = false;
        QTimer::singleShot(0, &window, [&] {
            TGeoForm* form = nullptr;
            (void)QTest::qWaitFor([&] {
                form = window.findChild<TGeoForm*>();
                return form && form->isVisible() && form->View();
            }, 10000);
            if (!form || !form->View()) {
                if (form)
                    form->reject();
                return;
            }
            mapDrawn = WaitForMap(form->View());
            auto* lon = form->findChild<QLineEdit*>(QStringLiteral("geo_lon"));
            shownLon = lon->text();
            // A click as the page reports it.
            Eval(form->View(), QStringLiteral("GeoBridge.ObjectMessage = '-0.1275,51.50722'"));
            (void)QTest::qWaitFor([&] { return lon->text() != shownLon; }, 5000);
            form->findChild<QPushButton*>(QStringLiteral("button_Reloc"))->click();
            if (form->isVisible())
                form->reject();
        });
        auto* pageTwo = window.findChild<QWidget*>(QStringLiteral("PageTwo"));
        pageTwo->findChild<QToolButton*>(QStringLiteral("ShowGeo"))->click();
        QVERIFY(mapDrawn);
        const tChartInput& in = window.Model().Slot(tOneTwoCo::two).input;
        QCOMPARE(shownLon, in.lon);
        QVERIFY(in.relocationOn);
        QCOMPARE(in.lonReloc, QStringLiteral("0\u00B007'39 W"));
        QCOMPARE(in.latReloc, QStringLiteral("51\u00B030'25 N"));
        QCOMPARE(pageTwo->findChild<QTabWidget*>()->currentIndex(), 1);
        QVERIFY(dialogs.errors.isEmpty());
    }

    // The page in the real browser: borders drawn without bands across the
    // map, a click on the map comes back through the bridge into the fields,
    // and a line is drawn and cleared.
    void thePageRoundTrip() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Init(model);
        TGeoForm form(model);
        form.resize(1100, 640);
        form.show();
        tMapView* page = form.View();
        QVERIFY(page);
        QVERIFY(WaitForMap(page));
        auto* lon = form.findChild<QLineEdit*>(QStringLiteral("geo_lon"));
        auto* lat = form.findChild<QLineEdit*>(QStringLiteral("geo_lat"));
        QCOMPARE(lon->text(), QStringLiteral("13\u00B024 E"));

        QVERIFY(Eval(page, QStringLiteral("map.ortolanBorders.getFeatures().length")).toInt() > 200);
        // Grid labels carry the language's direction letters.
        QCOMPARE(Eval(page, QStringLiteral("OrtolanMap.lonLabel(-13.5)")).toString(), QStringLiteral("13\u00B030\u2032 W"));
        Eval(page, QStringLiteral("OrtolanDirections = {east: 'O', west: 'W'}"));
        QCOMPARE(Eval(page, QStringLiteral("OrtolanMap.lonLabel(3)")).toString(), QStringLiteral("3\u00B0 O"));
        // The grid repeated beyond the date line is labelled within ±180°.
        QCOMPARE(Eval(page, QStringLiteral("OrtolanMap.lonLabel(-270)")).toString(), QStringLiteral("90\u00B0 O"));
        QCOMPARE(Eval(page, QStringLiteral("OrtolanMap.lonLabel(200)")).toString(), QStringLiteral("160\u00B0 W"));
        QCOMPARE(Eval(page, QStringLiteral("OrtolanMap.lonLabel(180)")).toString(), QStringLiteral("180\u00B0"));
        // Countries only: a shape of all land would cover their borders.
        QVERIFY(Eval(page, QStringLiteral("map.ortolanBorders.getFeatures().every(function (f) { return !!f.get('name'); })"))
                    .toBool());
        const double step = Eval(page, QStringLiteral("OrtolanMap.largestBorderStep(map.ortolanBorders)")).toDouble();
        QVERIFY2(step < 30, qPrintable(QString::number(step)));

        // A click where Potsdam lies.
        const QString before = lon->text();
        const QVariantList pixel =
            Eval(page, QStringLiteral("map.getPixelFromCoordinate(ol.proj.fromLonLat([13.06, 52.40]))")).toList();
        QCOMPARE(pixel.size(), 2);
        QTest::mouseClick(page->Widget()->focusProxy(), Qt::LeftButton, {},
                          QPoint(qRound(pixel[0].toDouble()), qRound(pixel[1].toDouble())));
        QTRY_VERIFY_WITH_TIMEOUT(lon->text() != before, 10000);
        QVERIFY(model.Map().HasClick());
        const double clickLon = model.Map().ClickLon(), clickLat = model.Map().ClickLat();
        QVERIFY(std::abs(clickLon - 13.06) < 0.01 && std::abs(clickLat - 52.40) < 0.01);
        QCOMPARE(lon->text(), ClickCoordText(model.TextContext(), clickLon, true));
        QCOMPARE(lat->text(), ClickCoordText(model.TextContext(), clickLat, false));

        // What the page sends is read exactly.
        Eval(page, QStringLiteral("GeoBridge.ObjectMessage = '13.405,52.52'"));
        QTRY_COMPARE_WITH_TIMEOUT(lon->text(), QStringLiteral("13\u00B024'18 E"), 5000);
        QCOMPARE(lat->text(), QStringLiteral("52\u00B031'12 N"));
        SaveShot(&form, QStringLiteral("map-place.png"));

        // Venus on the Ascendant: a line through the crossings.
        form.findChild<QComboBox*>(QStringLiteral("combo_GeoPlanet"))->setCurrentIndex(3);
        form.findChild<QComboBox*>(QStringLiteral("combo_GeoAxis"))->setCurrentIndex(0);
        QSignalSpy loads(&form, &TGeoForm::PageLoaded);
        form.findChild<QPushButton*>(QStringLiteral("button_ShowACG"))->click();
        QVERIFY(model.Map().CurrentPage().contains(QStringLiteral("new ol.proj.transform([")));
        QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, 20000);
        QVERIFY(loads.at(0).at(0).toBool());
        QVERIFY(WaitForMap(page));
        QCOMPARE(Eval(page, QStringLiteral("vectorSrc.getFeatures().length")).toInt(), 1);
        const int points = int(model.Map().CurrentPage().count(QStringLiteral("new ol.proj.transform(")));
        QCOMPARE(Eval(page, QStringLiteral("vectorFeature.getGeometry().getCoordinates().length")).toInt(), points);
        SaveShot(&form, QStringLiteral("map-venus-ac.png"));

        form.findChild<QPushButton*>(QStringLiteral("button_ClearACG"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(Eval(page, QStringLiteral("vectorSrc.getFeatures().length")).toInt(), 0, 5000);

        // Saturn on the Midheaven: a meridian.
        form.findChild<QComboBox*>(QStringLiteral("combo_GeoPlanet"))->setCurrentIndex(7);
        form.findChild<QComboBox*>(QStringLiteral("combo_GeoAxis"))->setCurrentIndex(9);
        form.findChild<QPushButton*>(QStringLiteral("button_ShowACG"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 2, 20000);
        QVERIFY(WaitForMap(page));
        QCOMPARE(Eval(page, QStringLiteral("vectorFeature.getGeometry().getCoordinates().length")).toInt(), 10);
        SaveShot(&form, QStringLiteral("map-saturn-mc.png"));

        QVERIFY(dialogs.infos.isEmpty() && dialogs.errors.isEmpty());

        // A coordinate is checked when its field is left: the file form is
        // shown in the display form, an impossible one is replaced.
        lat->setText(QStringLiteral("48n51"));
        emit lat->editingFinished();
        QCOMPARE(lat->text(), QStringLiteral("48\u00B051 N"));
        lon->setText(QStringLiteral("200\u00B000 E"));
        emit lon->editingFinished();
        QCOMPARE(lon->text(), QStringLiteral("0\u00B000 E"));
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY(dialogs.errors.first().startsWith(model.Text(QStringLiteral("Err08"))));
        QVERIFY(dialogs.errors.first().contains(QStringLiteral("200\u00B000 E")));

        // Closing frees the browser and forgets the place.
        form.reject();
        QVERIFY(!form.View());
        QVERIFY(model.Map().geoLon.isEmpty());
    }
};

int main(int argc, char* argv[]) {
    // Tests run as root on the build machines, where Chromium has no sandbox.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QApplication app(argc, argv);
    MapWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MapWindowTest.moc"
