/*
 * Casts return charts of a natal chart and steps through them. NatalOf decides which slot holds
 * the natal chart, and DefaultChoice fills the dialog from today and from the last request. Cast
 * builds a tReturnState from the natal input and the chosen place, then finds the first return
 * after a date; Step searches one return forward or back from the one shown. Both end in Show,
 * which writes the return into the other slot, stores the state in the model's Returns and
 * recalculates both slots with the natal one active. Every command first asks the ephemeris owner
 * for use and gives up when refused.
 */
#include "ReturnCommands.h"

#include "AtlasRoundTrip.h"
#include "ChartFileCommands.h"
#include "ProgramModel.h"

#include "atlas/ChartZone.h"
#include "atlas/ZoneReading.h"
#include "atlas/PlacesDatabase.h"
#include "core/ChartInstant.h"
#include "core/ConversionError.h"
#include "core/CoordText.h"
#include "core/DateText.h"

#include <QDir>

namespace ortolan {

namespace {

// Maps two to one, and both one and co to two.
tOneTwoCo Other(tOneTwoCo c) { return c == tOneTwoCo::one ? tOneTwoCo::two : tOneTwoCo::one; }

// Only these two bodies keep the chosen offset; Cast sets it to 0 for every other body.
bool HasHalfReturns(int body) { return body == code::Sun || body == code::Moon; }

} // namespace

// The co page counts as page one. Example: page two holds an event and page one a full chart that
// is not an event, so page one is the natal chart; in every other case the page itself is.
tOneTwoCo tReturnCommands::NatalOf(tOneTwoCo page) const {
    const tOneTwoCo own = page == tOneTwoCo::two ? tOneTwoCo::two : tOneTwoCo::one;
    // A return (an event) on the page: its natal chart is the other one.
    if (model_.Slot(own).input.IsEvent() && !model_.Slot(Other(own)).input.IsEvent() &&
        model_.Slot(Other(own)).planets.size() == size_t(kChartListSize))
        return Other(own);
    return own;
}

// The year and the after-date come from today and the sidereal switch from the options. The body,
// offset and sidereal flag of the last return are used only when that return belongs to the same
// natal chart.
tReturnChoice tReturnCommands::DefaultChoice(tOneTwoCo page) const {
    tReturnChoice c;
    const QDate today = model_.Today();
    c.year = today.year();
    c.afterDate = FormatDateText(model_.TextContext(), {today.year(), today.month(), today.day(), false, false},
                                 false, false);
    c.sidereal = model_.Options().chart.sidereal;
    const tReturnState& last = model_.Returns();
    if (last.active && last.natal == NatalOf(page)) {
        // Where the last return of this chart was asked, with the same kind.
        c.body = last.request.body;
        c.offset = int(last.request.offset);
        c.sidereal = (last.request.iFlag & kSiderealFlag) != 0;
    }
    return c;
}

// The natal chart must have a full chart list, calcWhat 0 and not be derived. A tConversionError
// while reading its instant also counts as unreadable and is reported as RetNoNatal.
bool tReturnCommands::Cast(tOneTwoCo page, const tReturnChoice& c) {
    if (!model_.Ephemeris().ForCommand() || page == tOneTwoCo::co)
        return false;
    const tOneTwoCo natalId = NatalOf(page);
    const tSlotState& natal = model_.Slot(natalId);
    const tTextContext& ctx = model_.TextContext();
    const tChartInput& in = natal.input;
    tInstant natalInstant;
    bool readable = natal.planets.size() == size_t(kChartListSize) && natal.calcWhat == 0 && !natal.derived;
    if (readable) {
        try {
            natalInstant = ReadInstant(ctx, in.date, in.time, in.tz, ParseLonLat(ctx, in.lon, in.lat, kDegreeSign).lon);
        } catch (const tConversionError&) {
            readable = false;
        }
    }
    if (!readable || !IsReturnBody(c.body)) {
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("RetNoNatal")));
        return false;
    }

    tReturnState st;
    st.natal = natalId;
    st.natalName = in.person;
    st.request.body = c.body;
    st.request.natalJd = natalInstant.jdUt;
    st.request.offset = HasHalfReturns(c.body) ? c.offset : 0;
    st.request.iFlag = kSpeedFlag | (c.sidereal ? kSiderealFlag : 0);
    // The natal zone offset is used unless the default place is chosen, which takes the computer's
    // offset instead.
    st.fixedZone = natalInstant.iTZ;
    switch (c.place) {
    case tReturnChoice::tPlace::Birth: {
        const tLonLat ll = ParseLonLat(ctx, in.lon, in.lat, kDegreeSign);
        st.place = {in.place, in.country, in.lon, in.lat, ll.lon, ll.lat};
        break;
    }
    case tReturnChoice::tPlace::Default: {
        const tCalcOptions& o = model_.Options();
        const tLonLat ll = ParseLonLat(ctx, o.defaultLon, o.defaultLat, kDegreeSign);
        st.place = {o.defaultPlace, o.defaultCountry, o.defaultLon, o.defaultLat, ll.lon, ll.lat};
        st.fixedZone = model_.ClockFacts().TimeDiff;  // the default place is where the computer is
        break;
    }
    case tReturnChoice::tPlace::Other:
        if (c.other.lonText.isEmpty()) {
            model_.Dialogs().ShowError(model_.Text(QStringLiteral("RetNoPlace")));
            return false;
        }
        st.place = c.other;
        break;
    }
    // zoneCode is set only when the atlas finds a zone for the place.
    if (const auto zone = FindPlaceZone(model_.Dirs().AtlasDir, st.place.country, st.place.place, st.place.lon,
                                        st.place.lat))
        st.zoneCode = zone->zoneCode;

    // By year the search starts at 0h on 1 January of that year. Otherwise it starts at the typed
    // date, or today when that date cannot be parsed, and julianMark chooses the calendar.
    double after = 0.0;
    if (c.byYear) {
        after = JulianDay(c.year, 1, 1, 0.0, true);
    } else {
        tDateParts d;
        if (!ParseDateText(ctx, c.afterDate, d)) {
            const QDate today = model_.Today();
            d = {today.year(), today.month(), today.day(), false, false};
        }
        after = JulianDay(d.year, d.month, d.day, 0.0, !d.julianMark);
    }
    // Only the first return after the start is shown.
    const std::vector<tReturn> found = FindReturnsAfter(st.request, after, 1);
    if (found.empty()) {
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("RetNone")));
        return false;
    }
    return Show(st, found.front());
}

// Stepping stays possible only while the return slot still shows the person name that Show wrote,
// so loading or renaming a chart there ends it.
bool tReturnCommands::CanStep(tOneTwoCo page) const {
    const tReturnState& st = model_.Returns();
    if (!st.active || page == tOneTwoCo::co)
        return false;
    return model_.Slot(Other(st.natal)).input.person == st.shownPerson;
}

bool tReturnCommands::Step(bool forward) {
    // A copy, since Show replaces the stored state.
    const tReturnState st = model_.Returns();
    if (!model_.Ephemeris().ForCommand() || !CanStep(st.natal))
        return false;
    // Starts one second away from the shown return so that the same return is not found again.
    constexpr double kSecond = 1.0 / 86400.0;
    std::optional<tReturn> r;
    if (forward) {
        const auto after = FindReturnsAfter(st.request, st.shown.jdUt + kSecond, 1);
        if (!after.empty())
            r = after.front();
    } else {
        r = FindReturnBefore(st.request, st.shown.jdUt - kSecond);
    }
    if (!r) {
        model_.Dialogs().ShowError(model_.Text(QStringLiteral("RetNone")));
        return false;
    }
    return Show(st, *r);
}

tReturnClock tReturnCommands::ClockAt(const tReturnState& st, double jdUt) const {
    // A zone file that cannot be read leaves the zone of the chart.
    const bool german = model_.LanSuffix() == QLatin1String("_de");
    return ReturnClockOn(ClockOfZone(ReadPlaceZone(model_.Dirs().AtlasDir, st.zoneCode), german), st.fixedZone, jdUt);
}

// st is taken by value so it can be marked active and then stored as the model's state.
bool tReturnCommands::Show(tReturnState st, const tReturn& r) {
    const tOneTwoCo target = Other(st.natal);
    tSlotState& slot = model_.Slot(target);
    // The return shown before is replaced without a question; any other
    // changed chart is offered for saving first.
    const tReturnState& last = model_.Returns();
    const bool replacingReturn = last.active && last.natal == st.natal && slot.input.person == last.shownPerson;
    if (!replacingReturn) {
        // AbortIfNotSaved checks the active slot, so the target is made active only for the
        // question and the previous slot is restored before any abort.
        const tOneTwoCo previous = model_.ActiveSlot();
        model_.SetActiveSlot(target);
        const bool abort = tChartFileCommands(model_).AbortIfNotSaved(false);
        model_.SetActiveSlot(previous);
        if (abort)
            return false;
    }
    const tReturnClock clock = ClockAt(st, r.jdUt);
    slot.input = ReturnChartInput(model_.TextContext(), ReturnTextsOf(model_.Lang(), model_.AngleNames()), st.request,
                                  r, st.place, clock, st.natalName);
    // Clears the old searches, and calcWhat 0 makes the slot calculate a plain chart.
    slot.collections = {};
    slot.calcWhat = 0;
    model_.SetSaveMarks(target, true);
    st.active = true;
    st.shown = r;
    st.shownPerson = slot.input.person;
    // The state is stored before the refreshes so that drawing sees the new return. The natal
    // slot, marked hasSyn, is redrawn after the return slot so that it shows the new return with
    // it.
    model_.Returns() = st;

    model_.RefreshSlot(target);
    model_.Slot(st.natal).hasSyn = true;
    model_.RefreshSlot(st.natal);
    model_.SetActiveSlot(st.natal);
    return true;
}

// The country falls back to the natal chart's. A missing country opens the download window first.
// choice changes only when the atlas dialog succeeds; otherwise the result is false.
bool tReturnCommands::ChooseOtherPlace(tOneTwoCo page, tAtlasWindows& windows, tReturnChoice& choice) {
    if (!model_.Ephemeris().ForCommand())
        return false;
    tAtlasModel& atlas = model_.Atlas();
    tAtlasDialogModel& d = atlas.Dialog();
    ClearAtlasAnswer(d);
    const tChartInput& in = model_.Slot(NatalOf(page)).input;
    d.atlas_place = choice.other.place;
    d.atlas_date = in.date;
    d.atlas_time = in.time;
    const QString country = choice.other.country.isEmpty() ? in.country : choice.other.country;
    d.countryIndex = atlas.CountryIndex(country);
    d.missingCountry = d.countryIndex < 0 ? country.trimmed() : QString();
    if (d.countryIndex < 0 && !windows.RunDownloadWindow(atlas))
        return false;
    if (!windows.RunAtlasDialog(atlas))
        return false;
    const tLonLat ll = ParseLonLat(model_.TextContext(), d.atlas_lon, d.atlas_lat, kDegreeSign);
    choice.other = {d.atlas_place, d.CountryCode(), d.atlas_lon, d.atlas_lat, ll.lon, ll.lat};
    choice.place = tReturnChoice::tPlace::Other;
    return true;
}

} // namespace ortolan
