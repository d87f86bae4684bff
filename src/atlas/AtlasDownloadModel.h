#pragma once

#include "AtlasCountries.h"
#include "AtlasDownload.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace ortolan {


// The state and steps of the atlas download window, without widgets. Failures
// are reported as language keys of the failure table ("laIndexFailed",
// "laChoose", "laFailed", "laZipFailed"); the window shows them.
class tAtlasDownloadModel : public QObject {
    Q_OBJECT
public:
    explicit tAtlasDownloadModel(QObject* parent = nullptr);
    ~tAtlasDownloadModel() override;

    // Folder of the atlas, the update server's base address, the language.
    void Configure(const QString& atlasDir, const QString& serverBase, bool german);

    // Whether an update server is set (UpdateServerIsSet).
    bool ServerSet() const;
    // Fetches the country index (blocking) and fills both lists. Returns
    // "laIndexFailed" when the index could not be fetched (the old one is
    // listed), "laNoServer" without a server (nothing to download is
    // listed), else an empty text.
    QString FormShow();
    void FormHide();

    const tCountryLists& Available() const { return available_; }
    const tCountryLists& Installed() const { return installed_; }
    bool Downloading() const { return worker_ != nullptr; }

    // The confirmation text parts for downloading available country `index`:
    // name and code; false with "laChoose" for no selection.
    bool DescribeAvailable(int index, QString& name, QString& code) const;

    // Starts downloading available country `index` (after the user agreed).
    // Returns "laChoose" for no selection, "laFailed" when it cannot start.
    QString SelectAvailable(int index);

    // For the atlas dialog: the installed country chosen; "laChoose" for none.
    QString SelectInstalled(int index, int& chosen) const;

signals:
    // A download ended: an empty key for success, else the failure key.
    void DownloadFinished(const QString& errorKey);
    // The installed countries changed (after a successful download).
    void CountriesChanged();

private:
    void DownloadCompleted(TDownloadThread* sender);

    QString atlasDir_;
    QString serverBase_;
    bool german_ = false;
    bool Stop = false;
    QString FileName;
    tCountryLists available_;
    tCountryLists installed_;
    QPointer<TDownloadThread> worker_;
};

} // namespace ortolan
