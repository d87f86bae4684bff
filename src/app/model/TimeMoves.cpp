/*
 * Steps a chart's date or time text by one unit. MoveChart chooses the chart to move, the other
 * chart when this one shows a synastry overlay, and Step edits its input, carries a day over from
 * the time step, marks the person as moved, sets the save marks and refreshes it.
 */
#include "TimeMoves.h"

#include "InputChecks.h"
#include "ProgramModel.h"

#include "core/DateText.h"
#include "core/TimeText.h"

namespace ortolan {

namespace {

void Step(tProgramModel& model, tOneTwoCo chart, tMoveUnit unit, bool forward) {
    const tTextContext& ctx = model.TextContext();
    tChartInput& in = model.Slot(chart).input;
    bool dayChange = false;
    switch (unit) {
    case tMoveUnit::Year: in.date = forward ? DateYearMore(ctx, in.date) : DateYearLess(ctx, in.date); break;
    case tMoveUnit::Month: in.date = forward ? DateMonthMore(ctx, in.date) : DateMonthLess(ctx, in.date); break;
    case tMoveUnit::Day: in.date = forward ? DateDayMore(ctx, in.date) : DateDayLess(ctx, in.date); break;
    case tMoveUnit::Hour:
        in.time = forward ? TimeHourMore(ctx, in.time, dayChange) : TimeHourLess(ctx, in.time, dayChange);
        break;
    case tMoveUnit::Minute:
        in.time = forward ? TimeMinuteMore(ctx, in.time, dayChange) : TimeMinuteLess(ctx, in.time, dayChange);
        break;
    }
    // When the hour or minute step reports a day change, the date moves one day in the same
    // direction.
    if (dayChange)
        in.date = forward ? DateDayMore(ctx, in.date) : DateDayLess(ctx, in.date);
    in.person = MarkMoved(in.person, in.date, in.time);
    model.SetSaveMarks(chart, true);
    model.RefreshSlot(chart);
}

} // namespace

void MoveChart(tProgramModel& model, tOneTwoCo chart, tMoveUnit unit, bool forward) {
    // The composite slot has no input of its own to move.
    if (!model.Ephemeris().ForCommand() || chart == tOneTwoCo::co)
        return;
    // With the other chart laid over this one, the overlay moves.
    const tOneTwoCo other = chart == tOneTwoCo::one ? tOneTwoCo::two : tOneTwoCo::one;
    const tOneTwoCo moved = model.Slot(chart).hasSyn ? other : chart;
    Step(model, moved, unit, forward);
    // Step refreshed only the moved chart; this chart draws it as an overlay, so it is refreshed
    // too.
    if (moved != chart)
        model.RefreshSlot(chart);
}

} // namespace ortolan
