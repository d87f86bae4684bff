#include "AtlasDownloadModel.h"

#include "AtlasFolders.h"

#include "AtlasArchive.h"
#include "AtlasDownload.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>

namespace ortolan {

tAtlasDownloadModel::tAtlasDownloadModel(QObject* parent) : QObject(parent) {}

tAtlasDownloadModel::~tAtlasDownloadModel()
{
    StopIndexFetch();
    if (worker_) {
        // A stalled download must not hold the program's end: the worker
        // notices the cancel within a few tens of milliseconds.
        worker_->disconnect(this);
        worker_->Cancel();
        worker_->wait();
        const QString file = worker_->FileName();
        delete worker_;
        QFile::remove(file);
    }
}

void tAtlasDownloadModel::Configure(const QString& atlasDir, const QString& serverBase, bool german)
{
    atlasDir_ = atlasDir;
    serverBase_ = serverBase;
    german_ = german;
}

bool tAtlasDownloadModel::ServerSet() const { return UpdateServerIsSet(serverBase_); }

QString tAtlasDownloadModel::StartIndexFetch()
{
    Stop = false;
    installed_ = EnumAtlasCountries(atlasDir_, german_);
    if (!ServerSet()) {
        // A list of countries that cannot be had would only lead to failures.
        available_ = {};
        return QStringLiteral("laNoServer");
    }
    available_ = ReadCountryIndex(AtlasFilePath(atlasDir_, QStringLiteral("countries.idx")), german_);
    if (indexWorker_)
        return {};
    indexWorker_ = new TIndexThread(serverBase_, WritableAtlasFolder(atlasDir_), this);
    // Numbered, so that an end notice still queued from a fetch stopped
    // meanwhile is known as stale.
    const quint64 run = ++indexRun_;
    connect(indexWorker_, &QThread::finished, this, [this, run] {
        if (run == indexRun_)
            IndexFetched();
    });
    indexWorker_->start();
    return {};
}

QString tAtlasDownloadModel::FormShow()
{
    if (QString key = StartIndexFetch(); !key.isEmpty())
        return key;
    QString result;
    QEventLoop loop;
    // The end notice is queued to this thread: it cannot pass before the loop runs.
    const auto connection = connect(this, &tAtlasDownloadModel::IndexLoaded, &loop, [&](const QString& key) {
        result = key;
        loop.quit();
    });
    if (indexWorker_)
        loop.exec();
    disconnect(connection);
    return result;
}

void tAtlasDownloadModel::IndexFetched()
{
    TIndexThread* sender = indexWorker_;
    if (!sender)
        return;
    const bool fetched = sender->Fetched();
    indexWorker_ = nullptr;
    sender->deleteLater();
    available_ = ReadCountryIndex(AtlasFilePath(atlasDir_, QStringLiteral("countries.idx")), german_);
    installed_ = EnumAtlasCountries(atlasDir_, german_);
    emit IndexLoaded(fetched ? QString() : QStringLiteral("laIndexFailed"));
}

void tAtlasDownloadModel::StopIndexFetch()
{
    if (!indexWorker_)
        return;
    TIndexThread* worker = indexWorker_;
    indexWorker_ = nullptr;
    ++indexRun_;
    worker->disconnect(this);
    // The request notices the cancel within a few tens of milliseconds.
    worker->Cancel();
    worker->wait();
    delete worker;
}

void tAtlasDownloadModel::FormHide()
{
    Stop = true;
    StopIndexFetch();
    available_ = {};
    // A download still running ends now and is reported while the window
    // that shows the report still exists; its end notice would find none.
    if (worker_) {
        worker_->Cancel();
        worker_->wait();
        DownloadCompleted(worker_);
    }
}

bool tAtlasDownloadModel::DescribeAvailable(int index, QString& name, QString& code) const
{
    if (index < 0 || index >= available_.shortNames.size())
        return false;
    name = available_.longNames.at(index);
    code = available_.shortNames.at(index);
    return true;
}

QString tAtlasDownloadModel::SelectInstalled(int index, int& chosen) const
{
    if (index < 0 || index >= installed_.shortNames.size())
        return QStringLiteral("laChoose");
    chosen = index;
    return {};
}

QString tAtlasDownloadModel::SelectAvailable(int index)
{
    QString name;
    QString code;
    if (!DescribeAvailable(index, name, code))
        return QStringLiteral("laChoose");
    if (worker_)
        return QStringLiteral("laFailed");
    // Codes come from a downloaded index: only letters make a file name.
    for (QChar c : code)
        if (!c.isLetter() || c.unicode() > 127)
            return QStringLiteral("laFailed");
    FileName = code.toLower() + QLatin1String(".zip");
    const QUrl url = AtlasFileUrl(serverBase_, FileName);
    const QString target = WritableAtlasFolder(atlasDir_);
    auto* worker = new TDownloadThread(url, QDir(target).filePath(FileName), this);
    worker->InstallInto(target, code);
    worker_ = worker;
    connect(worker, &TDownloadThread::DownloadCompleted, this, &tAtlasDownloadModel::DownloadCompleted);
    worker->start();
    return {};
}

void tAtlasDownloadModel::DownloadCompleted(TDownloadThread* sender)
{
    sender->disconnect(this);  // one report per download, also when FormHide reported it
    sender->CloseFile();
    const QString archive = sender->FileName();
    const bool failed = sender->Failed();
    // The worker unpacked the archive already; only the files of the country
    // asked for were moved in, and only when every one was complete.
    const tInstallResult r = sender->Installed();
    sender->deleteLater();
    worker_ = nullptr;
    if (!r.installed.isEmpty()) {
        installed_ = EnumAtlasCountries(atlasDir_, german_);
        emit CountriesChanged();
    }
    if (failed || (Stop && r.installed.isEmpty())) {
        QFile::remove(archive);
        emit DownloadFinished(QStringLiteral("laFailed"));
        return;
    }
    // Whatever the archive was, it is not left in the atlas folder.
    QFile::remove(archive);
    if (!r.opened) {
        emit DownloadFinished(QStringLiteral("laZipFailed"));
        return;
    }
    // An archive that installed nothing (empty, damaged, too large, only
    // other files) is a failure, never a success.
    emit DownloadFinished(r.failure.isEmpty() && !r.installed.isEmpty() ? QString() : QStringLiteral("laZipFailed"));
}

} // namespace ortolan
