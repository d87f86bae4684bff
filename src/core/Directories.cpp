/*
 * Works out the program's folders. BaseDirectories fixes every folder from the program's location,
 * including the installed layout, and sets DirsDir and UserBaseDir. ReadDirsIni must run after it,
 * because it reads dirs.ini from DirsDir and overrides the keyed folders. Each value passes
 * through Resolve: ExpandUserFolder substitutes the home or XDG folder, and ResolveDirValue places
 * a bare name under UserBaseDir. The first value whose user folder cannot be found is recorded in
 * userFolderProblem.
 */
#include "Directories.h"

#include "IniFile.h"

#include <QDir>
#include <QFile>

namespace ortolan {

namespace {
// The platform's native separator; every matching and appending below uses it.
const QChar kSep = QDir::separator();

QString WithTrailingSeparator(QString path) {
    if (!path.endsWith(kSep))
        path += kSep;
    return path;
}

// HOME when it is an absolute path, else empty: without it the user's
// folders would land at the root or below the working folder.
QString HomeFolder() {
    const QString home = qEnvironmentVariable("HOME");
    return QDir::isAbsolutePath(home) ? home : QString();
}

// An XDG folder: the variable when it holds an absolute path, else the
// fallback below the home folder; empty without a home folder.
QString XdgFolder(const char* variable, const char* fallback) {
    const QString value = qEnvironmentVariable(variable);
    if (QDir::isAbsolutePath(value))
        return value;
    const QString home = HomeFolder();
    return home.isEmpty() ? QString() : home + kSep + QLatin1String(fallback);
}

// The value of a key of dirs.ini, or empty with problem set when it names a
// user's folder that cannot be found.
QString Resolve(tDirectories& d, const char* key, const QString& value) {
    const QString expanded = ExpandUserFolder(value);
    // An empty expansion of a non-blank value means that its user folder needs a HOME that is
    // unusable.
    if (expanded.isEmpty() && !value.trimmed().isEmpty()) {
        // Only the first problem is kept, naming its key and value.
        if (d.userFolderProblem.isEmpty())
            d.userFolderProblem = QStringLiteral("%1=%2: %3").arg(QLatin1String(key), value, HomeProblem());
        return {};
    }
    // An empty value resolves to UserBaseDir itself, since that already ends with the separator.
    return ResolveDirValue(d.UserBaseDir, value);
}
} // namespace

QString HomeProblem() {
    if (!qEnvironmentVariableIsSet("HOME"))
        return QStringLiteral("HOME is not set");
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return QStringLiteral("HOME is empty");
    if (!QDir::isAbsolutePath(home))
        return QStringLiteral("HOME is not an absolute path: ") + home;
    return {};
}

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
        // Matches the prefix alone or followed by a separator, so "~user" or "$HOMEX" stay
        // unchanged.
        if (value == name || value.startsWith(name + kSep)) {
            const QString folder = p.folder();
            // The rest keeps its leading separator: "~/charts" becomes home + "/charts".
            return folder.isEmpty() ? QString() : folder + value.mid(name.size());
        }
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
    // The shared layout is chosen only when dirs.ini is absent beside the program and present
    // under share/ortolan.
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
    // A value that was expanded counts as a full path even without a separator, for example "~"
    // alone. Otherwise "charts" becomes UserBaseDir + "charts/".
    const QString path = expanded.contains(kSep) || expanded != value ? expanded : userBaseDir + value;
    return WithTrailingSeparator(path);
}

void ReadDirsIni(tDirectories& d) {
    const tIniFile ini = tIniFile::Load(d.DirsDir + "dirs.ini");
    // Cleared first so that a reread reports only problems of the current file.
    d.userFolderProblem.clear();
    const auto read = [&](const char* key) {
        return Resolve(d, key, ini.ReadString(QStringLiteral("Directories"), QString::fromLatin1(key)));
    };
    d.SettingsDir = read("SettingsDir");
    d.DataDir = read("DataDir");
    d.HelpDir = read("HelpDir");
    // Derived again because HelpDir may have changed.
    d.ImgDir = d.HelpDir + "img" + kSep;
    d.AtlasDir = read("AtlasDir");
    const QString userAtlas = ini.ReadString(QStringLiteral("Directories"), QStringLiteral("UserAtlasDir")).trimmed();
    if (!userAtlas.isEmpty()) {
        const QString folder = Resolve(d, "UserAtlasDir", userAtlas);
        // The user's atlas folder comes first, so it is searched before the installed one.
        if (!folder.isEmpty())
            d.AtlasDir = folder + QLatin1Char(':') + d.AtlasDir;
    }

    QStringList folders;
    const QString ephe = ini.ReadString(QStringLiteral("Directories"), QStringLiteral("EpheDir"));
    // Each ':'-separated part is resolved by itself. A blank part gives UserBaseDir, and a part
    // whose user folder is missing is dropped.
    for (const QString& part : ephe.split(QLatin1Char(':')))
        if (const QString folder = Resolve(d, "EpheDir", part.trimmed()); !folder.isEmpty())
            folders << folder;
    d.EphDir = folders.join(QLatin1Char(':'));

    const QByteArray bytes = QFile::encodeName(d.EphDir);
    // When the path is too long the byte form is left empty, and the flag lets the caller report
    // it.
    d.ephePathTooLong = bytes.size() > kMaxEphePathBytes;
    d.EphDirBytes = d.ephePathTooLong ? QByteArray() : bytes;
}

} // namespace ortolan
