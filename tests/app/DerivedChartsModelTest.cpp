#include "ProgramFolder.h"

#include "app/model/ChartSheetExport.h"
#include "app/model/Commands.h"
#include "app/model/CompositeCommands.h"
#include "app/model/DragSearch.h"
#include "app/model/ProgramModel.h"
#include "app/model/Selection.h"

#include "core/AngleMath.h"
#include "core/Bodies.h"
#include "core/Clock.h"
#include "core/CoordText.h"

#include <QTest>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

using namespace ortolan;

namespace {

double AngleDiff(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// How many glyph texts of a wheel are drawn in a colour.
// Glyphs drawn in a colour: coloured glyphs take its darker glyph shade.
int TextsInColour(const tDisplayList& list, tArgb colour) {
    int n = 0;
    for (const tTextItem* t : list.Texts())
        n += t->font.f == tFontKind::Symbol && EffectiveColour(list, t->font) == colour::GlyphShade(colour);
    return n;
}

} // namespace

// Progressions, directions, the composite and the combination chart through
// the program model, as the calculation buttons and the composite page use it.
class DerivedChartsModelTest : public QObject {
    Q_OBJECT

private:
    tFixedClock clock_{QDateTime(QDate(2024, 7, 1), QTime(14, 5, 9), QTimeZone("Europe/Berlin"))};
    const QLocale german_{QLocale::German, QLocale::Germany};

    static void Set(tChartInput& in, const QString& person, int kind, const QString& date, const QString& time,
                    const QString& tz, const QString& lon, const QString& lat) {
        in.person = person;
        in.kind = kind;
        in.date = date;
        in.time = time;
        in.tz = tz;
        in.lon = lon;
        in.lat = lat;
    }

    // Chart one: a person born 1 Jan 2000, 12:00 UT in Berlin; chart two: an
    // event at `date` `time` UT in New York. Both calculated.
    void Prepare(tProgramModel& model, const QString& date, const QString& time) {
        model.Initialise(BuildProgramDir(), german_);
        Set(model.Slot(tOneTwoCo::one).input, QStringLiteral("Anna"), 0, QStringLiteral("01.01.2000"),
            QStringLiteral("13:00"), QStringLiteral("+1"), QStringLiteral("13°24 E"), QStringLiteral("52°30 N"));
        Set(model.Slot(tOneTwoCo::two).input, QStringLiteral("Event"), tChartInput::kEventKind, date, time,
            QStringLiteral("0"), QStringLiteral("74°00 W"), QStringLiteral("40°42 N"));
        model.RefreshSlot(tOneTwoCo::one);
        model.RefreshSlot(tOneTwoCo::two);
    }

private slots:
    // The progression button of the natal chart derives the event chart:
    // swetest values at the progressed day 2451555.5, houses halfway between
    // the whole days 2451555 and 2451556 at the natal place.
    void progressionButtonDerivesTheEventChart() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Prepare(model, QStringLiteral("02.07.2010"), QStringLiteral("13:02:45"));
        const tSlotState& two = model.Slot(tOneTwoCo::two);
        model.Slot(tOneTwoCo::two).saveVisible = true;  // edited before

        tCommands(model).CalcClick(tOneTwoCo::one, 1);
        QCOMPARE(model.ActiveSlot(), tOneTwoCo::two);
        QCOMPARE(two.calcWhat, 1);
        QCOMPARE(model.Slot(tOneTwoCo::one).calcWhat, 0);
        QCOMPARE(two.input.person, QStringLiteral("Pr 02.07.2010"));
        QVERIFY(two.derived);
        QVERIFY(AngleDiff(two.planets[0].PlanetPos, 291.0737112) < 0.001);
        QVERIFY(AngleDiff(two.planets[1].PlanetPos, 349.9080437) < 0.001);
        QVERIFY(AngleDiff(two.planets[kAscendantPos].PlanetPos, (66.1977160 + 67.4864948) / 2.0) < 0.001);
        QVERIFY(AngleDiff(two.planets[kMidheavenPos].MCPos, (301.4753179 + 302.4272249) / 2.0) < 0.001);
        QVERIFY(two.planets[0].Progressed && two.planets[kAscendantPos].Progressed);
        QVERIFY(two.night);
        // The chart keeps its calendar moment and takes the natal place.
        QVERIFY(std::fabs(two.chartData.julianDay - 2455380.0435764) < 1e-5);
        QCOMPARE(two.chartData.longitude, 13.4);
        QCOMPARE(two.chartData.latitude, 52.5);
        // A derived chart cannot be saved.
        QVERIFY(!two.saveVisible);
        QVERIFY(!two.saveEventVisible);
        // Its glyphs are drawn in the progression colour.
        QVERIFY(TextsInColour(two.picture.wheel, colour::Progressed) >= 15);
        QVERIFY(dialogs.infos.isEmpty());

        // Back to radix: a former derived chart counts as a transit chart.
        tCommands(model).CalcClick(tOneTwoCo::two, 0);
        QCOMPARE(two.calcWhat, 0);
        QCOMPARE(two.input.person, QStringLiteral("Tr 02.07.2010"));
        QVERIFY(!two.derived);
        QVERIFY(!two.planets[0].Progressed);
        QVERIFY(AngleDiff(two.planets[0].PlanetPos, 100.5508125) < 0.001);
        QVERIFY(two.saveVisible);
        QCOMPARE(two.chartData.longitude, -74.0);
    }

    void derivedModesAndTheirColours() {
        struct {
            int kind;
            QString date, time, name;
            tArgb colour;
        } const cases[] = {
            {2, "02.07.2010", "13:02:45", "Tr/Pr 02.07.2010", colour::Progressed},
            {3, "31.12.2029", "18:25", "Dir 31.12.2029", colour::Directed},
        };
        for (const auto& c : cases) {
            tRecordingDialogs dialogs;
            tProgramModel model(clock_, dialogs);
            Prepare(model, c.date, c.time);
            const tChartList natal = model.Slot(tOneTwoCo::one).planets;
            tCommands(model).CalcClick(tOneTwoCo::one, c.kind);
            const tSlotState& two = model.Slot(tOneTwoCo::two);
            QCOMPARE(two.input.person, c.name);
            QVERIFY(TextsInColour(two.picture.wheel, c.colour) >= 5);
            if (c.kind == 2) {
                // Jupiter transits at the calendar moment (swetest), the Sun is progressed.
                QVERIFY(AngleDiff(FindEntry(two.planets, code::Jupiter)->PlanetPos, 2.6960680) < 0.001);
                QVERIFY(!FindEntry(two.planets, code::Jupiter)->Progressed);
                QVERIFY(AngleDiff(two.planets[0].PlanetPos, 291.0737112) < 0.001);
            } else {
                // Thirty years: every entry and the MC moved by the same solar arc.
                const double arc = 310.9111714 - 280.3689187;
                for (size_t i = 0; i < natal.size(); ++i)
                    if (natal[i].Valid)
                        QVERIFY2(AngleDiff(two.planets[i].PlanetPos, natal[i].PlanetPos + arc) < 0.001,
                                 qPrintable(QString::number(i)));
                QVERIFY(AngleDiff(two.planets[kMidheavenPos].MCPos, natal[kMidheavenPos].MCPos + arc) < 0.001);
                QCOMPARE(two.planets[1].MoonPhase, natal[1].MoonPhase);
            }
        }
    }

    // A derived chart laid over its radix is drawn in the derived colour,
    // and its name in the header in that colour too.
    void derivedChartOverTheRadix() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Prepare(model, QStringLiteral("31.12.2029"), QStringLiteral("18:25"));
        tCommands(model).CalcClick(tOneTwoCo::one, 3);
        model.Slot(tOneTwoCo::one).hasSyn = true;
        model.RefreshSlot(tOneTwoCo::one);
        const tSlotDrawInput in = model.SlotDrawInput(tOneTwoCo::one);
        QCOMPARE(in.partnerColour, colour::Directed);
        QCOMPARE(in.headerLine2, QStringLiteral("Dir 31.12.2029"));
        QVERIFY(TextsInColour(model.Slot(tOneTwoCo::one).picture.wheel, colour::Directed) >= 15);
    }

    // Dragging a body of a derived chart moves the calendar moment until the
    // progressed or directed body stands on the target (the natal body of
    // the radix laid over it).
    void draggingDerivedBodies() {
        struct {
            int kind, tag, targetTag, code;
        } const cases[] = {
            {1, 1, 107, code::Sun},         // progressed Sun onto natal Jupiter, about 95 years on
            {1, 22, 122, code::Midheaven},  // progressed MC back onto the natal MC
            {3, 1, 107, code::Sun},         // directed Sun onto natal Jupiter
            {3, 8, 101, code::Saturn},      // directed Saturn onto the natal Sun
        };
        for (const auto& c : cases) {
            tRecordingDialogs dialogs;
            tProgramModel model(clock_, dialogs);
            Prepare(model, QStringLiteral("02.07.2010"), QStringLiteral("13:02:45"));
            tCommands(model).CalcClick(tOneTwoCo::one, c.kind);
            model.Slot(tOneTwoCo::two).hasSyn = true;
            model.RefreshSlot(tOneTwoCo::two);
            const tChartList& natal = model.Slot(tOneTwoCo::one).planets;
            const int targetCode = BodyCodeOfIndex(c.targetTag % 100, tLilith::Mean);
            const tPlanet* target = FindEntry(natal, targetCode);
            const double f = targetCode == code::Midheaven ? target->MCPos : target->PlanetPos;
            QVERIFY(DragBody(model, tOneTwoCo::two, c.tag, {std::nullopt, c.targetTag}));
            const tSlotState& two = model.Slot(tOneTwoCo::two);
            QCOMPARE(two.calcWhat, c.kind);
            const tPlanet* moved = FindEntry(two.planets, c.code);
            const double at = c.code == code::Midheaven ? moved->MCPos : moved->PlanetPos;
            QVERIFY2(AngleDiff(at, f) < 0.25, qPrintable(QStringLiteral("%1: %2 vs %3").arg(c.tag).arg(at).arg(f)));
            QVERIFY(two.input.person.startsWith(c.kind == 1 ? QStringLiteral("Pr ") : QStringLiteral("Dir ")));
            QVERIFY(dialogs.infos.isEmpty());
        }
    }

    void derivedChartWithoutTheOtherChartFallsBackToRadix() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(BuildProgramDir(), german_);
        tSlotState& one = model.Slot(tOneTwoCo::one);
        Set(one.input, QStringLiteral("Pr 01.01.2000"), tChartInput::kEventKind, QStringLiteral("01.01.2000"),
            QStringLiteral("13:00"), QStringLiteral("+1"), QStringLiteral("13°24 E"), QStringLiteral("52°30 N"));
        one.calcWhat = 1;
        QVERIFY(model.CalcAll());
        QCOMPARE(dialogs.infos.size(), 1);
        QVERIFY(dialogs.infos[0].startsWith(model.Text(QStringLiteral("Err13*1"))));
        QVERIFY(dialogs.infos[0].contains(model.Text(QStringLiteral("Err13*3"))));
        QCOMPARE(one.calcWhat, 0);
        QVERIFY(!one.planets[0].Progressed);
        QVERIFY(AngleDiff(one.planets[0].PlanetPos, 280.3689187) < 0.001);
        QCOMPARE(one.input.person, QStringLiteral("Pr 01.01.2000"));  // renamed only when the other chart exists

        // Two charts of the same kind cannot be derived from each other.
        model.RefreshSlot(tOneTwoCo::two);
        model.Slot(tOneTwoCo::two).input.kind = tChartInput::kEventKind;
        tCommands(model).CalcClick(tOneTwoCo::one, 2);
        QCOMPARE(dialogs.infos.size(), 2);
        QCOMPARE(one.calcWhat, 0);
        QCOMPARE(model.Slot(tOneTwoCo::two).calcWhat, 0);
    }

    void compositeAndCombinationChart() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        model.Initialise(BuildProgramDir(), german_);
        Set(model.Slot(tOneTwoCo::one).input, QStringLiteral("Anna"), 0, QStringLiteral("01.01.2000"),
            QStringLiteral("12:00"), QStringLiteral("0"), QStringLiteral("170°00 E"), QStringLiteral("50°00 N"));
        Set(model.Slot(tOneTwoCo::two).input, QStringLiteral("Ben"), 0, QStringLiteral("01.01.1990"),
            QStringLiteral("06:00"), QStringLiteral("0"), QStringLiteral("170°00 W"), QStringLiteral("10°00 S"));
        model.RefreshSlot(tOneTwoCo::one);
        QVERIFY(model.Slot(tOneTwoCo::co).planets.empty());  // needs both charts
        model.RefreshSlot(tOneTwoCo::two);

        const tSlotState& one = model.Slot(tOneTwoCo::one);
        const tSlotState& two = model.Slot(tOneTwoCo::two);
        const tSlotState& co = model.Slot(tOneTwoCo::co);
        QCOMPARE(int(co.planets.size()), 31);
        for (size_t i = 0; i < 19; ++i)
            QCOMPARE(co.planets[i].PlanetPos, ShortArcMidpoint(one.planets[i].PlanetPos, two.planets[i].PlanetPos));
        QCOMPARE(co.houses.cusps[1], co.planets[kAscendantPos].PlanetPos);
        QVERIFY(!co.picture.wheel.items.empty());
        // The side panel shows the composite Sun.
        const auto sun = std::find_if(co.picture.labels.begin(), co.picture.labels.end(),
                                      [](const tHintLabel& l) { return l.Tag() == 1; });
        QVERIFY(sun != co.picture.labels.end());
        QVERIFY(!co.sidePanel.info.isEmpty());
        QCOMPARE(co.sidePanel.info, sun->InfoText);

        const tCombinationPanel& panel = co.combination;
        QCOMPARE(panel.person1, QStringLiteral("Anna"));
        QCOMPARE(panel.person2, QStringLiteral("Ben"));
        QCOMPARE(panel.date, QStringLiteral("01.01.1995"));
        QCOMPARE(panel.time, QStringLiteral("09:00"));
        QCOMPARE(panel.tz, QStringLiteral("0"));
        const tLonLat place = ParseLonLat(model.TextContext(), panel.lon, panel.lat, kDegreeSign);
        QCOMPARE(std::fabs(place.lon), 180.0);
        QCOMPARE(place.lat, 20.0);

        // Chart two around the composite, in the partner colour; copying the
        // composite page copies the composite.
        tCompositeCommands(model).SynButtonCompClick(2);
        QCOMPARE(co.compSyn, 2);
        const tSlotDrawInput in = model.SlotDrawInput(tOneTwoCo::co);
        QVERIFY(in.partner == &two.planets);
        QCOMPARE(in.headerLine1, model.Text(QStringLiteral("Composite")));
        QCOMPARE(in.headerLine2, QStringLiteral("Ben"));
        QVERIFY(TextsInColour(co.picture.wheel, colour::Partner) >= 15);
        const tSheetSurfaces sheet = SheetOfSlot(model, tOneTwoCo::co);
        bool compositeTitle = false;
        for (const tTextItem* t : sheet.header.Texts())
            compositeTitle |= t->text == model.Text(QStringLiteral("Composite"));
        QVERIFY(compositeTitle);
        const QImage copy = CopyPictureOfSlot(model, tOneTwoCo::co);
        QVERIFY(!copy.isNull());
        QVERIFY(copy != CopyPictureOfSlot(model, tOneTwoCo::one));
        tCompositeCommands(model).SynButtonCompClick(2);
        QCOMPARE(co.compSyn, 0);

        // A composite body clicked fills the composite's side panel.
        QVERIFY(!co.picture.labels.empty());
        const tHintLabel clicked = co.picture.labels.back();
        QVERIFY(clicked.Tag() != 1);
        tSelection(model).PlanetClick(tOneTwoCo::co, clicked.Tag());
        QCOMPARE(co.selPlanet, clicked.Tag());
        QCOMPARE(co.sidePanel.info, clicked.InfoText);

        // Loading the combination chart into chart one locks the composite.
        const tChartList composite = co.planets;
        tCompositeCommands(model).LoadCombination(tOneTwoCo::one);
        QVERIFY(model.CompositeLocked);
        QCOMPARE(one.input.person, model.Text(QStringLiteral("Davison")));
        QCOMPARE(one.input.date, QStringLiteral("01.01.1995"));
        QCOMPARE(one.input.comment, QStringLiteral("Anna / Ben"));
        QCOMPARE(one.input.place, model.Text(QStringLiteral("Calc")));
        QCOMPARE(one.input.kind, 4);
        QVERIFY(one.saveVisible);
        QVERIFY(std::fabs(one.chartData.julianDay - (2451545.0 + 2447892.75) / 2.0) < 1e-6);
        for (size_t i = 0; i < composite.size(); ++i)
            QCOMPARE(co.planets[i].PlanetPos, composite[i].PlanetPos);
        QCOMPARE(co.combination.person1, QStringLiteral("Anna"));

        // Unlocked, the composite follows the charts again.
        tCompositeCommands(model).LockCompClick(false);
        model.RefreshSlot(tOneTwoCo::one);
        QVERIFY(co.planets[0].PlanetPos != composite[0].PlanetPos);
        QCOMPARE(co.combination.person1, model.Text(QStringLiteral("Davison")));
    }

    // A changed chart is offered for saving first; cancelling loads nothing.
    void loadingTheCombinationChartAsksAboutUnsavedChanges() {
        tRecordingDialogs dialogs;
        tProgramModel model(clock_, dialogs);
        Prepare(model, QStringLiteral("02.07.2010"), QStringLiteral("13:02:45"));
        model.SetSaveMarks(tOneTwoCo::two, true);
        dialogs.answer = tDialogs::Cancel;
        tCompositeCommands(model).LoadCombination(tOneTwoCo::two);
        QCOMPARE(dialogs.confirmations.size(), 1);
        QCOMPARE(model.Slot(tOneTwoCo::two).input.person, QStringLiteral("Event"));
        QVERIFY(!model.CompositeLocked);
    }
};

QTEST_MAIN(DerivedChartsModelTest)
#include "DerivedChartsModelTest.moc"
