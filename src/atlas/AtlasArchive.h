#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

namespace ortolan {

struct tUnpackResult {
    bool opened = false;      // false: not a zip archive ("laZipFailed")
    QStringList extracted;    // member names written
    QStringList refused;      // members not written: absolute, "\", leaving the folder, links, damaged
    bool tooLarge = false;    // unpacking stopped at the size or ratio bound (AtlasLimits.h)
};

// Extracts every member of a downloaded country archive into targetDir.
// A member whose name is absolute, holds "\" or would land outside
// targetDir once cleaned, and every symbolic link, is refused. Unpacking
// stops at the bounds of AtlasLimits.h, counted on the bytes really written.
tUnpackResult UnpackAtlasArchive(const QString& zipFileName, const QString& targetDir);

// True when a member name may be written below targetDir; `path` gets the target.
bool SafeMemberPath(const QString& targetDir, const QString& memberName, QString& path);

// True for the names of the files that belong to country `code` in the atlas
// folder: its places database, its region names and its zone rule files
// ("tz_de.idx", "tz_de2.idx", "tz_us_CA.idx"). Nothing else, no folder.
bool IsCountryFileName(const QString& code, const QString& name);

// Whether the folder holds every file country `code` needs, readable: its
// places database, its regions file and the zone rule file of every place,
// within the bounds of AtlasLimits.h. Empty when it does, else what is missing.
QString CheckCountryFiles(const QString& dir, const QString& code);

struct tInstallResult {
    bool opened = false;     // false: not a zip archive
    QStringList installed;   // file names now in the atlas folder
    QStringList refused;     // members skipped: not the country's files, links, folders
    QString failure;         // why nothing was installed; empty on success
};

// Installs a country's archive: its files only are unpacked into a temporary
// folder inside atlasDir, within the bounds of AtlasLimits.h; only when every
// one of them is complete and the country whole (CheckCountryFiles) do they
// replace the installed ones. A damaged member, a link among the country's
// files, a bound reached, a cancel or a part of a country installs nothing. cancel (may be null) is read between
// pieces.
tInstallResult InstallCountryArchive(const QString& zipFileName, const QString& atlasDir, const QString& code,
                                     const std::atomic_bool* cancel = nullptr);

} // namespace ortolan
