#pragma once

#include <QFile>
#include <QString>
#include <QThread>
#include <QUrl>

namespace ortolan {

// Whether an update server is set: an http or https address whose host is
// not one of the reserved example domains the shipped preferences name as a
// placeholder.
bool UpdateServerIsSet(const QString& serverBase);

// The address of a file below the update server's "atlas/" folder; invalid
// unless the base is an http or https address.
QUrl AtlasFileUrl(const QString& serverBase, const QString& fileName);

// Fetches "atlas/countries.idx" into atlasDir as "newcountries.idx" (blocking,
// at most timeoutMs); on success it replaces "countries.idx", the former one
// kept as "countries.idx.bak". On failure the temporary file is deleted, the
// old index stays, and false is returned.
bool FetchCountryIndex(const QString& serverBase, const QString& atlasDir, int timeoutMs = 15000);

// The download worker: one HTTP GET of FURL written into the target file,
// which is created when the worker is created. Emits DownloadCompleted on the
// thread that owns it once the run has ended.
class TDownloadThread : public QThread {
    Q_OBJECT
public:
    TDownloadThread(const QUrl& AURL, const QString& AFileName, QObject* parent = nullptr);
    ~TDownloadThread() override;

    bool Failed() const { return failed_; }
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
};

} // namespace ortolan
