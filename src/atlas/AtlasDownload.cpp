#include "AtlasDownload.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace ortolan {

bool UpdateServerIsSet(const QString& serverBase)
{
    const QUrl url(serverBase.trimmed());
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    const QString host = url.host().toLower();
    for (const char* reserved : {"example", "example.org", "example.com", "example.net"})
        if (host == QLatin1String(reserved) || host.endsWith(QLatin1Char('.') + QLatin1String(reserved)))
            return false;
    return true;
}

QUrl AtlasFileUrl(const QString& serverBase, const QString& fileName)
{
    QString base = serverBase.trimmed();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QUrl url(base + QLatin1String("atlas/") + fileName);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    return url;
}

namespace {

// One GET into `out`, waiting in a local event loop; false on any failure.
bool Get(const QUrl& url, QIODevice& out, int timeoutMs)
{
    if (!url.isValid())
        return false;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    bool ok = true;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray chunk = reply->readAll();
        ok = ok && out.write(chunk) == chunk.size();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, [&] { reply->abort(); });
    if (!reply->isFinished())
        loop.exec();
    const QByteArray rest = reply->readAll();
    ok = ok && out.write(rest) == rest.size();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    ok = ok && reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300));
    delete reply;
    return ok;
}

} // namespace

bool FetchCountryIndex(const QString& serverBase, const QString& atlasDir, int timeoutMs)
{
    const QDir dir(atlasDir);
    const QString fresh = dir.filePath(QStringLiteral("newcountries.idx"));
    const QString current = dir.filePath(QStringLiteral("countries.idx"));
    const QString backup = current + QLatin1String(".bak");
    bool ok = false;
    {
        QFile out(fresh);
        ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate)
             && Get(AtlasFileUrl(serverBase, QStringLiteral("countries.idx")), out, timeoutMs);
    }
    if (!ok) {
        QFile::remove(fresh);
        return false;
    }
    QFile::remove(backup);
    if (QFile::exists(current) && !QFile::rename(current, backup)) {
        QFile::remove(fresh);
        return false;
    }
    if (!QFile::rename(fresh, current)) {
        QFile::rename(backup, current);
        QFile::remove(fresh);
        return false;
    }
    return true;
}

TDownloadThread::TDownloadThread(const QUrl& AURL, const QString& AFileName, QObject* parent)
    : QThread(parent), FURL(AURL), FData(AFileName)
{
    failed_ = !FData.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The end notice runs on the creating thread, after run() has returned.
    connect(this, &QThread::finished, this, [this] { emit DownloadCompleted(this); });
}

TDownloadThread::~TDownloadThread()
{
    wait();
    CloseFile();
}

void TDownloadThread::CloseFile()
{
    if (FData.isOpen())
        FData.close();
}

void TDownloadThread::run()
{
    if (failed_)
        return;
    failed_ = !Get(FURL, FData, 10 * 60 * 1000);
    FData.flush();
}

} // namespace ortolan
