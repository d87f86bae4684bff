/*
 * Keeps the installed-country lists and passes them to the atlas dialog; a download that installs
 * countries rebuilds them through CountriesChanged.
 */
#include "AtlasModel.h"

namespace ortolan {

tAtlasModel::tAtlasModel(QObject* parent) : QObject(parent)
{
    connect(&download_, &tAtlasDownloadModel::CountriesChanged, this, &tAtlasModel::EnumAtlasCountries);
}

void tAtlasModel::Configure(const QString& atlasDir, const tLangData* lang, const tTextContext* ctx, bool german,
                            const QString& serverBase)
{
    atlasDir_ = atlasDir;
    german_ = german;
    dialog_.Configure(atlasDir, lang, ctx, german);
    download_.Configure(atlasDir, serverBase, german);
    // Runs after both children are configured, so the dialog gets lists for the new folder and
    // language.
    EnumAtlasCountries();
}

void tAtlasModel::EnumAtlasCountries()
{
    countries_ = ortolan::EnumAtlasCountries(atlasDir_, german_);
    dialog_.SetCountries(countries_);
    emit CountriesChanged();
}

} // namespace ortolan
