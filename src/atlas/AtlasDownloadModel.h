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
    // Fills both lists at once (the offered ones from the index at hand) and
    // starts fetching the country index on a worker thread; IndexLoaded
    // reports its end, with the lists refilled. Returns "laNoServer" without
    // a server (nothing to download is listed), else an empty text.
    QString StartIndexFetch();
    bool LoadingIndex() const { return indexWorker_ != nullptr; }
    // StartIndexFetch and waiting for its end: "laIndexFailed" when the index
    // could not be fetched (the old one is listed), "laNoServer", or empty.
    QString FormShow();
    // The window goes: a fetch of the index ends unreported, a download is
    // cancelled and reported.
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
    // The fetch of the index ended: an empty key, or "laIndexFailed".
    void IndexLoaded(const QString& errorKey);

private:
    void DownloadCompleted(TDownloadThread* sender);
    void IndexFetched();
    void StopIndexFetch();

    QString atlasDir_;
    QString serverBase_;
    bool german_ = false;
    bool Stop = false;
    QString FileName;
    tCountryLists available_;
    tCountryLists installed_;
    QPointer<TDownloadThread> worker_;
    TIndexThread* indexWorker_ = nullptr;
    quint64 indexRun_ = 0;
};

} // namespace ortolan
