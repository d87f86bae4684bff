#include "UpdateCheck.h"

#include "ProgramModel.h"

#include "atlas/AtlasDownload.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace ortolan {

namespace {

QString Between(const QString& text, const QString& tag) {
    const QString open = "<" + tag + ">", close = "</" + tag + ">";
    const int start = text.indexOf(open);
    if (start < 0)
        return {};
    const int from = start + open.size();
    const int end = text.indexOf(close, from);
    return end < 0 ? QString() : text.mid(from, end - from).trimmed();
}

constexpr int kTimeoutMs = 5000;

} // namespace

tVersionInfo ParseVersionInfo(const QString& text) {
    return {Between(text, QStringLiteral("version")), Between(text, QStringLiteral("build")),
            Between(text, QStringLiteral("buildname")), Between(text, QStringLiteral("site")),
            Between(text, QStringLiteral("doc"))};
}

tUpdateOffer VerifyUpdate(tProgramModel& model) {
    tUpdateOffer offer;
    QString base = model.Prefs().updateServer;
    if (!UpdateServerIsSet(base))
        return offer;  // no server is set: nothing to ask
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QUrl url(base + "currentversion.txt");
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return offer;

    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kTimeoutMs + 500, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    const QString text = ok ? QString::fromUtf8(reply->readAll()) : QString();
    reply->abort();
    reply->deleteLater();
    if (text.trimmed().isEmpty())
        return offer;

    const tVersionInfo info = ParseVersionInfo(text);
    bool isNumber = false;
    const int build = info.build.toInt(&isNumber);
    if (!isNumber || build < kNewerBuild)
        return offer;
    offer.asked = true;
    offer.accepted = model.Dialogs().Confirm(model.Text(QStringLiteral("UpdateQuestion1")) + " " + info.version + " " +
                                                 info.buildName + ".",
                                             model.Text(QStringLiteral("UpdateQuestion2")), false) == tDialogs::Yes;
    offer.page = QUrl(info.site + info.doc + (model.LanSuffix() == QLatin1String("_de") ? "_de.html" : ".html"));
    return offer;
}

bool OpenUpdatePage(const QUrl& page) {
    if (!page.isValid() || (page.scheme() != QLatin1String("http") && page.scheme() != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(page);
}

void EndProgramSoon() {
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace ortolan
