#pragma once

#include "AtlasCountries.h"
#include "PlaceRecord.h"
#include "PlacesDatabase.h"
#include "ZoneEvaluation.h"

#include "core/FormatSettings.h"
#include "core/Lang.h"

#include <QStringList>

namespace ortolan {

// The atlas dialog's state and steps without widgets: search a place in one
// country, select one (coordinates and zone at the dialog's date and time),
// accept. Messages are returned as finished texts for the window to show.
class tAtlasDialogModel {
public:
    // Fields of the dialog (texts as shown).
    QString atlas_place, atlas_date, atlas_time;
    QString atlas_lon, atlas_lat, atlas_tz, atlas_dst, atlas_tzname, alRuleDesc;
    QString atlas_zonecode;         // the zone rule file of the place selected ("de", "us_NY")
    int countryIndex = -1;          // index in the country lists; the opener's preselection
    QString missingCountry;         // the opener's country code when it is not installed
    QStringList lb_places;          // list entries
    QStringList PlacesList;         // raw records, parallel to lb_places
    bool searchEnabled = false;
    bool acceptEnabled = false;

    void Configure(const QString& atlasDir, const tLangData* lang, const tTextContext* ctx, bool german);
    const tCountryLists& Countries() const { return countries_; }
    void SetCountries(const tCountryLists& lists) { countries_ = lists; }

    // Activation: accept off, the preselected country opened. Returns an
    // information text to show (empty for none).
    QString FormActivate();
    void FormDeactivate();
    // Opens country `index`; an information text when its database is missing.
    QString CountryChange(int index);
    void Search();
    // Selects found place `index` (the only one when the list holds one).
    // Returns the information texts to show, in order; `ask` answers the
    // repeated-hour question.
    QStringList Select(int index, const tOverlapQuestion& ask = {});

    QString CountryCode() const;
    // The daylight-saving state an input panel takes: 3 for "0:30".
    int DstState() const;

private:
    QString Text(const QString& key) const { return lang_ ? LangText(*lang_, key) : key; }

    QString atlasDir_;
    const tLangData* lang_ = nullptr;
    const tTextContext* ctx_ = nullptr;
    bool german_ = false;
    tCountryLists countries_;
    tPlacesDatabase PlacesDB;
    QStringList RegionList;
    bool NoRegions = true;
    bool SearchCleared = false;
};

} // namespace ortolan
