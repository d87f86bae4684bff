#pragma once

#include <QString>
#include <QStringList>

namespace ortolan {

struct tUnpackResult {
    bool opened = false;      // false: not a zip archive ("laZipFailed")
    QStringList extracted;    // member names written
    QStringList refused;      // members not written: absolute, "\", leaving the folder, links
};

// Extracts every member of a downloaded country archive into targetDir.
// A member whose name is absolute, holds "\" or would land outside
// targetDir once cleaned, and every symbolic link, is refused.
tUnpackResult UnpackAtlasArchive(const QString& zipFileName, const QString& targetDir);

// True when a member name may be written below targetDir; `path` gets the target.
bool SafeMemberPath(const QString& targetDir, const QString& memberName, QString& path);

} // namespace ortolan
