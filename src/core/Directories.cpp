#include "Directories.h"

#include "IniFile.h"

#include <QDir>
#include <QFile>

namespace ortolan {

namespace {
const QChar kSep = QDir::separator();

QString WithTrailingSeparator(QString path) {
    if (!path.endsWith(kSep))
        path += kSep;
    return path;
}

QString HomeFolder() {
    const QString home = qEnvironmentVariable("HOME");
    return home.isEmpty() ? QDir::homePath() : home;
}

// An XDG folder: the variable when it holds an absolute path, else the
// fallback below the home folder.
QString XdgFolder(const char* variable, const char* fallback) {
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? value : HomeFolder() + kSep + QLatin1String(fallback);
}
} // namespace

QString ExpandUserFolder(const QString& value) {
    struct tPrefix {
        const char* name;
        QString (*folder)();
    };
    static const tPrefix prefixes[] = {
        {"~", [] { return HomeFolder(); }},
        {"$HOME", [] { return HomeFolder(); }},
        {"$XDG_CONFIG_HOME", [] { return XdgFolder("XDG_CONFIG_HOME", ".config"); }},
        {"$XDG_DATA_HOME", [] { return XdgFolder("XDG_DATA_HOME", ".local/share"); }},
    };
    for (const tPrefix& p : prefixes) {
        const QLatin1String name(p.name);
        if (value == name || value.startsWith(name + kSep))
            return p.folder() + value.mid(name.size());
    }
    return value;
}

bool MakeFolder(const QString& folder) {
    return !folder.isEmpty() && QDir().mkpath(folder);
}

tDirectories BaseDirectories(const QString& programDir) {
    tDirectories d;
    d.CurrDir = WithTrailingSeparator(QDir::toNativeSeparators(programDir));
    d.ModuleDir = d.CurrDir;
    // Installed: the program in PREFIX/bin, its data in PREFIX/share/ortolan.
    const QString shared = QDir::cleanPath(programDir + "/../share/ortolan");
    if (!QFile::exists(d.CurrDir + "settings/dirs.ini") && QFile::exists(shared + "/settings/dirs.ini")) {
        d.CurrDir = WithTrailingSeparator(shared);
        d.ModuleDir = WithTrailingSeparator(QDir::cleanPath(programDir + "/../lib/ortolan"));
    }
    d.ResDir = d.CurrDir;
    d.UserBaseDir = d.CurrDir;
    d.DirsDir = d.CurrDir + "settings" + kSep;
    d.SettingsDir = d.DataDir = d.HelpDir = d.AtlasDir = d.EphDir = d.UserBaseDir;
    d.ImgDir = d.HelpDir + "img" + kSep;
    d.EphDirBytes = QFile::encodeName(d.EphDir);
    return d;
}

QString ResolveDirValue(const QString& userBaseDir, const QString& value) {
    const QString expanded = ExpandUserFolder(value);
    const QString path = expanded.contains(kSep) || expanded != value ? expanded : userBaseDir + value;
    return WithTrailingSeparator(path);
}

void ReadDirsIni(tDirectories& d) {
    const tIniFile ini = tIniFile::Load(d.DirsDir + "dirs.ini");
    const auto read = [&](const char* key) {
        return ResolveDirValue(d.UserBaseDir,
                               ini.ReadString(QStringLiteral("Directories"), QString::fromLatin1(key)));
    };
    d.SettingsDir = read("SettingsDir");
    d.DataDir = read("DataDir");
    d.HelpDir = read("HelpDir");
    d.ImgDir = d.HelpDir + "img" + kSep;
    d.AtlasDir = read("AtlasDir");
    const QString userAtlas = ini.ReadString(QStringLiteral("Directories"), QStringLiteral("UserAtlasDir")).trimmed();
    if (!userAtlas.isEmpty())
        d.AtlasDir = ResolveDirValue(d.UserBaseDir, userAtlas) + QLatin1Char(':') + d.AtlasDir;

    QStringList folders;
    const QString ephe = ini.ReadString(QStringLiteral("Directories"), QStringLiteral("EpheDir"));
    for (const QString& part : ephe.split(QLatin1Char(':')))
        folders << ResolveDirValue(d.UserBaseDir, part.trimmed());
    d.EphDir = folders.join(QLatin1Char(':'));

    const QByteArray bytes = QFile::encodeName(d.EphDir);
    d.ephePathTooLong = bytes.size() > kMaxEphePathBytes;
    d.EphDirBytes = d.ephePathTooLong ? QByteArray() : bytes;
}

} // namespace ortolan
