/*
 * Asks an update server whether a newer build exists. VerifyUpdate reads currentversion.txt from
 * the configured server with size and time limits, parses its tagged fields, and when the build
 * number reaches kNewerBuild asks the user and forms the page address. OpenUpdatePage opens only
 * http or https pages, and EndProgramSoon queues the program's end.
 */
#include "UpdateCheck.h"

#include "ProgramModel.h"

#include "atlas/AtlasDownload.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>

namespace ortolan {

namespace {

// Returns the trimmed text between the first "<tag>" and the next "</tag>", empty when either is
// missing: "<build> 12 </build>" gives "12".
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
// "currentversion.txt" holds five short fields.
constexpr qint64 kMaxVersionInfoBytes = 64 * 1024;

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
    // The trailing slash makes the file name a new path segment instead of replacing the last one.
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QUrl url(base + "currentversion.txt");
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return offer;

    // Read through the bounded download: an endless or huge reply ends at a
    // few kilobytes instead of filling memory while the window first shows.
    QByteArray answer;
    QBuffer buffer(&answer);
    buffer.open(QIODevice::WriteOnly);
    // The reply goes into the buffer, cut at kMaxVersionInfoBytes and kTimeoutMs; user input is
    // not processed while it waits. A failed read gives empty text and no offer.
    const bool ok = HttpGet(url, buffer, kMaxVersionInfoBytes, kTimeoutMs, nullptr, QEventLoop::ExcludeUserInputEvents);
    const QString text = ok ? QString::fromUtf8(answer) : QString();
    if (text.trimmed().isEmpty())
        return offer;

    const tVersionInfo info = ParseVersionInfo(text);
    bool isNumber = false;
    const int build = info.build.toInt(&isNumber);
    // A build that is not a number, or lower than kNewerBuild, returns an offer that was never
    // asked.
    if (!isNumber || build < kNewerBuild)
        return offer;
    offer.asked = true;
    offer.accepted = model.Dialogs().Confirm(model.Text(QStringLiteral("UpdateQuestion1")) + " " + info.version + " " +
                                                 info.buildName + ".",
                                             model.Text(QStringLiteral("UpdateQuestion2")), false) == tDialogs::Yes;
    // The page is formed whether or not the user accepted: site, then doc, then "_de.html" for
    // German or ".html".
    offer.page = QUrl(info.site + info.doc + (model.LanSuffix() == QLatin1String("_de") ? "_de.html" : ".html"));
    return offer;
}

bool OpenUpdatePage(const QUrl& page) {
    if (!page.isValid() || (page.scheme() != QLatin1String("http") && page.scheme() != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(page);
}

void EndProgramSoon() {
    // The quit is queued, so it runs only after the current event has been handled.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace ortolan
