/*
 * Gives a chart slot the clock of its place and keeps atlas-given zones up to date. SlotPlaceClock
 * finds the atlas zone file of the place fields through a per-slot cache, then builds the clock at
 * the given instant; SlotClock feeds it the slot's last calculation. RefreshAtlasZone re-reads an
 * atlas zone for a new input date or time and writes the zone fields back.
 */
#include "SlotClock.h"

#include "ProgramModel.h"

#include "atlas/AtlasLookup.h"
#include "atlas/ChartZone.h"
#include "atlas/PlaceClock.h"
#include "atlas/ZoneEvaluation.h"
#include "core/CoordText.h"
#include "core/ZoneText.h"

namespace ortolan {

namespace {

// The composite slot, and any slot that is not two, uses chart one's place.
tOneTwoCo ChartOf(tOneTwoCo slot) { return slot == tOneTwoCo::two ? tOneTwoCo::two : tOneTwoCo::one; }

bool German(const tProgramModel& model) { return model.LanSuffix() == QLatin1String("_de"); }

} // namespace

std::optional<tPlaceClock> SlotPlaceClock(tProgramModel& model, tOneTwoCo slot, double jdUt, double zoneHours) {
    tSlotState& s = model.Slot(ChartOf(slot));
    const tChartInput& in = s.input;
    // Without a place and a country there is no place clock.
    if (in.place.trimmed().isEmpty() || in.country.trimmed().isEmpty())
        return std::nullopt;
    // Any change of place, country, coordinates or atlas folder changes the key and forces a new
    // lookup; a lookup that found no zone is cached as well, so it is not repeated while the key
    // stays.
    const QString key = in.place + QLatin1Char('\n') + in.country + QLatin1Char('\n') + in.lon + QLatin1Char('\n') +
                        in.lat + QLatin1Char('\n') + model.Dirs().AtlasDir;
    if (s.placeZone.key != key) {
        const tLonLat birth = ParseLonLat(model.TextContext(), in.lon, in.lat, kDegreeSign);
        s.placeZone = {key, FindPlaceZone(model.Dirs().AtlasDir, in.country, in.place, birth.lon, birth.lat)};
    }
    if (!s.placeZone.zone)
        return std::nullopt;
    return ChartPlaceClock(*s.placeZone.zone, jdUt, ZoneValueOfHours(zoneHours), German(model));
}

tChartClock SlotClock(tProgramModel& model, tOneTwoCo slot) {
    const tChartData& d = model.Slot(ChartOf(slot)).chartData;
    return ChartClockOf(SlotPlaceClock(model, slot, d.julianDay, d.zoneHours), d.zoneHours, d.longitude);
}

bool RefreshAtlasZone(tProgramModel& model, tOneTwoCo chart) {
    tSlotState& slot = model.Slot(chart);
    tChartInput& in = slot.input;
    auto& mark = slot.atlasZone;
    // Only a zone the atlas wrote counts: its code must pass IsSafeZoneCode, and the zone and
    // place fields must still hold what the atlas wrote, so a hand-typed zone or a new place
    // leaves the input alone.
    if (!IsSafeZoneCode(mark.zoneCode) || mark.tz != in.tz || mark.place != in.place)
        return false;
    if (mark.date == in.date && mark.time == in.time)
        return false;
    try {
        // The input's time is the place's clock time: the zone is read on it,
        // as the atlas dialog does.
        const tZoneAnswer a = EvaluateZoneCode(model.Dirs().AtlasDir, mark.zoneCode,
                                               ZoneMomentFromTexts(model.TextContext(), in.date, in.time),
                                               German(model));
        // The evaluated moment is recorded before the comparison, so the same date and time are
        // not evaluated again even when the zone did not change.
        mark.date = in.date;
        mark.time = in.time;
        if (a.tzText == in.tz && a.name == in.tzname && DstStateOf(a.dst) == in.dstState)
            return false;
        in.tz = a.tzText;
        in.tzname = a.name;
        in.dstState = DstStateOf(a.dst);
        // Recording the new zone text keeps the zone counted as the atlas's on the next call.
        mark.tz = in.tz;
        return true;
    } catch (const tZoneFileError&) {
        return false;
    }
}

} // namespace ortolan
