#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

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

// A program folder that sees everything the build put beside the program
// (language files, atlas, ephemeris, map, modules) through links, but has
// its own settings, chart folder and preferences file: a test never writes
// into the build's own preferences, nor reads what another test left there.
struct tBuildProgramFolder {
    QTemporaryDir dir;
    tBuildProgramFolder() {
        const QDir bin(QStringLiteral(ORTOLAN_BIN_DIR));
        const QStringList own = {"settings", "charts", "ortolan.ini"};
        for (const QString& name : bin.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (!own.contains(name))
                QFile::link(bin.filePath(name), dir.filePath(name));
        QDir(dir.path()).mkpath("settings");
        QDir(dir.path()).mkpath("charts");
        QFile::copy(bin.filePath("settings/dirs.ini"), dir.filePath("settings/dirs.ini"));
    }
    QString Path() const { return dir.path(); }
};

// A fresh build program folder for each call, kept until the test program
// ends (a model keeps the path it was given).
inline QString BuildProgramDir() {
    static std::vector<std::unique_ptr<tBuildProgramFolder>> folders;
    folders.push_back(std::make_unique<tBuildProgramFolder>());
    return folders.back()->Path();
}

} // namespace ortolan
