/*
 * Downloads atlas files over HTTP or HTTPS. HttpGet runs one request in a local event loop,
 * streaming the body into a device under a byte bound, a total timeout and an optional cancel
 * flag. FetchCountryIndex uses it to replace "countries.idx" by way of "newcountries.idx" and a
 * ".bak" copy. TIndexThread and TDownloadThread run these away from the calling thread; their
 * destructors set the shared cancel flag and wait, so run() cannot outlive the object.
 */
#include "AtlasDownload.h"

#include "AtlasCountries.h"
#include "AtlasLimits.h"

#include "core/SafeFile.h"

#include <QBuffer>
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
    // The base always ends in "/" here, so "atlas/" is appended as a path segment; only http and
    // https results are returned.
    const QUrl url(base + QLatin1String("atlas/") + fileName);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    return url;
}

bool HttpGet(const QUrl& url, QIODevice& out, qint64 maxBytes, int timeoutMs, const std::atomic_bool* cancel,
             QEventLoop::ProcessEventsFlags loopFlags)
{
    if (!url.isValid())
        return false;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Redirects are followed, but not from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The transfer timeout ends a stalled download, while the single-shot timer below bounds the
    // whole request.
    request.setTransferTimeout(kDownloadStallMs);
    // Bytes as sent: a compressed reply would be inflated by Qt before the
    // bound below could count it.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply* reply = manager.get(request);
    // Qt holds no more than this of the body that was not read yet.
    reply->setReadBufferSize(256 * 1024);
    QEventLoop loop;
    bool ok = true;
    qint64 received = 0;
    // Aborting makes the reply finish, which quits the loop through the finished connection.
    const auto stop = [&] {
        ok = false;
        reply->abort();
    };
    const auto take = [&] {
        while (ok && reply->bytesAvailable() > 0) {
            const QByteArray piece = reply->read(64 * 1024);
            received += piece.size();
            // The count grows before the test, so the piece that would pass maxBytes is not
            // written; a short write ends the download too.
            if (received > maxBytes || out.write(piece) != piece.size()) {
                stop();
                return;
            }
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, stop);
    QTimer poll;
    if (cancel) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (cancel->load())
                stop();
        });
        poll.start(20);
    }
    // A reply that finished before this point would have emitted finished before the loop ran and
    // left it waiting for the timer.
    if (!reply->isFinished())
        loop.exec(loopFlags);
    poll.stop();
    // Data that arrived together with finished is drained here.
    take();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An aborted reply carries an error and fails; status 0 (no HTTP status) passes, otherwise
    // only 2xx.
    ok = ok && reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300));
    delete reply;
    return ok;
}

bool FetchCountryIndex(const QString& serverBase, const QString& atlasDir, int timeoutMs, const std::atomic_bool* cancel)
{
    // The order is: download into memory, validate, write "newcountries.idx", move the current
    // index to the backup, move the new one in.
    const QDir dir(atlasDir);
    const QString fresh = dir.filePath(QStringLiteral("newcountries.idx"));
    const QString current = dir.filePath(QStringLiteral("countries.idx"));
    const QString backup = current + QLatin1String(".bak");
    QByteArray index;
    QBuffer buffer(&index);
    buffer.open(QIODevice::WriteOnly);
    // What arrived is checked before anything is replaced: an error page
    // sent with status 200 must neither replace the index nor its backup.
    if (!HttpGet(AtlasFileUrl(serverBase, QStringLiteral("countries.idx")), buffer, kMaxCountryIndexBytes, timeoutMs,
                 cancel)
        || !IsCountryIndex(index) || !WriteFileSafely(fresh, index).isEmpty()) {
        QFile::remove(fresh);
        return false;
    }
    // The old backup goes first, as QFile::rename does not replace an existing file.
    QFile::remove(backup);
    if (QFile::exists(current) && !QFile::rename(current, backup)) {
        QFile::remove(fresh);
        return false;
    }
    // When the new index cannot be moved in, the previous one is put back from the backup.
    if (!QFile::rename(fresh, current)) {
        QFile::rename(backup, current);
        QFile::remove(fresh);
        return false;
    }
    return true;
}

TIndexThread::TIndexThread(const QString& serverBase, const QString& atlasDir, QObject* parent)
    : QThread(parent), serverBase_(serverBase), atlasDir_(atlasDir)
{
}

TIndexThread::~TIndexThread()
{
    Cancel();
    wait();
}

void TIndexThread::run()
{
    // The index gets a fixed 15-second limit.
    fetched_ = FetchCountryIndex(serverBase_, atlasDir_, 15000, &cancel_);
}

TDownloadThread::TDownloadThread(const QUrl& AURL, const QString& AFileName, QObject* parent)
    : QThread(parent), FURL(AURL), FData(AFileName)
{
    // Unbuffered: a write that fails (a full disk) fails at once and ends the download.
    failed_ = !FData.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    // The end notice runs on the creating thread, after run() has returned.
    connect(this, &QThread::finished, this, [this] { emit DownloadCompleted(this); });
}

TDownloadThread::~TDownloadThread()
{
    Cancel();
    wait();
    CloseFile();
}

void TDownloadThread::InstallInto(const QString& atlasDir, const QString& code)
{
    atlasDir_ = atlasDir;
    code_ = code;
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
    failed_ = !HttpGet(FURL, FData, kMaxCountryArchiveBytes, 10 * 60 * 1000, &cancel_);
    // The flush runs even after a failed download, and either failure marks the download failed.
    failed_ = !FData.flush() || failed_;
    FData.close();
    // Without InstallInto the atlas folder stays empty and the download ends with the archive
    // written.
    if (failed_ || cancel_ || atlasDir_.isEmpty())
        return;
    // The installer reads the archive back by its file name, which is why the file was closed
    // first.
    install_ = InstallCountryArchive(FData.fileName(), atlasDir_, code_, &cancel_);
}

} // namespace ortolan
