/*
 * Holds the atlas dialog's state: Configure and SetCountries come first, FormActivate then opens
 * the preselected country's places database and FormDeactivate releases it. Search fills the raw
 * records and their display entries in parallel, and Select turns one record into coordinate texts
 * and evaluates its zone at the dialog's date and time. Every message is looked up in the language
 * data when one is set, else the key itself is returned.
 */
#include "AtlasDialogModel.h"

#include "AtlasFolders.h"
#include "AtlasLookup.h"

#include "core/CoordText.h"

#include <QDir>

namespace ortolan {

void tAtlasDialogModel::Configure(const QString& atlasDir, const tLangData* lang, const tTextContext* ctx,
                                  bool german)
{
    atlasDir_ = atlasDir;
    lang_ = lang;
    ctx_ = ctx;
    german_ = german;
}

QString tAtlasDialogModel::CountryCode() const
{
    // An index out of range, such as the initial -1, gives an empty code, which CountryChange
    // reports as not found.
    return countryIndex >= 0 && countryIndex < countries_.shortNames.size() ? countries_.shortNames.at(countryIndex)
                                                                            : QString();
}

QString tAtlasDialogModel::FormActivate()
{
    acceptEnabled = false;
    return CountryChange(countryIndex);
}

void tAtlasDialogModel::FormDeactivate()
{
    PlacesDB.Close();
    RegionList.clear();
    PlacesList.clear();
    lb_places.clear();
}

// The old results and database are dropped before the new one opens, so a failed open leaves
// nothing searchable from the previous country.
QString tAtlasDialogModel::CountryChange(int index)
{
    countryIndex = index;
    lb_places.clear();
    PlacesList.clear();
    PlacesDB.Close();
    const QString code = CountryCode();
    if (code.isEmpty() || !PlacesDB.Open(AtlasFilePath(atlasDir_, PlacesFileName(code)))) {
        searchEnabled = false;
        return Text(QStringLiteral("aMsgIndex")) + QLatin1Char(' ') + code + QLatin1Char(' ')
               + Text(QStringLiteral("aNotFound"));
    }
    searchEnabled = true;
    // SearchCleared is only set here, so Search works only after a country opened successfully.
    SearchCleared = true;
    RegionList = ReadRegions(atlasDir_, code, NoRegions);
    return {};
}

void tAtlasDialogModel::Search()
{
    if (!SearchCleared || !PlacesDB.IsOpen()) {
        searchEnabled = false;
        return;
    }
    lb_places.clear();
    PlacesList = PlacesDB.Search(atlas_place);
    for (const QString& full : PlacesList)
        lb_places.append(PlaceListEntry(ParsePlaceRecord(full), CountryCode(), RegionList, NoRegions));
}

QStringList tAtlasDialogModel::Select(int index, const tOverlapQuestion& ask)
{
    // With a single place found, any index, even -1 for none chosen, selects it.
    if (PlacesList.size() == 1)
        index = 0;
    if (index < 0 || index >= PlacesList.size())
        return {Text(QStringLiteral("aMsgSelect"))};
    const tPlaceRecord r = ParsePlaceRecord(PlacesList.at(index));
    tTextContext fallback;
    // Without a configured context the default one formats the coordinates.
    const tTextContext& ctx = ctx_ ? *ctx_ : fallback;
    atlas_lon = FormatCoordValue(ctx, r.lon, true, kDegreeSign, false);
    atlas_lat = FormatCoordValue(ctx, r.lat, false, kDegreeSign, false);
    const QString country = CountryCode();
    atlas_place = SelectedPlaceText(r, country);
    const QString zoneCode = ZoneCodeOf(r, country);
    atlas_zonecode = zoneCode;
    QStringList messages;
    try {
        // The ask callback translates both keys and answers no when the dialog gave no question
        // handler.
        const tZoneAnswer a = EvaluateZoneCode(atlasDir_, zoneCode, ZoneMomentFromTexts(ctx, atlas_date, atlas_time),
                                               german_, [&](const QString& msg, const QString& q) {
                                                   return ask && ask(Text(msg), Text(q));
                                               });
        // A rule error is reported but still allows accepting the place with the evaluated zone.
        if (a.ruleError)
            messages << Text(QStringLiteral("aMsgRuleErr*1")) + QStringLiteral("\n\n") + Text(QStringLiteral("aMsgRuleErr*2"));
        messages << a.notes;
        if (!a.skippedKey.isEmpty())
            messages << Text(a.skippedKey);
        alRuleDesc = a.description;
        atlas_dst = a.dst;
        atlas_tz = a.tzText;
        atlas_tzname = a.name;
        acceptEnabled = true;
    } catch (const tZoneFileError&) {
        messages << Text(QStringLiteral("aMsgZoneFile")) + QLatin1Char(' ') + zoneCode.toUpper() + QLatin1Char(' ')
                        + Text(QStringLiteral("aNotFound"));
        acceptEnabled = false;
    }
    return messages;
}

int tAtlasDialogModel::DstState() const
{
    // Any other text converts as a number; text that is not a number gives 0.
    return atlas_dst == QLatin1String("0:30") ? 3 : atlas_dst.toInt();
}

} // namespace ortolan
