/*
 * Runs the atlas as a round trip: the shared dialog model is filled from the opener's chart slot
 * or the preferences. If the country index is negative, the download window is shown first; then
 * the atlas dialog is shown, and on OK the answer is copied back into the same fields. Input
 * openers also record the zone, make their slot active and refresh every chart. Relocation openers
 * switch relocation on, and the map opener only hands back coordinates.
 */
#include "AtlasRoundTrip.h"

#include "Commands.h"
#include "MapCommands.h"
#include "PlacesAndEvents.h"
#include "ProgramModel.h"

namespace ortolan {

void ClearAtlasAnswer(tAtlasDialogModel& d)
{
    d.atlas_lon.clear();
    d.atlas_lat.clear();
    d.atlas_tz.clear();
    d.atlas_dst.clear();
    d.atlas_tzname.clear();
    d.alRuleDesc.clear();
    d.atlas_zonecode.clear();
}

bool ButtonAtlasClick(tProgramModel& model, tAtlasOpener opener, tAtlasWindows& windows, QString* mapLon,
                      QString* mapLat)
{
    // If the ephemeris refuses the command, false is returned before the dialog model is touched.
    if (!model.Ephemeris().ForCommand())
        return false;
    tAtlasModel& atlas = model.Atlas();
    tAtlasDialogModel& d = atlas.Dialog();
    ClearAtlasAnswer(d);

    // The map works on chart two from every page but the first.
    const bool two = opener == tAtlasOpener::InputTwo || opener == tAtlasOpener::RelocTwo ||
                     (opener == tAtlasOpener::Map && MapChartOf(model.ActiveSlot()) == tOneTwoCo::two);
    tChartInput& in = model.Slot(two ? tOneTwoCo::two : tOneTwoCo::one).input;
    QString country;
    switch (opener) {
    case tAtlasOpener::InputOne:
    case tAtlasOpener::InputTwo:
        d.atlas_place = in.place;
        country = in.country;
        break;
    case tAtlasOpener::RelocOne:
    case tAtlasOpener::RelocTwo:
        d.atlas_place = in.relocPlace;
        country = in.relocCountry;
        break;
    case tAtlasOpener::Preferences:
        d.atlas_place = model.Prefs().defPlace;
        country = model.Prefs().defCountry;
        break;
    case tAtlasOpener::Map:
        // The map opener starts with an empty place and takes only the country from the chart's
        // input.
        d.atlas_place.clear();
        country = in.country;
        break;
    }
    d.atlas_date = in.date;
    d.atlas_time = in.time;
    d.countryIndex = atlas.CountryIndex(country);

    // A country that is not installed (or none) leads to the countries
    // window, which says so and shows what is installed and how to get more;
    // never to the first installed country without a word.
    d.missingCountry = d.countryIndex < 0 ? country.trimmed() : QString();
    // The download window may set countryIndex. If it closes with OK but the index is still
    // negative, false is returned and the atlas dialog is not shown.
    if (d.countryIndex < 0 && !windows.RunDownloadWindow(atlas))
        return false;
    if (d.countryIndex < 0)
        return false;
    if (!windows.RunAtlasDialog(atlas))
        return false;

    switch (opener) {
    case tAtlasOpener::InputOne:
    case tAtlasOpener::InputTwo:
        in.date = d.atlas_date;
        in.time = d.atlas_time;
        in.place = d.atlas_place;
        in.country = d.CountryCode();
        in.lon = d.atlas_lon;
        in.lat = d.atlas_lat;
        in.tz = d.atlas_tz;
        in.tzname = d.atlas_tzname;
        in.dstState = d.DstState();
        // "Europe/Berlin (IANA 2024a)": the zone's name is the part before the version.
        model.Slot(two ? tOneTwoCo::two : tOneTwoCo::one).atlasZone = {
            in.tz, in.place, d.alRuleDesc.section(QStringLiteral(" ("), 0, 0).trimmed(), d.atlas_zonecode, in.date,
            in.time};
        // The edited slot becomes the active one before RefreshAll computes every chart again.
        model.SetActiveSlot(two ? tOneTwoCo::two : tOneTwoCo::one);
        tCommands(model).RefreshAll();
        break;
    case tAtlasOpener::RelocOne:
    case tAtlasOpener::RelocTwo:
        in.relocPlace = d.atlas_place;
        in.relocCountry = d.CountryCode();
        in.lonReloc = d.atlas_lon;
        in.latReloc = d.atlas_lat;
        in.relocationOn = true;
        // Only the relocation fields and relocationOn change here; the slot's birth place, date
        // and time stay as they were.
        tPlacesAndEvents(model).RelocationOn(two ? tOneTwoCo::two : tOneTwoCo::one);
        break;
    case tAtlasOpener::Preferences:
        // Only the defaults in the preferences change; no chart is refreshed.
        model.Prefs().defPlace = d.atlas_place;
        model.Prefs().defCountry = d.CountryCode();
        model.Prefs().defLon = d.atlas_lon;
        model.Prefs().defLat = d.atlas_lat;
        model.Prefs().defZone = d.atlas_zonecode;
        break;
    case tAtlasOpener::Map:
        // The map opener changes nothing in the model; a null output pointer simply drops that
        // coordinate.
        if (mapLon)
            *mapLon = d.atlas_lon;
        if (mapLat)
            *mapLat = d.atlas_lat;
        break;
    }
    return true;
}

} // namespace ortolan
