/*
 * Rewrites every coordinate pair the model holds from the letters of the previous language into
 * the present ones, longitude and latitude each with its own flag.
 */
#include "LanguageRelabel.h"

#include "ProgramModel.h"

#include "core/CoordRelabel.h"

namespace ortolan {

void RelabelCoordinates(tProgramModel& model, const tTextContext& before) {
    const tTextContext& now = model.TextContext();
    const auto relabel = [&](QString& lon, QString& lat) {
        lon = RelabelCoordText(before, now, lon, true);
        lat = RelabelCoordText(before, now, lat, false);
    };
    // Only charts one and two have birth, relocation and stored places; the composite slot adds
    // only its combination panel, below.
    for (tOneTwoCo id : {tOneTwoCo::one, tOneTwoCo::two}) {
        tSlotState& s = model.Slot(id);
        relabel(s.input.lon, s.input.lat);
        relabel(s.input.lonReloc, s.input.latReloc);
        for (tRelocPlace& place : s.collections.places)
            relabel(place.lon, place.lat);
    }
    tCombinationPanel& combination = model.Slot(tOneTwoCo::co).combination;
    relabel(combination.lon, combination.lat);
    relabel(model.Map().geoLon, model.Map().geoLat);
    relabel(model.Prefs().defLon, model.Prefs().defLat);
    relabel(model.Options().defaultLon, model.Options().defaultLat);
}

} // namespace ortolan
