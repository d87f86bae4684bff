#pragma once

#include <QString>
#include <QUrl>

namespace ortolan {

class tProgramModel;

// What the update server says in "currentversion.txt".
struct tVersionInfo {
    QString version, build, buildName, site, doc;
};
// The texts between "<version>" and "</version>" and so on.
tVersionInfo ParseVersionInfo(const QString& text);

struct tUpdateOffer {
    bool asked = false;     // a newer build was offered
    bool accepted = false;  // the user wants it
    QUrl page;              // the page to open
};

// The first build number that is newer than this program.
inline constexpr int kNewerBuild = 120;

// Fetches "currentversion.txt" from the update server of the preferences
// (waiting at most a few seconds) and offers a newer build. Every network or
// parse failure ends the check silently.
tUpdateOffer VerifyUpdate(tProgramModel& model);

// Opens an update page in the web browser, but only an http or https one.
bool OpenUpdatePage(const QUrl& page);

// Ends the program once its event loop runs: the update check runs while the
// window first shows, before the loop starts, when a plain quit is lost.
void EndProgramSoon();

} // namespace ortolan
