#include "AtlasDownloadModel.h"

#include "AtlasArchive.h"
#include "AtlasDownload.h"

#include <QDir>
#include <QFile>

namespace ortolan {

tAtlasDownloadModel::tAtlasDownloadModel(QObject* parent) : QObject(parent) {}

tAtlasDownloadModel::~tAtlasDownloadModel()
{
    if (worker_) {
        worker_->disconnect(this);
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

QString tAtlasDownloadModel::FormShow()
{
    Stop = false;
    if (!ServerSet()) {
        // A list of countries that cannot be had would only lead to failures.
        available_ = {};
        installed_ = EnumAtlasCountries(atlasDir_, german_);
        return QStringLiteral("laNoServer");
    }
    const bool fetched = FetchCountryIndex(serverBase_, atlasDir_);
    available_ = ReadCountryIndex(QDir(atlasDir_).filePath(QStringLiteral("countries.idx")), german_);
    installed_ = EnumAtlasCountries(atlasDir_, german_);
    return fetched ? QString() : QStringLiteral("laIndexFailed");
}

void tAtlasDownloadModel::FormHide()
{
    Stop = true;
    available_ = {};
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
    auto* worker = new TDownloadThread(url, QDir(atlasDir_).filePath(FileName), this);
    worker_ = worker;
    connect(worker, &TDownloadThread::DownloadCompleted, this, &tAtlasDownloadModel::DownloadCompleted);
    worker->start();
    return {};
}

void tAtlasDownloadModel::DownloadCompleted(TDownloadThread* sender)
{
    sender->CloseFile();
    const QString archive = sender->FileName();
    const bool failed = sender->Failed();
    sender->deleteLater();
    worker_ = nullptr;
    if (failed || Stop) {
        QFile::remove(archive);
        emit DownloadFinished(QStringLiteral("laFailed"));
        return;
    }
    const tUnpackResult r = UnpackAtlasArchive(archive, atlasDir_);
    if (!r.opened) {
        emit DownloadFinished(QStringLiteral("laZipFailed"));
        return;
    }
    QFile::remove(archive);
    installed_ = EnumAtlasCountries(atlasDir_, german_);
    emit CountriesChanged();
    emit DownloadFinished(QString());
}

} // namespace ortolan
