/*
 * Splits a ':'-joined atlas folder list and resolves files against it: a read looks in each folder
 * in turn and falls back to the first, and a write goes to the first, created on demand. The IANA
 * version is taken from the first zone rule file, in name order within each folder, whose
 * description carries the mark.
 */
#include "AtlasFolders.h"

#include "ZoneRuleFile.h"

#include <QDir>
#include <QFileInfo>

namespace ortolan {

QStringList AtlasFolders(const QString& atlasDirs)
{
    QStringList folders;
    for (const QString& part : atlasDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << part;
    // An empty string or one of colons only gives no parts; the raw string then stands as the
    // single folder, so first() below never meets an empty list.
    if (folders.isEmpty())
        folders << atlasDirs;
    return folders;
}

QString AtlasFilePath(const QString& atlasDirs, const QString& fileName)
{
    const QStringList folders = AtlasFolders(atlasDirs);
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo::exists(path))
            return path;
    }
    return QDir(folders.first()).filePath(fileName);
}

QString WritableAtlasFolder(const QString& atlasDirs)
{
    const QString folder = AtlasFolders(atlasDirs).first();
    QDir().mkpath(folder);
    return folder;
}

QString AtlasIanaVersion(const QString& atlasDirs)
{
    static const QLatin1String kMark("(IANA ");
    for (const QString& folder : AtlasFolders(atlasDirs)) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("tz_*.idx")}, QDir::Files, QDir::Name)) {
            try {
                const QString description = ReadZoneRuleFile(dir.filePath(name)).description;
                const qsizetype at = description.lastIndexOf(kMark);
                // For "Europe/Berlin (IANA 2025b)" the mark's "(" is found, the ')' after it
                // closes it, and mid skips the six mark characters to give "2025b".
                const qsizetype end = description.indexOf(QLatin1Char(')'), at);
                if (at >= 0 && end > at)
                    return description.mid(at + kMark.size(), end - at - kMark.size()).trimmed();
            } catch (const tZoneFileError&) {
                // an unreadable file says nothing; the next one may
            }
        }
    }
    return {};
}

} // namespace ortolan
