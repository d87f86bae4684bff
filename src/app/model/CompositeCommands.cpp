/*
 * Builds the composite chart of slots one and two and the combination chart, whose moment and
 * place lie midway between the two charts, and loads that chart into a slot. CompositeStep runs
 * after a calculation: it rebuilds the composite list, its houses, midpoint record and day/night
 * flag, then fills the combination panel from the two charts' input texts. LoadCombination copies
 * that panel into chart one or two and sets model_.CompositeLocked, so later calls of
 * CompositeStep keep the composite list and panel made from the former pair.
 */
#include "CompositeCommands.h"

#include "ChartFileCommands.h"
#include "Commands.h"
#include "ProgramModel.h"

#include "core/AngleMath.h"
#include "core/ChartInstant.h"
#include "core/CompositeChart.h"
#include "core/ConversionError.h"
#include "core/CoordText.h"
#include "core/DateText.h"
#include "core/Ephemeris.h"
#include "core/MidpointRecord.h"
#include "core/TimeText.h"

#include <cmath>

namespace ortolan {

bool tCompositeCommands::CompositeStep(bool reCalc) {
    const tSlotState& one = model_.Slot(tOneTwoCo::one);
    const tSlotState& two = model_.Slot(tOneTwoCo::two);
    tSlotState& co = model_.Slot(tOneTwoCo::co);
    // Both source charts must hold a full list; otherwise the composite slot is left untouched.
    if (one.planets.size() != size_t(kChartListSize) || two.planets.size() != size_t(kChartListSize))
        return false;
    // The lock only holds once the composite slot has a full list, so the first composite after
    // pressing the lock is still computed.
    const bool locked = model_.CompositeLocked && co.planets.size() == size_t(kChartListSize);
    if (!locked)
        co.planets = ComputeComposite(one.planets, two.planets).planets;
    // Cusps and angles are rebuilt even when locked, since they come from the composite list
    // alone.
    co.houses.cusps = CompositeCusps(co.planets);
    co.houses.ascmc[0] = co.planets[kAscendantPos].PlanetPos;
    co.houses.ascmc[1] = co.planets[kMidheavenPos].MCPos;

    const tSelectionCheck& check = model_.LastSelectionCheck();
    // A negative midpoint code drops the record; on a recalculation or under the lock the former
    // record is kept.
    if (check.midpointCode < 0)
        co.midpoint.reset();
    else if (!reCalc && !locked)
        co.midpoint = MakeMidpointRecord(co.planets, check.natalCode, check.midpointCode, model_.Lang(),
                                         model_.AngleNames());

    // With an unknown time the wheel is not turned; otherwise it is turned by the first house
    // cusp.
    co.wheelOffset = co.unknownTime ? 0.0 : co.houses.cusps[1];
    // The Sun above the composite's horizon line makes a day chart (dignities).
    co.night = ReduceMod(co.planets[0].PlanetPos - co.wheelOffset + 360.0, 360.0) < 180.0;
    // Under the lock the panel keeps the combination of the charts the composite was made of.
    if (!locked)
        FillCombinationPanel();
    return true;
}

void tCompositeCommands::FillCombinationPanel() {
    const tTextContext& ctx = model_.TextContext();
    tCombinationPanel& panel = model_.Slot(tOneTwoCo::co).combination;
    const tChartInput& in1 = model_.Slot(tOneTwoCo::one).input;
    const tChartInput& in2 = model_.Slot(tOneTwoCo::two).input;
    panel.person1 = in1.person;
    panel.person2 = in2.person;
    const tLonLat p1 = ParseLonLat(ctx, in1.lon, in1.lat, kDegreeSign);
    const tLonLat p2 = ParseLonLat(ctx, in2.lon, in2.lat, kDegreeSign);
    double u1 = 0.0, u2 = 0.0;
    // On failure the two names have already been replaced, but the date, time and place keep their
    // former texts.
    try {
        u1 = ReadInstant(ctx, in1.date, in1.time, in1.tz, p1.lon).jdUt;
        u2 = ReadInstant(ctx, in2.date, in2.time, in2.tz, p2.lon).jdUt;
    } catch (const tConversionError&) {
        return;  // both charts were just calculated from these texts; a failure was reported then
    }
    const tCombination m = CombinationMoment(u1, p1.lon, p1.lat, u2, p2.lon, p2.lat);
    const tCalendarMoment cal = CalendarMoment(m.jdUt, true);
    panel.date = FormatDateText(ctx, {cal.year, cal.month, cal.day, false, false}, false, false);
    // Hours and minutes are truncated, not rounded, so 13.999 h shows as 13:59 and never as 60
    // minutes.
    const int hour = int(std::trunc(cal.hour));
    panel.time = model_.Slot(tOneTwoCo::co).unknownTime
                     ? QString()
                     : FormatTimeText(ctx, {hour, int(std::trunc((cal.hour - hour) * 60.0)), 0});
    // The combination moment is a UT moment, so its zone text is zero.
    panel.tz = QStringLiteral("0");
    panel.lon = FormatCoordValue(ctx, m.lon, true, kDegreeSign, false);
    panel.lat = FormatCoordValue(ctx, m.lat, false, kDegreeSign, false);
}

void tCompositeCommands::LoadCombination(tOneTwoCo chartId) {
    if (!model_.Ephemeris().ForCommand() || chartId == tOneTwoCo::co)
        return;
    // The slot is made active before the unsaved-changes check, so that check runs with chartId as
    // the active slot.
    model_.SetActiveSlot(chartId);
    if (tChartFileCommands(model_).AbortIfNotSaved(false))
        return;
    const tCombinationPanel panel = model_.Slot(tOneTwoCo::co).combination;
    tSlotState& s = model_.Slot(chartId);
    tChartInput& in = s.input;
    in.date = panel.date;
    in.time = panel.time;
    in.tz = panel.tz;
    in.lon = panel.lon;
    in.lat = panel.lat;
    in.place = model_.Text(QStringLiteral("Calc"));
    in.via.clear();
    // The comment is built before the person is renamed, so loading into chart one still uses its
    // former name.
    in.comment = model_.Slot(tOneTwoCo::one).input.person + " / " + model_.Slot(tOneTwoCo::two).input.person;
    in.person = model_.Text(QStringLiteral("Davison"));
    in.kind = 4;  // combination chart
    in.tzname.clear();
    in.country.clear();
    in.dstState = 0;
    in.source = 0;
    in.relocationOn = false;
    // A radix calculation keeps the loaded chart from being treated as derived when it is
    // recalculated.
    s.calcWhat = 0;
    s.collections = {};
    model_.SetSaveMarks(chartId, true);
    // The composite keeps the two charts it was made of.
    LockCompClick(true);
    tCommands(model_).RefreshAll();
}

void tCompositeCommands::LockCompClick(bool down) { model_.CompositeLocked = down; }

void tCompositeCommands::SynButtonCompClick(int which) {
    if (!model_.Ephemeris().ForCommand())
        return;
    int& compSyn = model_.Slot(tOneTwoCo::co).compSyn;
    // Pressing the shown overlay again clears it: compSyn 1 with which 1 becomes 0, while which 2
    // replaces it with 2.
    compSyn = compSyn == which ? 0 : which;
    model_.SetActiveSlot(tOneTwoCo::co);
    model_.CalcAll(true);
}

} // namespace ortolan
