#pragma once

#include "AtlasArchive.h"

#include <QEventLoop>
#include <QFile>
#include <QString>
#include <QThread>
#include <QUrl>

#include <atomic>

namespace ortolan {

// Whether an update server is set: an http or https address whose host is
// not one of the reserved example domains the shipped preferences name as a
// placeholder.
bool UpdateServerIsSet(const QString& serverBase);

// The address of a file below the update server's "atlas/" folder; invalid
// unless the base is an http or https address.
QUrl AtlasFileUrl(const QString& serverBase, const QString& fileName);

// One HTTP GET into out, read in pieces: it fails at the first write that
// fails, once more than maxBytes arrive, after timeoutMs in all, after a stall
// of kDownloadStallMs, and within a few tens of milliseconds of cancel (may be
// null) turning true. Runs a local event loop on the calling thread with
// loopFlags. The body is taken as sent: no compression is asked for or undone.
bool HttpGet(const QUrl& url, QIODevice& out, qint64 maxBytes, int timeoutMs,
             const std::atomic_bool* cancel = nullptr,
             QEventLoop::ProcessEventsFlags loopFlags = QEventLoop::AllEvents);

// Fetches "atlas/countries.idx" into atlasDir as "newcountries.idx" (blocking,
// at most timeoutMs and kMaxCountryIndexBytes); on success it replaces
// "countries.idx", the former one kept as "countries.idx.bak". What arrived
// must be a country index (IsCountryIndex). On failure the temporary file is
// deleted, the old index and its backup stay, and false is returned.
// cancel (may be null) ends the request early, as a failure.
bool FetchCountryIndex(const QString& serverBase, const QString& atlasDir, int timeoutMs = 15000,
                       const std::atomic_bool* cancel = nullptr);

// FetchCountryIndex on a worker thread, so that the window that waits for the
// list stays alive (and can be closed) meanwhile. Emits finished() on its end.
class TIndexThread : public QThread {
    Q_OBJECT
public:
    TIndexThread(const QString& serverBase, const QString& atlasDir, QObject* parent = nullptr);
    ~TIndexThread() override;
    void Cancel() { cancel_ = true; }
    bool Fetched() const { return fetched_; }

protected:
    void run() override;

private:
    QString serverBase_;
    QString atlasDir_;
    std::atomic_bool cancel_{false};
    bool fetched_ = false;
};

// The download worker: one HTTP GET of FURL written into the target file,
// which is created when the worker is created, at most kMaxCountryArchiveBytes.
// When told where (InstallInto), it then installs the country's files from
// the archive, still on its own thread. Emits DownloadCompleted on the thread
// that owns it once the run has ended.
class TDownloadThread : public QThread {
    Q_OBJECT
public:
    TDownloadThread(const QUrl& AURL, const QString& AFileName, QObject* parent = nullptr);
    ~TDownloadThread() override;

    // Install the archive's files of country code into atlasDir after the
    // download (before start()).
    void InstallInto(const QString& atlasDir, const QString& code);
    // Ends the run soon, from any thread; the download then counts as failed.
    void Cancel() { cancel_ = true; }

    bool Failed() const { return failed_; }
    // Valid after the run when InstallInto was called and the download succeeded.
    const tInstallResult& Installed() const { return install_; }
    QString FileName() const { return FData.fileName(); }
    void CloseFile();

signals:
    void DownloadCompleted(TDownloadThread* sender);

protected:
    void run() override;

private:
    QUrl FURL;
    QFile FData;
    bool failed_ = false;
    std::atomic_bool cancel_{false};
    QString atlasDir_;
    QString code_;
    tInstallResult install_;
};

} // namespace ortolan
