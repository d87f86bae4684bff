/*
 * Turns list requests and list clicks into changes to the program model. StartList builds a
 * heading from the last selection check and either refuses or picks a search range. It then fills
 * a transit request and hands it to the model's list runner, taking the ephemeris for the list
 * search; if the runner does not start, the ephemeris is given back at once. CellClick records the
 * clicked row, and LoadInto reads that row from the active page's list and loads the hit's moment
 * through LoadMoment. LoadMoment fills the target chart as an event chart at the other chart's
 * place. CellClick, LoadInto and LoadMoment do nothing while ForCommand is false.
 */
#include "ListCommands.h"

#include "ChartFileCommands.h"
#include "Commands.h"
#include "ProgramModel.h"
#include "SlotClock.h"

#include "core/DateText.h"
#include "core/Ephemeris.h"
#include "core/TimeText.h"
#include "atlas/ChartZone.h"
#include "core/CoordText.h"
#include "core/ZoneText.h"
#include "timeseries/ShownTime.h"
#include "timeseries/TransitLists.h"

#include <cmath>

namespace ortolan {

namespace {

// Chart one maps to chart two; every other slot, the composite included, maps to chart one.
tOneTwoCo Other(tOneTwoCo c) { return c == tOneTwoCo::one ? tOneTwoCo::two : tOneTwoCo::one; }

} // namespace

// Passes the chart's UT moment and zone offset to SlotPlaceClock; the result is empty when that
// gives no clock.
std::optional<tPlaceClock> tListCommands::PlaceClockOf(tOneTwoCo slot, const tListChart& chart) const {
    return SlotPlaceClock(model_, slot, chart.jdUt, chart.dTZ);
}

void tListCommands::StartList(tOneTwoCo slot, const tListChart& chart, bool eventChart, int chartYear) {
    const tSelectionCheck& check = model_.LastSelectionCheck();
    const tCalcOptions& options = model_.Options();
    tTransitLists& lists = model_.Lists();
    const tListHeading heading =
        ListHeadingFor(model_.Lang(), model_.AngleNames(), slot, options.cycleMode, check.movingCode,
                       check.natalCode, check.midpointCode, check.H12Transit);
    // A refused heading still marks the slot's list with its heading and description. No search
    // starts and the ephemeris is not taken.
    if (heading.refused) {
        lists.Refuse(slot, heading.heading, heading.description);
        return;
    }
    // The Moon of a natal chart runs around the other chart's moment: chart
    // two's for chart one, chart one's for chart two and the composite.
    const tSlotState& other = model_.Slot(slot == tOneTwoCo::one ? tOneTwoCo::two : tOneTwoCo::one);
    double otherJd = other.chartData.julianDay;
    int otherYear = chartYear;
    // A julianDay of 0.0 is taken as "the other chart has no moment": the search then falls back
    // to this chart's own moment and chartYear. Otherwise the year is read from the other moment
    // shifted by its fixed zone, on the Gregorian calendar when calendarFlag is 1.
    if (otherJd != 0.0)
        otherYear = CalendarMoment(otherJd + FixedZoneDays(other.chartData.zoneHours,
                                                             other.chartData.longitude),
                                   other.chartData.calendarFlag == 1).year;
    else
        otherJd = chart.jdUt;
    const tListRange range = ListRangeFor(check.movingCode, eventChart, chart.jdUt, chartYear, otherJd,
                                          otherYear, check.endYear, model_.Today().year());
    tListOptions listOptions;
    listOptions.cycleMode = options.cycleMode;
    listOptions.shortOutput = options.shortOutput;
    listOptions.compositeList = model_.Slot(tOneTwoCo::co).planets;
    // Until the composite chart is computed, its page lists chart one's.
    listOptions.slot = slot == tOneTwoCo::co && listOptions.compositeList.size() < size_t(kChartListSize)
                           ? tOneTwoCo::one : slot;
    listOptions.ephePath = model_.Dirs().EphDirBytes;
    tTransitRequest request = TransitRequestFor(chart, check, range, listOptions);
    // The composite page gets no place clock, so its times use only the chart's zone offset.
    request.times = TimeDisplayFor(model_.Lang(), static_cast<tListTimes>(options.listTimes), chart.dTZ,
                                   listOptions.slot == tOneTwoCo::co ? std::nullopt : PlaceClockOf(slot, chart));
    request.siderealMode = 0;  // the ephemeris's default ayanamsa, as the chart uses
    // The ephemeris is taken before Start. A false return gives it back here; otherwise it stays
    // held until the search ends.
    model_.Ephemeris().Take(tEphemerisOwner::tUse::ListSearch);
    if (!lists.Start(slot, heading.heading, heading.description, range.anchorYear, std::move(request),
                     ListTextsFor(model_.Lang(), model_.AngleNames(), model_.TextContext())))
        model_.Ephemeris().Release(tEphemerisOwner::tUse::ListSearch);
}

void tListCommands::BarCancelClick() { model_.Lists().Cancel(); }

std::optional<tListDetails> tListCommands::CellClick(tOneTwoCo slot, int row) {
    tTransitLists& lists = model_.Lists();
    const tSlotList& list = lists.List(slot);
    // A busy ephemeris, an empty list or a row outside the hits returns nothing and leaves the
    // remembered row unchanged.
    if (!model_.Ephemeris().ForCommand() || list.result.hits.empty() || row < 0 ||
        row >= static_cast<int>(list.result.hits.size()))
        return std::nullopt;
    lists.SetCurrentRow(slot, row);
    return ListDetailsFor(list, row, model_.Sabians(), model_.Lang(), model_.TextContext());
}

bool tListCommands::LoadInto(tOneTwoCo target) {
    if (!model_.Ephemeris().ForCommand())
        return false;
    // The row comes from the active page's list, not from the target, so a list on chart one's
    // page can be loaded into chart two.
    const tOneTwoCo listSlot = model_.ActiveSlot();
    const tSlotList& list = model_.Lists().List(listSlot);
    const int row = model_.Lists().CurrentRow(listSlot);
    if (row < 0 || row >= static_cast<int>(list.result.hits.size()))
        return false;
    const tTransit hit = list.result.hits[size_t(row)].hit;
    const tTransitRequest& r = list.request;
    const int movingCode = r.iTransit;
    // The moment, a little after the hit so that the chart shows it reached.
    // On the clock the line showed, so that the loaded chart has the same moment.
    const double when = hit.When + 1.0 / 3600.0;
    const tShownTime shown = ShownTimeOf(r, when);
    // A composite-page list reads chart one's input, like chart one's own list; only a chart-two
    // list reads chart two's.
    const tChartInput& listInput = model_.Slot(listSlot == tOneTwoCo::two ? tOneTwoCo::two : tOneTwoCo::one).input;
    // When the list used the place's clock, the loaded chart takes the shown zone name and DST
    // state. Otherwise it keeps the listed chart's DST state, and LoadMoment supplies the other
    // chart's zone name.
    const bool placeClock = static_cast<bool>(r.times.zoneAt);
    // The row is cleared before loading, so a second LoadInto without a new click returns false,
    // even when LoadMoment fails.
    model_.Lists().SetCurrentRow(listSlot, -1);
    // Progressed moving codes give 1 and directed codes give 3; the directed check runs only when
    // the code is not progressed, and anything else gives 0.
    const int calcWhat = IsProgressedCode(movingCode) ? 1 : IsDirectedCode(movingCode) ? 3 : 0;
    return LoadMoment(target, when, shown.offsetMinutes / 1440.0, r.gregflag, FormatZoneText(shown.ZoneValue()),
                      calcWhat, placeClock ? std::optional<QString>(shown.zoneName) : std::nullopt,
                      placeClock ? shown.DstState() : listInput.dstState);
}

bool tListCommands::LoadMoment(tOneTwoCo target, double jdUt, double zoneDays, int gregflag, const QString& zone,
                               int calcWhat, std::optional<QString> tzname, std::optional<int> dstState) {
    if (!model_.Ephemeris().ForCommand())
        return false;
    // With cycleMode set, tCommands switches modes before the chart is filled.
    if (model_.Options().cycleMode)
        tCommands(model_).ModeSwitch();

    // The shown date is the UT moment plus zoneDays, read as Gregorian when gregflag is 1;
    // gregflag 0 marks the date as Julian.
    const tCalendarMoment m = CalendarMoment(jdUt + zoneDays, gregflag == 1);
    tDateParts date;
    date.year = m.year;
    date.month = m.month;
    date.day = m.day;
    date.julianMark = gregflag == 0;
    // Seconds are floored, not rounded. For example, hour 13.50025 gives 48600.9 s, then 48600,
    // which reads 13:30:00.
    const int seconds = static_cast<int>(std::floor(m.hour * 3600.0));
    const tTimeParts time{seconds / 3600, seconds / 60 % 60, seconds % 60};
    const QString dateText = FormatDateText(model_.TextContext(), date, false, false);
    const QString timeText = FormatTimeText(model_.TextContext(), time);

    // The target becomes active before the unsaved check. If AbortIfNotSaved returns true, nothing
    // is filled and the target stays active.
    model_.SetActiveSlot(target);
    if (tChartFileCommands(model_).AbortIfNotSaved(false))
        return false;
    tSlotState& slot = model_.Slot(target);
    const tSlotState& source = model_.Slot(Other(target));
    tChartInput& in = slot.input;
    // The person name is "Tr " followed by the formatted date.
    in.person = QStringLiteral("Tr ") + dateText;
    in.date = dateText;
    in.time = timeText;
    in.tz = zone;
    // The place, coordinates and country come from the other chart, and so do its stored places
    // below. Via, comment, events and both selections are cleared, and relocation is switched off.
    in.place = source.input.place;
    in.lon = source.input.lon;
    in.lat = source.input.lat;
    in.tzname = tzname.value_or(source.input.tzname);
    in.country = source.input.country;
    in.via.clear();
    in.comment.clear();
    in.kind = tChartInput::kEventKind;
    in.dstState = dstState.value_or(source.input.dstState);
    in.source = 0;
    in.relocationOn = false;
    slot.calcWhat = calcWhat;
    slot.collections.events.clear();
    slot.collections.selectedEvent = -1;
    slot.collections.places = source.collections.places;
    slot.collections.selectedPlace = -1;
    // The chart is marked as needing a save, and RefreshAll then computes from the new input.
    model_.SetSaveMarks(target, true);
    tCommands(model_).RefreshAll();
    return true;
}

} // namespace ortolan
