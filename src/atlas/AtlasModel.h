#pragma once

#include "AtlasCountries.h"
#include "AtlasDialogModel.h"
#include "AtlasDownloadModel.h"

#include <QObject>

namespace ortolan {

// The atlas subsystem's state: the installed countries (the main window's
// country lists), the atlas dialog and the download window.
class tAtlasModel : public QObject {
    Q_OBJECT
public:
    explicit tAtlasModel(QObject* parent = nullptr);

    // Folder, language and update server; rebuilds the country lists.
    void Configure(const QString& atlasDir, const tLangData* lang, const tTextContext* ctx, bool german,
                   const QString& serverBase);
    // Rebuilds CountryListShort and CountryListLong from the installed databases.
    void EnumAtlasCountries();

    const QStringList& CountryListShort() const { return countries_.shortNames; }
    const QStringList& CountryListLong() const { return countries_.longNames; }
    int CountryIndex(const QString& code) const { return CountryIndexOf(countries_, code); }

    tAtlasDialogModel& Dialog() { return dialog_; }
    tAtlasDownloadModel& Download() { return download_; }

signals:
    void CountriesChanged();

private:
    QString atlasDir_;
    bool german_ = false;
    tCountryLists countries_;
    tAtlasDialogModel dialog_;
    tAtlasDownloadModel download_;
};

} // namespace ortolan
