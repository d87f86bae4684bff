#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ortolan {

// A program folder with the built language files and settings, and its own
// preferences file.
struct tProgramFolder {
    QTemporaryDir dir;
    tProgramFolder() {
        const QDir bin(QStringLiteral(ORTOLAN_BIN_DIR));
        for (const QString& name : bin.entryList({"res*.lng", "languages.idx"}, QDir::Files))
            QFile::copy(bin.filePath(name), dir.filePath(name));
        QDir(dir.path()).mkpath("settings");
        QDir(dir.path()).mkpath("help");
        for (const QString& name : QDir(bin.filePath("help")).entryList(QDir::Files))
            QFile::copy(bin.filePath("help/" + name), dir.filePath("help/" + name));
        QFile ini(dir.filePath("settings/dirs.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[Directories]\nEpheDir=/usr/share/libswe/ephe\nHelpDir=help\n");
    }
    QString Path() const { return dir.path(); }
};

} // namespace ortolan
