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
} // namespace

tDirectories BaseDirectories(const QString& programDir) {
    tDirectories d;
    d.CurrDir = WithTrailingSeparator(QDir::toNativeSeparators(programDir));
    d.ResDir = d.CurrDir;
    d.UserBaseDir = d.CurrDir;
    d.DirsDir = d.CurrDir + "settings" + kSep;
    d.SettingsDir = d.DataDir = d.HelpDir = d.AtlasDir = d.EphDir = d.UserBaseDir;
    d.ImgDir = d.HelpDir + "img" + kSep;
    d.EphDirBytes = QFile::encodeName(d.EphDir);
    return d;
}

QString ResolveDirValue(const QString& userBaseDir, const QString& value) {
    const QString path = value.contains(kSep) ? value : userBaseDir + value;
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
